// Paper millimetres to window pixels, the screen colour and style tables, graph scaling.
#include <cmath>

#include "platform/program_state.h"
#include "platform/window.h"
#include "plot/plot.h"
#include "plot/plot_internal.h"

namespace kov {

namespace plot_detail {

// Values are held to plus or minus one million before the conversion, because converting a float
// outside the int range is undefined. NaN fails both tests and lands at minus one million.
int pixel(float v) {
  constexpr float kFar = 1.0e6f;
  if (!(v > -kFar)) return -static_cast<int>(kFar);
  if (!(v < kFar)) return static_cast<int>(kFar);
  return static_cast<int>(v);
}

}  // namespace plot_detail

int screen_colour(int colour, int other) {
  // Colours 0..7 go through the table, so 0 and 7 both become 15; any other colour gets the
  // caller's fallback.
  static const int kScreen[8] = {15, 3, 9, 11, 5, 7, 13, 15};
  return colour >= 0 && colour <= 7 ? kScreen[colour] : other;
}

void P_TODIS(float x, float y, float& px, float& py) {
  // Exact in double for single inputs; only the floored result is stored.
  if (PlotLayout == "Y") {
    px = static_cast<float>(std::floor(1.75 * x + 290));
    py = static_cast<float>(std::floor(510 - 1.75 * y));
  } else {
    double base = ScreenBaselineSel == 0 ? 510 : 600;
    px = static_cast<float>(std::floor(2.5 * x + 40));
    py = static_cast<float>(std::floor(base - 2.5 * y));
  }
}

void P_LINEC(float x1, float y1, float x2, float y2, int colour) {
  float px1, py1, px2, py2;
  P_TODIS(x1, y1, px1, py1);
  P_TODIS(x2, y2, px2, py2);
  using plot_detail::pixel;
  // A colour outside 0..7 draws as 0.
  win().line(pixel(px1), pixel(py1), pixel(px2), pixel(py2), screen_colour(colour, 0));
}

void GR_HEN(float scale, float dataOrigin, float paperOrigin, float value, float& out) {
  long double v = static_cast<long double>(scale) * (static_cast<long double>(value) - dataOrigin) +
                  paperOrigin;
  out = static_cast<float>(v);
}

}  // namespace kov
