// The result graph sheet FS_MAIN_GRAPH (one landscape A4 sheet per slip case: the section
// with the slip mass in a ticked frame, and the title, conditions and summary boxes), with
// the helpers the three result sheets share.
#pragma once

#include <functional>
#include <string>

#include "engine/report_lines.h"
#include "workflow/report_parse.h"

namespace kov {

// Draws one sheet per case of the calculated model on the device ("PRINTER", "XDF" or
// "DXF"; "" is "PRINTER"), reading the work files of the folder and the report. The
// printer's sheets are replayed onto the printer one by one. A work file that cannot be
// read raises its KovError before anything is drawn; a model name that cannot name a
// drawing, or a sheet that cannot be written, ends the sheets and its reason comes back
// ("" when every sheet was drawn) for the batch to list.
std::string FS_MAIN_GRAPH(const std::string& folder, const std::string& device, const CalcReport& report);

// The sheet's fixed frame; returns the plot frame and the right edges of the title and
// conditions boxes.
struct GraphBox {
  float left = 0, bottom = 0, right = 0, top = 0, title_right = 0, table_right = 0;
};
GraphBox GR_BOX(float x0, float y0, float x1, float y1);

// ---- Shared by the result sheets ----

// "基準水面法", "ヤンブー法", "Ｍ＆Ｐ／Janb", "Ｍ＆Ｐ法", "フィルダム法" or "".
std::string graph_method_name(const std::string& formula);

// Tick steps of the section by the x range of the model's window.
struct SectionSteps {
  float x = 0, y = 0;
};
SectionSteps section_steps(float x_range);
// The first multiple of the step above the minimum.
float first_tick(float minimum, float step);

// The smaller of the two axis scales; an axis without extent does not count, and a window
// without any extent is drawn at scale 1.
float fit_scale(float width_mm, float x_range, float height_mm, float y_range);

// A plot frame: the four comparisons of the frame test.
struct PlotFrame {
  float left = 0, right = 0, bottom = 0, top = 0;
  bool holds(float x1, float y1, float x2, float y2) const {
    return left <= x1 && x2 <= right && bottom <= y1 && y2 <= top;
  }
};

// The CAD header globals of a sheet: folder, file name, title, today's date, note and author.
void set_graph_cad_header(const std::string& folder, const std::string& file_name, const std::string& title,
                          const std::string& note);
// The case number without blanks, as in the drawing names.
std::string case_tag(int c);
// A text without its first n characters (a double-byte character counts as one).
std::string drop_characters(const std::string& text, int n);

// The screen line of a sheet being drawn, in colour 3 on a cleared screen.
void show_graph_progress(const std::string& text);

// For the "XDF" and "DXF" devices: why the model's name cannot name its drawings ("" when
// it can).
std::string drawing_name_refusal(const std::string& device, const std::string& name);
// Draws one sheet; a file error on the way (a drawing or display list that cannot be
// written, a display list the printer's replay cannot read) drops the drawing cut short and
// its reason comes back ("" when drawn).
std::string draw_sheet_refusal(const std::function<void()>& draw);

}  // namespace kov
