// The shared number text, printed lines, the picture formatter ("#####.###") and VAL:
// one formatter for screens, reports and files.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_numbers.h"  // number_text, trimmed_number_text, record_line, text_value, ...

namespace kov {

// ---- Printed lines ----

// A number as a printed line shows it: its number text followed by one blank.
std::string printed_number_text(float v);
std::string printed_number_text(int v);
std::string printed_number_text(double v) = delete;
std::string printed_number_text_d(double v);

// Builds a printed line: items separated by ";" follow each other directly, an item after
// "," starts at the next 14-column zone (1 to 14 blanks). Columns count bytes.
class PrintedLine {
 public:
  PrintedLine& text(std::string_view s);  // a string as it is
  PrintedLine& number(float v);           // number text and one blank
  PrintedLine& number(int v);
  PrintedLine& number(double v) = delete;
  PrintedLine& number_d(double v);
  PrintedLine& zone();                    // the "," separator
  const std::string& str() const { return line_; }

 private:
  std::string line_;
};

// ---- Pictures ----
// Number fields: "#" digit positions, "." the point, "," thousands separators before the
// point, "**" star fill, a leading "+" or a trailing "+"/"-" for the sign, "^^^^" the
// exponent form. Rounded half up to the field's decimals and right-aligned; a minus sign
// takes one digit position; below 1 a "0" stands before the point when there is room.
// A value that does not fit gives "%" followed by its number text; an infinite or undefined
// value fills the field's width with "*". Text fields: "&  &"
// (from one "&" to the next, blanks between, left-aligned, padded, cut on a character
// boundary), a lone "&" (the whole text), "!" (the first character). Literal text around
// the field is kept; the text after the field runs up to the next field.
std::string format_picture(std::string_view picture, float v);
std::string format_picture(std::string_view picture, int v);
std::string format_picture(std::string_view picture, double v) = delete;
std::string format_picture_d(std::string_view picture, double v);
std::string format_picture_text(std::string_view picture, std::string_view text);

// One value of format_using: a text, a single, an integer or (asked for) a double,
// UsingItem::d(x), as in a comma record.
using UsingItem = RecordItem;
// A picture with several fields, filled from the items in order; the picture is reused
// when the items outnumber its fields. A number for a text field, or a text for a number
// field, raises error 13.
std::string format_using(std::string_view picture, std::initializer_list<UsingItem> items);

// True when the picture holds a text field ("&" or "!").
bool is_text_picture(std::string_view picture);

// ---- Hexadecimal text ----
// Upper-case digits without leading zeros, "0" for zero; a negative 16-bit value gives
// its four-digit two's complement, a negative 32-bit value eight digits.
std::string hex_text(int16_t v);
std::string hex_text(int32_t v);

// ---- Typed counts and indices ----
// A typed count or index as the 16-bit integer it is stored in (nearest, ties to even), so
// that its range is checked on the number the program keeps; empty when it does not fit, so
// that the field is asked again instead of overflowing.
std::optional<int> typed_int16(std::string_view text);
// The same, empty also when the integer lies outside lo..hi.
std::optional<int> typed_int16_in(std::string_view text, int lo, int hi);

// ---- Numbers kept as their typed text ----
// True when a text that holds a number as typed (HWL, K, ...) can be kept: its value (the
// number it starts with, "10m" is 10) lies within the range of a single, and it holds no
// double quote or line end, so that it is written back into its quoted record the same.
bool number_text_fits(std::string_view text);

// The DXF number text and the grouped pictures of the quantity statement use the
// extended-precision scaling rule; they are separate functions added to this module.

}  // namespace kov
