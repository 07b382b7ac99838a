// What the model's input pages share.
#include "workflow/page_kit.h"

#include <vector>

#include "platform/window.h"
#include "screen/folder_chooser.h"
#include "screen/number_text.h"
#include "screen/string_helpers.h"

namespace kov {

// Thirteen slots, so key numbers up to 12 can be used as indices directly; slot 11 carries the
// forward label and slots left unset stay empty.
FKeyLabels page_key_labels(bool with_f3) {
  FKeyLabels labels(13);
  labels[1] = "前頁";
  labels[2] = "破棄";
  if (with_f3) labels[3] = "改線";
  labels[11] = "次頁";
  return labels;
}

FKeyEndFlags page_end_flags(bool with_f3) {
  // Ten entries, all 0 except -1 for F1, F2 and, with with_f3, F3: the keys that pages hand back
  // to their caller as back, discard and redraw.
  FKeyEndFlags ends(10, 0);
  ends[1] = -1;
  ends[2] = -1;
  if (with_f3) ends[3] = -1;
  return ends;
}

void set_help(FormFieldSpec& f, int field, const std::string& l1, const std::string& l2, const std::string& l3) {
  // Each help entry holds five lines: the three given ones framed by an empty first and last line.
  f.help[field] = {"", l1, l2, l3, ""};
}

void page_form(FormFieldSpec& f, const std::string& title, KeyName& key) {
  const FKeyLabels labels = page_key_labels();
  const FKeyEndFlags ends = page_end_flags();
  // F2 with a refused discard shows the form again on a cleared screen; every other key, and a
  // confirmed F2, returns.
  for (;;) {
    win().cls();
    INP_SLM3(f.count(), ends, 6, f, title, labels, key);
    if (key != "F2" || ask_discard()) return;
  }
}

void page_message(std::initializer_list<std::string> lines) {
  Window& w = win();
  w.cls();
  w.color(6);
  w.print("");
  for (const std::string& l : lines) w.print(l);
  w.wait_key();
  w.color(7);
  w.cls();  // the next screen may not clear
}

std::string folder_label(const std::string& folder) {
  std::string name;
  F_DRVGET(folder, name);
  return name;
}

// A stored 0 shows as an empty field, so an unset value and a typed 0 look the same.
std::string field_text(float v) { return v == 0 ? std::string() : trimmed_number_text(v); }

DataWindow model_window(const SlopeModel& m) { return {m.xmin, m.xmax, m.ymin, m.ymax}; }

namespace {

bool is_empty_row(const GridCells& cells, int r) {
  return trim_blanks(cells(r, 1)).empty() && trim_blanks(cells(r, 2)).empty();
}

void clear_rows(GridCells& cells) {
  // Every row is blanked after the resize, so no text from an earlier, longer line is left behind.
  cells.resize(kMaxPoints, 2);
  for (int r = 1; r <= kMaxPoints; ++r) cells(r, 1) = cells(r, 2) = "";
}

}  // namespace

void load_point_rows(const Polyline& line, GridCells& cells) {
  clear_rows(cells);
  const int n = line.count();
  for (int i = 1; i <= n; ++i) {
    // A (0, 0) point is left as an empty row.
    if (line.x[i] == 0 && line.y[i] == 0) continue;
    cells(i, 1) = trimmed_number_text(line.x[i]);
    cells(i, 2) = trimmed_number_text(line.y[i]);
  }
  // For example, a line whose first point is (0, 0) would leave row 1 blank; it shows "0" and "0"
  // instead.
  if (is_empty_row(cells, 1)) cells(1, 1) = cells(1, 2) = "0";
}

void copy_point_rows(const Polyline& line, GridCells& cells) {
  clear_rows(cells);
  const int n = line.count();
  for (int i = 1; i <= n; ++i) {
    cells(i, 1) = trimmed_number_text(line.x[i]);
    cells(i, 2) = trimmed_number_text(line.y[i]);
  }
}

void store_point_rows(const GridCells& cells, Polyline& line) {
  std::vector<Pt> points;
  const int rows = std::min(cells.rows(), kMaxPoints);
  for (int r = 1; r <= rows; ++r) {
    // Rows 1 and 2 are always taken, even when empty. For example, rows "1 2", "", "", "3 4" give
    // the points (1, 2) and (0, 0): row 3 ends the line and row 4 is lost.
    if (r > 2 && is_empty_row(cells, r)) break;
    points.push_back({static_cast<float>(text_value(cells(r, 1))), static_cast<float>(text_value(cells(r, 2)))});
  }
  line.assign(points);
}

void write_line_preview(const std::string& folder, const std::string& file, int slot, int colour,
                        const std::string& line_type, const std::vector<Pt>& points, const SlopeModel& m,
                        PreviewFiles& previews) {
  // The list only grows, to the full slot count, so that `slot` can be indexed; it never shrinks.
  if (static_cast<int>(previews.size()) < kPreviewFileSlots) previews.resize(kPreviewFileSlots);
  const std::string path = folder + file;
  previews[slot] = path;
  // One element longer than the point list, so points sit at 1..n and element 0 stays 0.
  std::vector<float> x(points.size() + 1), y(points.size() + 1);
  for (std::size_t i = 0; i < points.size(); ++i) {
    x[i + 1] = points[i].x;
    y[i + 1] = points[i].y;
  }
  XYDATA(path, colour, line_type, x, y, static_cast<int>(points.size()), model_window(m));
}

}  // namespace kov
