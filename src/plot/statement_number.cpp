// Numbers of the quantity and cost statement: typed VAL and the grouped pictures with the
// extended-precision scaling of the magnitude.
#include "plot/statement_number.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/file_numbers.h"
#include "plot/dxf_number.h"
#include "plot/extended_scaling.h"

namespace kov {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A comma goes before each digit whose count from the right end is a multiple of three: "1234567"
// gives "1,234,567".
std::string grouped(const std::string& integer_digits) {
  std::string out;
  const int n = static_cast<int>(integer_digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += integer_digits[i];
  }
  return out;
}

}  // namespace

double statement_value(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && s[i] == '&') return text_value(s);  // &H, &O: whole numbers
  // canon collects the sign, the digits and at most one point, up to the first other character;
  // e.g. "123.4567" has 7 significant digits and a point, so it is read in single precision.
  std::string canon;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) canon += s[i++];
  bool point = false;
  int significant = 0;  // digits from the first non-zero one on
  for (; i < s.size(); ++i) {
    if (is_digit(s[i])) {
      if (significant > 0 || s[i] != '0') ++significant;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
    canon += s[i];
  }
  // A text without digits, such as "-" or ".", is 0.
  if (canon.find_first_of("0123456789") == std::string::npos) return 0;
  char exponent = 0;
  // An exponent letter counts only when digits follow it: "1E" reads as 1 under the rules for a
  // text without an exponent.
  if (i < s.size() && std::string_view("EeDd").find(s[i]) != std::string_view::npos) {
    std::size_t j = i + 1;
    std::string digits = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) digits += s[j++];
    bool any = false;
    for (; j < s.size() && is_digit(s[j]); ++j, any = true) digits += s[j];
    if (any) {
      exponent = s[i];
      canon += digits;
    }
  }
  double wide = std::strtod(canon.c_str(), nullptr);
  // An overflow to infinity is kept as the largest double with its sign.
  if (std::isinf(wide)) wide = std::copysign(std::numeric_limits<double>::max(), wide);  // kept printable
  if (exponent == 'D' || exponent == 'd') return wide;
  if (exponent != 'E' && exponent != 'e') {
    if (!point && wide >= -2147483648.0 && wide <= 2147483647.0) return wide;
    // e.g. "12345678901" lies outside 32 bits but has 11 significant digits, so it is read in
    // double precision.
    if (significant >= 8) return wide;
  }
  // Single precision; a value beyond its range keeps the double value.
  const float narrow = std::strtof(canon.c_str(), nullptr);
  return std::isfinite(narrow) ? narrow : wide;
}

std::string format_grouped(std::string_view picture, double value) {
  // "#,###.##" gives 5 integer positions (four "#" and the comma) and 2 decimals.
  int positions = 0, decimals = 0;
  bool after_point = false;
  for (char c : picture) {
    if (c == '.') after_point = true;
    else if (after_point && c == '#') ++decimals;
    else if (!after_point && (c == '#' || c == ',')) ++positions;
  }
  const bool negative = value < 0;
  std::string units = "0";  // the rounded magnitude in units of the last decimal place
  if (value != 0 && std::isfinite(value)) {
    const ScaledMagnitude sc = scale_extended(std::fabs(static_cast<long double>(value)));
    // exponent + 1 is the count of integer digits of the magnitude, so more digits than positions
    // cannot fit.
    if (sc.exponent + 1 > positions) return "%" + std::string(negative ? "" : " ") + dxf_double_text(value);
    // Example: 1234.567 in "#,###.##" has exponent 3 and kept 6, so units is "123457", which
    // prints as "1,234.57". A negative kept, as for 0.0001 with two decimals, leaves units at "0".
    const int kept = sc.exponent + 1 + decimals;
    if (kept >= 0) {
      units = rounded_digits(sc, kept);
      if (units.empty()) units = "0";
    }
  }
  // Zeros are added in front so at least one integer digit remains: units "5" with two decimals
  // becomes "005", giving "0.05".
  if (units.size() < static_cast<std::size_t>(decimals) + 1)
    units.insert(0, decimals + 1 - units.size(), '0');
  std::string integer = units.substr(0, units.size() - decimals);
  // Leading zeros are removed, but the last digit always stays.
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
  const std::string body = (negative ? "-" : "") + grouped(integer);
  // The sign takes a position as well, so -1,234 needs six positions.
  if (static_cast<int>(body.size()) > positions)
    return "%" + std::string(negative ? "" : " ") + dxf_double_text(value);
  std::string out = std::string(positions - body.size(), ' ') + body;
  if (decimals > 0) out += "." + units.substr(units.size() - decimals);
  return out;
}

}  // namespace kov
