// INP_SLM7: twelve fields beside the section preview, with the search area of the trial arcs.
#include <cstddef>

#include "editors/form_field_loop.h"
#include "editors/preview_forms.h"
#include "platform/program_state.h"
#include "plot/plot.h"
#include "screen/number_text.h"

namespace kov {

namespace {

constexpr int kMaxGridLines = 500;

// The rectangle of circle centres, its centre grid and the never-line, in plot colour 4.
void draw_search_area(const SectionView& view, const FormFieldSpec& f) {
  auto value = [&](std::size_t i) { return i < f.values.size() ? static_cast<float>(text_value(f.values[i])) : 0.0f; };
  const float a = value(3), b = value(4), c = value(5), e = value(6), dx = value(7), dy = value(8), h = value(9);
  P_BOX(view.x(a), view.y(c), view.x(b), view.y(e), 0, 4);
  P_LINE(view.area.left, view.y(h), view.area.right, view.y(h), 1, 4);
  for (int k = 1; k <= kMaxGridLines; ++k) {
    const float v = a + static_cast<float>(k) * dx;
    if (v >= b) break;
    P_LINE(view.x(v), view.y(c), view.x(v), view.y(e), 0, 4);
  }
  for (int k = 1; k <= kMaxGridLines; ++k) {
    const float v = c + static_cast<float>(k) * dy;
    if (v >= e) break;
    P_LINE(view.x(a), view.y(v), view.x(b), view.y(v), 0, 4);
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
