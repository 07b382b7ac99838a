// The parts the forms beside a drawing share: the head of the screen, the fields drawn
// inactive, and the field loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editors/sketch_records.h"
#include "screen/form_screen.h"
#include "screen/key_names.h"

namespace kov {

// Where a field stands: label and value positions counted from 1, as the field routines take them.
struct FieldPlace {
  int label_col = 0, label_row = 0, value_col = 0, value_row = 0;
};
using FieldPlaces = std::vector<FieldPlace>;  // 1..n, element 0 unused

// Throws std::invalid_argument unless 1 <= n <= places and the arrays hold fields 1..n.
void check_form_fields(int n, const FormFieldSpec& fields, const FieldPlaces& places);
// Cover, function-key bar (labels 1 "前頁", 2 "破棄", 11 "次頁", and 3 "改線" when
// with_redraw) and the title in 【 】 on row 1.
void draw_form_head(const std::string& title, bool with_redraw);
// Every field drawn inactive in colour 7 (a choice of 0 set to 1); with_help prints each
// field's help lines in turn as it goes.
void draw_form_fields(int n, FormFieldSpec& fields, const FieldPlaces& places, bool with_help);
// Edits fields from field 1 until ESC, F1, F2 (or F3 when f3_ends); moves wrap around.
void run_form_fields(int n, FormFieldSpec& fields, const FieldPlaces& places, bool f3_ends, KeyName& key);

// A form beside the section preview: head, preview grid and frame, `over_frame` (may be
// empty), preview files, fields, field loop. F3 ends it.
void run_section_form(const PreviewFiles& files, const DataWindow& window, int n, FormFieldSpec& fields,
                      const std::string& title, const FieldPlaces& places,
                      const std::function<void(const SectionView&)>& over_frame, KeyName& key);

}  // namespace kov
