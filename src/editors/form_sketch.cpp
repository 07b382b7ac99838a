// INP_SLM5 and INP_SLM8: forms beside a sketch from a file or a built-in sketch.
#include "editors/builtin_sketches.h"
#include "editors/form_field_loop.h"
#include "editors/preview_forms.h"

namespace kov {

void INP_SLM5(const std::string& sketch_file, int n, FormFieldSpec& fields, const std::string& title, float scale,
              float x_offset, float y_offset, KeyName& key) {
  FieldPlaces places(9);
  // Field i has its label on row 2i + 2 at column 50 and its value on the next row at column 52,
  // so field 1 uses rows 4 and 5, and field 8 uses rows 18 and 19.
  for (int i = 1; i <= 8; ++i) places[i] = {50, 2 * i + 2, 52, 2 * i + 3};
  run_form_beside(FormKind::Sketch, n, fields, title, places, [&] { draw_sketch_file(sketch_file, scale, x_offset, y_offset); }, key);
}

void INP_SLM8(int value_layout, int sketch, int n, FormFieldSpec& fields, const std::string& title, float scale,
              float x_offset, float y_offset, KeyName& key) {
  FieldPlaces places(10);
  for (int i = 1; i <= 9; ++i)
    places[i] = value_layout == 1 ? FieldPlace{50, 2 * i, 52, 2 * i + 1} : FieldPlace{50, 2 * i, 66, 2 * i};
  run_form_beside(FormKind::Sketch, n, fields, title, places, [&] {
    SketchList list;
    void (*const fill[])(SketchList&) = {INDATA_1, INDATA_2, INDATA_3, INDATA_4};
    // Sketches 1 to 4 are drawn at the fixed scale 0.86 and offsets 2 and 40, ignoring the scale
    // and offsets passed in.
    if (sketch >= 1 && sketch <= 4) {
      fill[sketch - 1](list);
      OUTDATA(0.86f, 2, 40, list);
    } else {
      const float s = layout_sketch_scale(scale);
      OUTDATA(s, s * x_offset, s * y_offset, list);  // an empty list: nothing is drawn
    }
  }, key);
}

}  // namespace kov
