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

namespace kov {

static_assert(sizeof(long double) >= 10, "the scaling needs the x87 64-bit mantissa");

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The magnitude scaled into [1, 10) by powers of ten, each step rounded to the 64-bit
// mantissa, with the decimal exponent of its first digit.
struct Scaled {
  long double m;
  int exponent;
};

Scaled scale_magnitude(long double m) {
  static const int kSteps[] = {256, 128, 64, 32, 16, 8, 4, 2, 1};
  static const long double kUp[] = {1e256L, 1e128L, 1e64L, 1e32L, 1e16L, 1e8L, 1e4L, 1e2L, 1e1L};
  static const long double kDown[] = {1e-256L, 1e-128L, 1e-64L, 1e-32L, 1e-16L, 1e-8L, 1e-4L, 1e-2L, 1e-1L};
  int e = 0;
  if (m >= 1) {
    for (int i = 0; i < 9; ++i)
      if (m >= kUp[i]) {
        m /= kUp[i];
        e += kSteps[i];
      }
  } else {
    for (int i = 0; i < 9; ++i)
      if (m <= kDown[i]) {
        m /= kDown[i];
        e -= kSteps[i];
      }
    if (!(m >= 1 && m < 2)) {
      m *= 10;
      e -= 1;
    }
  }
  if (m >= 10) {  // a step that rounded up to ten
    m /= 10;
    e += 1;
  }
  return {m, e};
}

// The exact decimal digits of a value in [1, 10): the integer digit, then `more` digits.
std::string exact_digits(long double m, int more) {
  int exp2 = 0;
  long double frac = std::frexp(m, &exp2);  // m = frac * 2^exp2, exp2 1..4
  const int shift = 64 - exp2;
  const auto mant = static_cast<std::uint64_t>(std::ldexp(frac, 64));
  const unsigned __int128 unit = static_cast<unsigned __int128>(1) << shift;
  unsigned __int128 rest = mant;
  std::string out;
  for (int i = 0; i <= more; ++i) {
    out += static_cast<char>('0' + static_cast<int>(rest / unit));
    rest = rest % unit * 10;
  }
  return out;
}

// Adds one to a string of decimal digits.
void increment(std::string& digits) {
  int i = static_cast<int>(digits.size()) - 1;
  while (i >= 0 && digits[i] == '9') digits[i--] = '0';
  if (i < 0)
    digits.insert(digits.begin(), '1');
  else
    ++digits[i];
}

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
  if (canon.find_first_of("0123456789") == std::string::npos) return 0;
  char exponent = 0;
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
  if (std::isinf(wide)) wide = std::copysign(std::numeric_limits<double>::max(), wide);  // kept printable
  if (exponent == 'D' || exponent == 'd') return wide;
  if (exponent != 'E' && exponent != 'e') {
    if (!point && wide >= -2147483648.0 && wide <= 2147483647.0) return wide;
    if (significant >= 8) return wide;
  }
  // Single precision; a value beyond its range keeps the double value.
  const float narrow = std::strtof(canon.c_str(), nullptr);
  return std::isfinite(narrow) ? narrow : wide;
}

std::string format_grouped(std::string_view picture, double value) {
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
    const Scaled sc = scale_magnitude(std::fabs(static_cast<long double>(value)));
    if (sc.exponent + 1 > positions) return "%" + std::string(negative ? "" : " ") + dxf_double_text(value);
    const int kept = sc.exponent + 1 + decimals;
    if (kept >= 0) {
      std::string d = exact_digits(sc.m, kept);
      const bool up = d[kept] >= '5';
      units = kept > 0 ? d.substr(0, kept) : "0";
      if (up) increment(units);
    }
  }
  if (units.size() < static_cast<std::size_t>(decimals) + 1)
    units.insert(0, decimals + 1 - units.size(), '0');
  std::string integer = units.substr(0, units.size() - decimals);
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
  const std::string body = (negative ? "-" : "") + grouped(integer);
  if (static_cast<int>(body.size()) > positions)
    return "%" + std::string(negative ? "" : " ") + dxf_double_text(value);
  std::string out = std::string(positions - body.size(), ' ') + body;
  if (decimals > 0) out += "." + units.substr(units.size() - decimals);
  return out;
}

}  // namespace kov
