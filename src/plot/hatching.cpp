// Hatching of closed outlines: parallel lines (P_AHATCH, P_BHATCH) and a grid of marks.
#include <cmath>

#include "plot/geometry.h"
#include "plot/plot.h"

namespace kov {

namespace {

// Bounds on the sweeps, far beyond any sheet: a tiny pitch or step ends here.
constexpr int kMaxHatchLines = 100000;
constexpr int kMaxMarkRows = 100000;  // also the bound on columns

// The piece from A to B of a slanted hatch line is drawn when it crosses the segment of
// the steep probe through its midpoint that lies between two outline crossings.
bool piece_inside(std::vector<float>& xs, std::vector<float>& ys, int n, float xa, float ya,
                  float xb, float yb, std::vector<float>& px, std::vector<float>& py) {
  double a = 0, b = 0;
  int flag = 0;
  PP_LINE_C(xa, ya, xb, yb, a, b, flag);
  int count = 0;
  PP_ALL_C(xs, ys, n, a, b, px, py, count);
  if (count < 2) return false;
  float mx = static_cast<float>((static_cast<double>(xa) + xb) / 2);
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  PP_INTER(px, py, count, mx, x1, y1, x2, y2);
  int cross = 0;
  PP_CLOSS(xa, ya, xb, yb, x1, y1, x2, y2, cross);
  return cross == 1;
}

}  // namespace

void P_AHATCH(std::vector<float>& xs, std::vector<float>& ys, int n, float pitch, float& angle,
              int lineType, int colour) {
  if (angle <= 0) angle = 0.001f;
  if (angle >= 180) angle = 0.001f;
  // A pitch of 0 or less, or an undefined angle, would sweep without end.
  if (!(pitch > 0) || !std::isfinite(pitch) || std::isnan(angle)) return;
  const float s = PaperHatchScale;
  const float top = 190.0f * s;
  const double pi = 3.1415927;
  bool vertical = angle == 90;
  double a = 0;
  float d = -pitch, end = 0, level = 0;
  if (!vertical) {
    float r = static_cast<float>(pi * (angle < 90 ? angle : 180.0 - angle) / 180.0);
    double t = std::tan(static_cast<double>(r));
    a = angle < 90 ? t : -t;
    d = static_cast<float>(-pitch / std::sin(static_cast<double>(r)));
    end = static_cast<float>(-top / t);
    level = angle < 90 ? 0.0f : top;
  }
  std::vector<float> cx, cy, px, py;
  float c = 290.0f * s + d;
  for (int line = 0; line < kMaxHatchLines; ++line) {
    float next = c + d;
    if (!(next < c)) break;  // the step no longer moves the sweep
    c = next;
    if (c <= end) break;
    int count = 0;
    if (vertical) {
      PP_ALL_C2(xs, ys, n, c, cx, cy, count);
      for (int k = 1; k < count; ++k) P_LINE(c, cy[k], c, cy[k + 1], lineType, colour);
      continue;
    }
    double b = level - a * c;
    PP_ALL_C(xs, ys, n, a, b, cx, cy, count);
    for (int k = 1; k < count; ++k) {
      if (piece_inside(xs, ys, n, cx[k], cy[k], cx[k + 1], cy[k + 1], px, py))
        P_LINE(cx[k], cy[k], cx[k + 1], cy[k + 1], lineType, colour);
    }
  }
}

void P_BHATCH(float x1, float y1, float x2, float y2, float pitch, int colour) {
  std::vector<float> xs = {0, x1, x1, x2, x2, 0}, ys = {0, y1, y2, y2, y1, 0};
  float angle = 45;
  P_AHATCH(xs, ys, 4, pitch, angle, 0, colour);
}

void P_MHATCH(std::vector<float>& xs, std::vector<float>& ys, int n, float spacing, int markType,
              float size, int colour) {
  float g = std::floor(spacing);
  // A step below 1 would never leave the first column.
  if (!(g >= 1) || !std::isfinite(g)) return;
  const float limit = 280.0f * PaperHatchScale;
  std::vector<float> cx, cy;
  int m = 0;
  int column = 0;
  for (float x = 0; x < limit && column < kMaxMarkRows; x += g, ++column) {
    int count = 0;
    PP_ALL_C2(xs, ys, n, x, cx, cy, count);
    if (count < 2) continue;
    ++m;
    float upper = std::fmax(cy[1], cy[2]) - size;
    float lower = std::fmin(cy[1], cy[2]) + size;
    float y = (m % 2 == 0 ? 2 : 3) * g;
    for (int row = 0; y < upper && row < kMaxMarkRows; ++row, y += 2 * g) {
      if (y > lower) P_MARK(x, y, size, markType, colour);
    }
  }
}

}  // namespace kov
