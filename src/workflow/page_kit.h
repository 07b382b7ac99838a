// What the model's input pages share: the key bar, messages, the model's point lines as
// grid rows, and the preview files of the section.
#pragma once

#include <initializer_list>
#include <string>

#include "editors/grid_cells.h"
#include "engine/slope_model.h"
#include "screen/form_screen.h"
#include "screen/key_names.h"
#include "editors/sketch_records.h"

namespace kov {

// Function keys of a page: F1 "前頁", F2 "破棄", with_f3 also F3 "改線"; "次頁" beside ESC.
FKeyLabels page_key_labels(bool with_f3 = false);
FKeyEndFlags page_end_flags(bool with_f3 = false);

// The three help lines of a form's field.
void set_help(FormFieldSpec& f, int field, const std::string& l1, const std::string& l2, const std::string& l3);
// Shows a page's form (frame colour 6, F1 and F2) on a cleared screen until it ends with a
// key that is not a refused discard: "F2" only after the discard was confirmed.
void page_form(FormFieldSpec& f, const std::string& title, KeyName& key);

// A message on a cleared screen after one empty line, in colour 6; waits for a key and
// clears the screen again.
void page_message(std::initializer_list<std::string> lines);

// The last folder name of the working folder (for the help lines).
std::string folder_label(const std::string& folder);

// A value as a field shows it: "" for 0, else its number text without the leading blank.
std::string field_text(float v);

// The model's drawing window.
DataWindow model_window(const SlopeModel& m);

// Rows 1..600 of a point editor from a line: its points up to the terminator, a point
// (0, 0) as an empty row; row 1 shows "0" and "0" when it would be empty.
void load_point_rows(const Polyline& line, GridCells& cells);
// The F5 copy of another line: every point up to the terminator as number text, (0, 0)
// included; the rows after it empty.
void copy_point_rows(const Polyline& line, GridCells& cells);
// Stores rows 1..600 into the line: a row after row 2 with both cells empty ends it; every
// other row is a point (an empty cell is 0).
void store_point_rows(const GridCells& cells, Polyline& line);

// Writes a line as the preview file `file` of the working folder into slot `slot` of the
// list.
void write_line_preview(const std::string& folder, const std::string& file, int slot, int colour,
                        const std::string& line_type, const std::vector<Pt>& points, const SlopeModel& m,
                        PreviewFiles& previews);

}  // namespace kov
