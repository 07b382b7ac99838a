// The section preview: coordinate grid, frame and preview files.
#include "editors/section_preview.h"

#include <algorithm>
#include <cmath>

#include "platform/program_state.h"
#include "plot/plot.h"

namespace kov {

namespace {

constexpr int kMaxLines = 200;  // grid lines per direction

// A tick value that is a multiple of 5 steps gets its number (also below zero).
bool numbered(float v, float d) { return std::fmod(static_cast<double>(v), 5.0 * d) == 0; }

}  // namespace

float grid_step(float w) {
  // The decimal logarithm, its divisor held as a single (ln in double, so that 100000
  // gives L just above 5, not below it).
  const float L = static_cast<float>(std::log(static_cast<double>(w)) / static_cast<double>(2.302585f));
  const float whole = std::floor(L);
  const float f = L - whole;
  const float m = f < 0.2f ? 1 : (f < 0.4f ? 2 : 5);
  float d = static_cast<float>(m * std::pow(10.0, static_cast<double>(whole) - 1));
  static const struct {
    float upto, step;
  } kTable[] = {{20, 2},     {50, 5},     {200, 10},   {500, 20},   {1000, 50},
                {2000, 100}, {4000, 200}, {5000, 250}, {10000, 1000}};
  for (const auto& row : kTable) {
    if (w <= row.upto) {
      d = row.step;
      break;
    }
  }
  return d;
}

void preview_grid(const SectionView& view) {
  PlotDevice.clear();
  const PreviewArea& a = view.area;
  const float d = grid_step(view.window.xmax - view.window.xmin);
  const float vx = std::floor(view.window.xmin / d) * d;
  const float vy = std::floor(view.window.ymin / d) * d;
  for (int j = 1; j <= kMaxLines; ++j) {
    const float v = vy + static_cast<float>(j - 1) * d;
    const float y = view.y(v);
    if (!(y <= a.top)) break;
    P_LINE(a.left - 1, y, a.left, y, 0, 2);
    P_LINE(a.left, y, a.right, y, 0, 11);
    if (numbered(v, d)) {
      P_FNUM(a.left - 11.25f, y, "####", 5, 2.5f, 6, v);
      P_LINE(a.left, y, a.right, y, 0, 2);
    }
  }
  for (int j = 1; j <= kMaxLines; ++j) {
    const float v = vx + static_cast<float>(j - 1) * d;
    const float x = view.x(v);
    if (!(x <= a.right)) break;
    P_LINE(x, a.bottom - 1, x, a.bottom, 0, 2);
    P_LINE(x, a.bottom, x, a.top, 0, 11);
    if (numbered(v, d)) {
      P_FNUM(x - 6, a.bottom - 7, "####", 5, 2.5f, 6, v);
      P_LINE(x, a.bottom, x, a.top, 0, 2);
    }
  }
}

void preview_frame(const SectionView& view) {
  const PreviewArea& a = view.area;
  P_BOX(a.left, a.bottom, a.right, a.top, 0, 2);
}

void preview_files(const PreviewFiles& files) {
  const int last = std::min<int>(kDrawnPreviewFiles, static_cast<int>(files.size()) - 1);
  SketchList list;
  for (int i = 1; i <= last; ++i) {
    if (files[i].empty()) continue;
    read_sketch_file(files[i], list);
    OUTDATA(1, 0, 0, list);
  }
}

void draw_section_preview(const SectionView& view, const PreviewFiles& files) {
  preview_grid(view);
  preview_frame(view);
  preview_files(files);
}

}  // namespace kov
