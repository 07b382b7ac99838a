// INP_SLM7: twelve fields beside the section preview, with the search area of the trial arcs.
#include <algorithm>
#include <cstddef>

#include "editors/form_field_loop.h"
#include "editors/preview_forms.h"
#include "platform/program_state.h"
#include "plot/plot.h"
#include "screen/number_text.h"

namespace kov {

namespace {

constexpr int kMaxGridLines = 500;

// The part of an axis-parallel line inside the preview window, in plot colour 4, line type 0.
void clipped_line(const PreviewArea& w, float x1, float y1, float x2, float y2) {
  const float left = std::min(x1, x2), right = std::max(x1, x2), low = std::min(y1, y2), high = std::max(y1, y2);
  if (right < w.left || left > w.right || high < w.bottom || low > w.top) return;
  P_LINE(std::max(left, w.left), std::max(low, w.bottom), std::min(right, w.right), std::min(high, w.top), 0, 4);
}

// The rectangle of circle centres and its centre grid, cut at the preview window, and the
// never-line, in plot colour 4.
void draw_search_area(const SectionView& view, const FormFieldSpec& f) {
  auto value = [&](std::size_t i) { return i < f.values.size() ? static_cast<float>(text_value(f.values[i])) : 0.0f; };
  const float a = value(3), b = value(4), c = value(5), e = value(6), dx = value(7), dy = value(8), h = value(9);
  const PreviewArea& w = view.area;
  const float xa = view.x(a), xb = view.x(b), yc = view.y(c), ye = view.y(e);
  auto inside = [&](float x, float y) { return w.left <= x && x <= w.right && w.bottom <= y && y <= w.top; };
  if (inside(xa, yc) && inside(xb, ye)) {
    P_BOX(xa, yc, xb, ye, 0, 4);
  } else {
    clipped_line(w, xa, yc, xb, yc);
    clipped_line(w, xb, yc, xb, ye);
    clipped_line(w, xb, ye, xa, ye);
    clipped_line(w, xa, ye, xa, yc);
  }
  P_LINE(w.left, view.y(h), w.right, view.y(h), 1, 4);
  for (int k = 1; k <= kMaxGridLines; ++k) {
    const float v = a + static_cast<float>(k) * dx;
    if (v >= b) break;
    clipped_line(w, view.x(v), yc, view.x(v), ye);
  }
  for (int k = 1; k <= kMaxGridLines; ++k) {
    const float v = c + static_cast<float>(k) * dy;
    if (v >= e) break;
    clipped_line(w, xa, view.y(v), xb, view.y(v));
  }
}

}  // namespace

void INP_SLM7(const PreviewFiles& files, const DataWindow& window, int n, FormFieldSpec& fields,
              const std::string& title, KeyName& key) {
  static const int kRows[13] = {0, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 16, 17};
  const int label_col = CoverArea == 2 ? 56 : 57;
  FieldPlaces places(13);
  for (int i = 1; i <= 12; ++i) places[i] = {label_col, kRows[i], label_col + 13, kRows[i]};
  run_section_form(files, window, n, fields, title, places,
                   [&](const SectionView& view) { draw_search_area(view, fields); }, key);
}

}  // namespace kov
