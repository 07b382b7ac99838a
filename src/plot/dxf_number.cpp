// DXF number text with the extended-precision scaling of the magnitude.
#include "plot/dxf_number.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kov {
namespace {

static_assert(sizeof(long double) >= 10, "the scaling needs the x87 64-bit mantissa");

struct Digits {
  std::string digits;  // first significant digit first, exactly `n` digits before trimming
  int exponent = 0;    // decimal exponent of the first digit
};

// Scales a positive finite magnitude into 1..10 by powers of ten, each step rounded to a
// 64-bit mantissa, and takes n digits of the scaled value; the digit after them decides.
Digits scaled_digits(long double mag, int n) {
  static const long double kUp[] = {1e256L, 1e128L, 1e64L, 1e32L, 1e16L, 1e8L, 1e4L, 1e2L, 1e1L};
  static const long double kDown[] = {1e-256L, 1e-128L, 1e-64L, 1e-32L, 1e-16L,
                                      1e-8L,   1e-4L,   1e-2L,  1e-1L};
  static const int kPow[] = {256, 128, 64, 32, 16, 8, 4, 2, 1};
  int e = 0;
  if (mag >= 1) {
    for (int i = 0; i < 9; ++i)
      if (mag >= kUp[i]) mag /= kUp[i], e += kPow[i];
  } else {
    for (int i = 0; i < 9; ++i)
      if (mag <= kDown[i]) mag /= kDown[i], e -= kPow[i];
    if (mag < 1) mag *= 10, e -= 1;
  }
  if (mag >= 10) mag /= 10, e += 1;  // a rounding that reached 10

  // Exact decimal digits of the scaled value: integer digit, then the binary fraction.
  int lead = static_cast<int>(mag);
  long double frac = mag - lead;  // exact: at most 63 fraction bits
  std::uint64_t f = static_cast<std::uint64_t>(std::ldexp(frac, 63));
  const std::uint64_t mask = (std::uint64_t{1} << 63) - 1;
  std::string d(1, static_cast<char>('0' + lead));
  int next = 0;
  for (int i = 1; i <= n; ++i) {
    unsigned __int128 t = static_cast<unsigned __int128>(f) * 10;
    int digit = static_cast<int>(t >> 63);
    f = static_cast<std::uint64_t>(t) & mask;
    if (i < n) d += static_cast<char>('0' + digit);
    else next = digit;
  }
  if (next >= 5) {
    int i = n - 1;
    while (i >= 0 && d[i] == '9') d[i--] = '0';
    if (i < 0) {
      d = "1" + std::string(n - 1, '0');
      ++e;
    } else {
      ++d[i];
    }
  }
  return {d, e};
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
