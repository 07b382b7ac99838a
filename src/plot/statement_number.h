// Numbers of the quantity and cost statement: the value of a numeric cell text, read in the
// precision its text calls for, and the grouped pictures ("#,###.##", "#,###,###",
// "##,###,###"), rounded on the digits of the magnitude scaled into 1..10 in extended
// precision (so 10.5 gives "10" while 2.5 gives "3").
#pragma once

#include <string>
#include <string_view>

namespace kov {

// VAL of the text: with "E"/"e" single precision, with "D"/"d" double; else a whole number
// within the 32-bit range exactly, another number in single precision below eight digits
// from its first non-zero digit on (trailing zeros count) and in double from eight on.
double statement_value(std::string_view text);

// The value in a grouped picture: "#" and "," before the point are the integer positions,
// "#" after it the decimals; groups of three digits separated by ","; "-" takes one integer
// position; a value that does not fit gives "%" and its double number text, unrounded.
std::string format_grouped(std::string_view picture, double value);

}  // namespace kov
