// The extended-precision scaling of a magnitude and its rounded digits.
#include "plot/extended_scaling.h"

#include <cmath>
#include <cstdint>

namespace kov {

static_assert(sizeof(long double) >= 10, "the scaling needs the x87 64-bit mantissa");

namespace {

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

}  // namespace

ScaledMagnitude scale_extended(long double m) {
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
    if (m < 1) {  // the steps leave it in (0.1, 1]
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

std::string rounded_digits(const ScaledMagnitude& s, int count) {
  std::string d = exact_digits(s.m, count);
  const bool up = d[count] >= '5';
  d.pop_back();
  if (up) {
    int i = count - 1;
    while (i >= 0 && d[i] == '9') d[i--] = '0';
    if (i < 0)
      d.insert(d.begin(), '1');
    else
      ++d[i];
  }
  return d;
}

}  // namespace kov
