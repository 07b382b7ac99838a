// The core of the shared number text, comma records and VAL. It sits in platform
// because the file service writes and reads numbers; the rest of the program includes
// "screen/number_text.h", which adds pictures, printed lines and hexadecimal text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kov {

// ---- Number text ----
// A single is rounded half up on its decimal expansion to 6 significant digits (a double
// to 15), trailing zeros dropped, no "0" before the point (.5, -.05); exponent form
// outside the plain range: 1E+06, 1.25E-05; doubles 1D+020. Integers exactly. An infinite
// or undefined value gives "*".
//
// number_text: leading blank when not negative, "-" when negative (" 1.5", "-.5", " 0").
std::string number_text(float v);
std::string number_text(int v);
std::string number_text(double v) = delete;  // say which: float, or number_text_d
std::string number_text_d(double v);
// trimmed_number_text: the same without the leading blank ("1.5", "-.5", "0").
std::string trimmed_number_text(float v);
std::string trimmed_number_text(int v);
std::string trimmed_number_text(double v) = delete;
std::string trimmed_number_text_d(double v);

// ---- Comma records ----

// One item of a comma record: a string (written in double quotes) or a number
// (trimmed number text). Doubles must be asked for: RecordItem::d(x).
struct RecordItem {
  RecordItem(const char* s) : value(std::string(s)) {}
  RecordItem(std::string s) : value(std::move(s)) {}
  RecordItem(std::string_view s) : value(std::string(s)) {}
  RecordItem(float v) : value(v) {}
  RecordItem(int v) : value(v) {}
  RecordItem(short v) : value(static_cast<int>(v)) {}
  RecordItem(double) = delete;
  static RecordItem d(double v) {
    RecordItem r(0);
    r.value = v;
    return r;
  }
  std::variant<std::string, float, int, double> value;
};

// The items joined by ",", strings in double quotes (inner quotes not doubled), numbers
// as trimmed number text; no line end.
std::string record_line(std::initializer_list<RecordItem> items);
std::string record_line(const std::vector<RecordItem>& items);

// ---- Value of a text (VAL) ----
// Leading blanks skipped; an optional sign, digits with at most one point, an optional
// exponent (E, e, D, d with sign and digits), or &H / &O and digits; reading stops at the
// first byte that cannot continue the number; no number at the start gives 0.
double text_value(std::string_view text);
// The same for a number field of a file: the number the text starts with ("12abc" is 12);
// a text without one, or a number followed directly by "#" (the "1.#IND" of older
// programs), raises error 58.
double field_value(std::string_view text);
// True when the text starts (after blanks) with a number text_value can read.
bool starts_with_number(std::string_view text);

// ---- Conversions ----
// A real stored into a 16-bit integer: nearest, ties to even (2.5 -> 2, 3.5 -> 4);
// error 6 (overflow) outside -32768..32767.
int16_t to_int16(double v);
// A real passed where an integer argument is expected: half away from zero (2.5 -> 3).
int16_t to_int16_arg(double v);
// The same rules for 32-bit integers.
int32_t to_int32(double v);
int32_t to_int32_arg(double v);
// True when the real rounds (ties to even) into -32768..32767.
bool fits_int16(double v);
// True when the real is finite and within the range of a single (|v| <= 3.40282347E+38).
bool fits_single(double v);

// ---- Exact decimal form (shared by the formatters) ----

// |v| = 0.d1d2d3... x 10^point, digits without leading or trailing zeros ("" for zero).
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int point = 0;  // position of the decimal point counted from the first digit
};
// The exact decimal expansion of a finite double (a float converts exactly).
DecimalDigits exact_decimal(double v);
// Rounds half up (on the magnitude) to `count` significant digits.
DecimalDigits round_significant(DecimalDigits d, int count);
// Rounds half up (on the magnitude) to `decimals` digits after the point.
DecimalDigits round_decimals(DecimalDigits d, int decimals);

}  // namespace kov
