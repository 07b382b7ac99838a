// Colour fills of the main window (RGB_COLOR_PR, HG_COLOR_PR, HG_SQUERCOLOR_PR with its fill
// segments SQUR_FILL_1) and the pixel colours of a bitmap file (BITMAPCOLORGET).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/window.h"
#include "plot/geometry.h"
#include "plot/print_procedures.h"
#include "screen/number_text.h"

namespace kov {

namespace {

struct Rgb {
  float red, green, blue;
};

Rgb unpack(float colour) {
  float blue = std::floor(colour / 65536);
  float rest = colour - blue * 65536;
  float green = std::floor(rest / 256);
  return {rest - green * 256, green, blue};
}

// Colour-table entry 0 of the main window: each component times the factor, limited to 255
// from above, rounded half away from zero (a negative result raises error 5).
void set_fill_colour(Rgb c, float factor) {
  auto component = [&](float v) {
    v *= factor;
    if (v > 255) v = 255;
    return static_cast<int>(std::lround(std::max(v, -1e6f)));
  };
  win().set_palette(0, component(c.red), component(c.green), component(c.blue));
}

int pixel(float v) { return static_cast<int>(std::lround(std::clamp(v, -1e6f, 1e6f))); }

// A filled box in colour 0 with the two corners in either order.
void fill(float x1, float y1, float x2, float y2) {
  int ax = pixel(x1), ay = pixel(y1), bx = pixel(x2), by = pixel(y2);
  win().fill_box(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), 0);
}

void filled_rectangle(float x1, float y1, float x2, float y2, Rgb c, float factor) {
  set_fill_colour(c, factor);
  fill(x1, y1, x2, y2);
  win().set_palette(0, 0, 0, 0);
}

template <typename T>
void at_least(std::vector<T>& v, std::size_t n) {
  if (v.size() < n) v.resize(n);
}

}  // namespace

void RGB_COLOR_PR(float x1, float y1, float x2, float y2, float red, float green, float blue, float factor) {
  filled_rectangle(x1, y1, x2, y2, {red, green, blue}, factor);
}

void HG_COLOR_PR(float x1, float y1, float x2, float y2, float colour, float factor) {
  filled_rectangle(x1, y1, x2, y2, unpack(colour), factor);
}

void HG_SQUERCOLOR_PR(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float colour,
                      float factor) {
  set_fill_colour(unpack(colour), factor);
  std::vector<float> cx(11), cy(11);
  cx[1] = x1, cy[1] = y1, cx[2] = x2, cy[2] = y2, cx[3] = x3, cy[3] = y3, cx[4] = x4, cy[4] = y4;
  // Each edge paints its enclosing axis-parallel rectangle.
  for (int i = 1; i <= 4; ++i) {
    int j = i % 4 + 1;
    fill(cx[i], cy[i], cx[j], cy[j]);
  }
  std::vector<float> sx(kMaxFillSegments + 1), sy1(kMaxFillSegments + 1), sy2(kMaxFillSegments + 1);
  int count = 0;
  SQUR_FILL_1(cx, cy, sx, sy1, sy2, count);
  for (int k = 1; k <= count; ++k) fill(sx[k], sy1[k], sx[k], sy2[k]);
  win().set_palette(0, 0, 0, 0);
}

void SQUR_FILL_1(std::vector<float>& cx, std::vector<float>& cy, std::vector<float>& sx, std::vector<float>& sy1,
                 std::vector<float>& sy2, int& count_out) {
  at_least(cx, 9);
  at_least(cy, 9);
  for (int i = 1; i <= 4; ++i) cx[i + 4] = cx[i], cy[i + 4] = cy[i];
  int left = 0, right = 0;
  float xmin = 1e9f, xmax = -1e9f;
  for (int i = 1; i <= 4; ++i) {
    if (cx[i] < xmin) xmin = cx[i], left = i;
    if (cx[i] > xmax) xmax = cx[i], right = i;
  }
  int count = 0;
  if (left == 0 || right == 0) {  // no corner inside the usable range (NaN or far off)
    count_out = 0;
    return;
  }
  if (right < left) right += 4;
  for (int i = left; i < right; ++i) {
    const float xa = cx[i], ya = cy[i], xb = cx[i + 1], yb = cy[i + 1];
    const float step = xa < xb ? 1.0f : -1.0f;
    double a = 0, b = 0;
    int flag = 0;
    PP_LINE_AB(xa, ya, xb, yb, a, b, flag);
    if (flag == 0) continue;
    // x = xa, xa + step, ... up to xb; the steps are counted so a far range cannot stall.
    const double span = std::floor(std::fabs(static_cast<double>(xb) - xa));
    for (int j = 1; j <= 4; ++j) {
      double c = 0, d = 0;
      int other_flag = 0;
      PP_LINE_AB(cx[j], cy[j], cx[j + 1], cy[j + 1], c, d, other_flag);
      if ((c == a && d == b) || other_flag == 0) continue;
      const double lo = std::min(cx[j], cx[j + 1]), hi = std::max(cx[j], cx[j + 1]);
      // Only the steps that can fall in [lo, hi) are visited.
      double first = step > 0 ? std::floor(lo - xa) - 1 : std::floor(xa - hi) - 1;
      double last = step > 0 ? std::ceil(hi - xa) + 1 : std::ceil(xa - lo) + 1;
      first = std::max(first, 0.0);
      last = std::min(last, span);
      if (xa < 0) last = -1;  // the first x is already negative: no step at all
      for (double k = first; k <= last; ++k) {
        const float x = static_cast<float>(xa + k * step);
        if (x < 0) break;
        if (!((lo <= x && x < hi))) continue;
        if (++count > kMaxFillSegments) {
          count_out = kMaxFillSegments;
          return;
        }
        at_least(sx, count + 1);
        at_least(sy1, count + 1);
        at_least(sy2, count + 1);
        sx[count] = x;
        sy1[count] = static_cast<float>(static_cast<long double>(a) * x + b);
        sy2[count] = static_cast<float>(static_cast<long double>(c) * x + d);
      }
    }
  }
  count_out = count;
}

void BITMAPCOLORGET(const std::string& folder, const std::string& name, std::vector<std::vector<float>>& colours,
                    float& last_row, float& last_col) {
  Window& w = win();
  w.cls();
  auto picture = std::make_shared<Bitmap>(read_bmp(host_path(folder + name + ".BMP")));
  w.image(0, 0, picture);
  const int height = picture->height, width = picture->width;
  last_row = static_cast<float>(height - 1);
  last_col = static_cast<float>(width - 1);
  at_least(colours, static_cast<std::size_t>(height));
  // The progress line shows the first and the last row and at most four rows a second
  // between them: a line a row kept a tall picture's scan busy printing.
  constexpr std::int64_t kProgressPause = 250;  // milliseconds
  std::int64_t shown = 0;
  for (int row = 0; row < height; ++row) {
    at_least(colours[row], static_cast<std::size_t>(width));
    float colour = 0;
    for (int col = 0; col < width; ++col) {
      colour = static_cast<float>(picture->pixel(col, row));
      if (colour < 0) break;
      colours[row][col] = colour;
    }
    const std::int64_t t = steady_milliseconds();
    if (row == 0 || row == height - 1 || t - shown >= kProgressPause) {
      shown = t;
      w.locate(0, 0);
      w.print(format_using(" I=####  P=############", {row, colour}));
      w.pump();
    }
  }
}

}  // namespace kov
