// The screen and field loop that the forms beside a drawing share.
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

// A form beside a drawing: cover, function-key bar (labels 1 "前頁", 2 "破棄", 11 "次頁"),
// title in 【 】 on row 1, the drawing, the fields drawn inactive (a choice of 0 set to 1),
// then the field loop from field 1 until ESC, F1 or F2; moves wrap around. The
// section-preview forms also label F3 "改線", end on it, and show each field's help as
// they draw the fields. Throws std::invalid_argument unless 1 <= n < places.size() and the
// arrays of `fields` hold fields 1..n.
enum class FormKind { Section, Sketch };
void run_form_beside(FormKind kind, int n, FormFieldSpec& fields, const std::string& title, const FieldPlaces& places,
                     const std::function<void()>& drawing, KeyName& key);

// A form beside the section preview: head, preview grid and frame, `over_frame` (may be
// empty), preview files, fields, field loop. F3 ends it.
void run_section_form(const PreviewFiles& files, const DataWindow& window, int n, FormFieldSpec& fields,
                      const std::string& title, const FieldPlaces& places,
                      const std::function<void(const SectionView&)>& over_frame, KeyName& key);

}  // namespace kov
