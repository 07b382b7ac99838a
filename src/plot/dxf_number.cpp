// DXF number text with the extended-precision scaling of the magnitude.
#include "plot/dxf_number.h"

#include <cmath>
#include <cstdlib>

#include "plot/extended_scaling.h"

namespace kov {
namespace {

struct Digits {
  std::string digits;  // first significant digit first, exactly `n` digits before trimming
  int exponent = 0;    // decimal exponent of the first digit
};

// n digits of the magnitude scaled into 1..10; a carry past the first digit moves the
// exponent on.
Digits scaled_digits(long double mag, int n) {
  const ScaledMagnitude s = scale_extended(mag);
  Digits out{rounded_digits(s, n), s.exponent};
  if (static_cast<int>(out.digits.size()) > n) {
    out.digits.pop_back();
    ++out.exponent;
  }
  return out;
}

std::string number_text(long double value, int n, char exp_letter, int exp_digits) {
  if (value == 0 || !std::isfinite(value)) return "0";  // no text a reader would reject
  Digits s = scaled_digits(std::fabs(value), n);
  std::string d = s.digits;
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  const int k = static_cast<int>(d.size());
  const int e = s.exponent;
  std::string out = value < 0 ? "-" : "";
  if (e >= 0 && e < n) {
    if (k <= e + 1) {
      out += d + std::string(e + 1 - k, '0');
    } else {
      out += d.substr(0, e + 1) + "." + d.substr(e + 1);
    }
  } else if (e < 0 && (-e - 1) + k <= n) {
    out += "." + std::string(-e - 1, '0') + d;
  } else {
    out += d.substr(0, 1);
    if (k > 1) out += "." + d.substr(1);
    out += exp_letter;
    out += e < 0 ? '-' : '+';
    std::string ed = std::to_string(std::abs(e));
    if (static_cast<int>(ed.size()) < exp_digits) ed.insert(0, exp_digits - ed.size(), '0');
    out += ed;
  }
  return out;
}

}  // namespace

std::string dxf_number_text(float value) { return number_text(value, 6, 'E', 2); }

std::string dxf_double_text(double value) { return number_text(value, 15, 'D', 3); }

std::string dxf_body_real_field(float value) {
  if (value == 0 || !std::isfinite(value)) return "   0.000000E+00";
  std::string out = value < 0 ? "  -" : "   ";
  Digits s = scaled_digits(std::fabs(static_cast<long double>(value)), 7);
  out += s.digits.substr(0, 1) + "." + s.digits.substr(1) + "E";
  out += s.exponent < 0 ? '-' : '+';
  int a = std::abs(s.exponent);
  out += static_cast<char>('0' + a / 10);
  out += static_cast<char>('0' + a % 10);
  return out;
}

}  // namespace kov
