// Truncation of sums and safety factors. The product of a single and a power of ten up
// to 10^4 is exact in double, so the floor sees the single's exact value.
#include "engine/rounding.h"

#include <cmath>

namespace kov {

float truncate_decimals(float x, int decimals) {
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  return static_cast<float>(std::floor(static_cast<double>(x) * scale) / scale);
}

float D_CH1(float x) { return truncate_decimals(x, 1); }
float D_CH2(float x) { return truncate_decimals(x, 2); }
float D_CH3(float x) { return truncate_decimals(x, 3); }
float D_CH4(float x) { return truncate_decimals(x, 4); }

}  // namespace kov
