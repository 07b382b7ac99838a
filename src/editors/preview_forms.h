// The forms beside a drawing: a column of line and choice fields with the section preview
// (INP_SLM6, INP_SLM7) or with a sketch (INP_SLM5, INP_SLM8) on the left.
// The caller fills fields 1..n of `fields` (labels, pictures, values, choices, help[i][1..3]);
// an empty picture makes a choice field whose value is its option list. The form places the
// fields itself (the positions in `fields` are not used) and checks no value (the ranges in
// `fields` are not used either). Each field goes back to `fields` as soon as its edit ends;
// a choice of 0 comes back as 1. The form returns the name of its ending key: "ESC", "F1",
// "F2", and "F3" for the section-preview forms. Other keys take the same field again.
#pragma once

#include <string>

#include "editors/sketch_records.h"
#include "screen/form_screen.h"
#include "screen/key_names.h"

namespace kov {

// Up to eight fields beside the section preview of `window` and the files it names.
void INP_SLM6(const PreviewFiles& files, const DataWindow& window, int n, FormFieldSpec& fields,
              const std::string& title, KeyName& key);

// Up to twelve fields in a closer column, with the search area of the trial arcs drawn over
// the preview from the values of fields 3 to 9 as they stand at the start (centre range x
// 3..4 and y 5..6, spacings 7 and 8, never-line elevation 9; a missing value reads 0).
void INP_SLM7(const PreviewFiles& files, const DataWindow& window, int n, FormFieldSpec& fields,
              const std::string& title, KeyName& key);

// Up to eight fields beside the sketch of a file of sketch records (empty path: none), drawn
// at scale * k with offsets scale * k * x_offset and scale * k * y_offset mm (k = 1.23 in
// the large layout, else 1).
void INP_SLM5(const std::string& sketch_file, int n, FormFieldSpec& fields, const std::string& title, float scale,
              float x_offset, float y_offset, KeyName& key);

// Up to nine fields beside built-in sketch 1..4 (any other number: none), drawn at scale
// 0.86 with offsets 2 and 40 mm whatever scale and offsets say. value_layout 1 puts each
// value on the row below its label, any other value beside it.
void INP_SLM8(int value_layout, int sketch, int n, FormFieldSpec& fields, const std::string& title, float scale,
              float x_offset, float y_offset, KeyName& key);

}  // namespace kov
