// The result graph sheet and the helpers of the three result sheets.
#include "workflow/graph_result_sheet.h"

#include <cmath>
#include <cstdio>

#include "engine/record_io.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/file_numbers.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "plot/plot.h"
#include "plot/print_procedures.h"
#include "screen/name_check.h"

namespace kov {

namespace {

// A byte in these two ranges opens a two-byte character; drop_characters steps over it and the
// next byte as one character.
bool lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Draws the segments of a point list (points 1..count) that pass the frame test.
void draw_line_list(const std::vector<float>& xs, const std::vector<float>& ys, int count, float s, float xmin,
                    float ymin, float x0, float y0, const PlotFrame& frame, int line_type) {
  // Points are one-based, so segment i joins points i and i + 1, and the vectors must hold index
  // count. A segment that fails the frame test is skipped whole, not clipped.
  for (int i = 1; i < count; ++i) {
    float x1, y1, x2, y2;
    GR_HEN(s, xmin, x0, xs[i], x1);
    GR_HEN(s, ymin, y0, ys[i], y1);
    GR_HEN(s, xmin, x0, xs[i + 1], x2);
    GR_HEN(s, ymin, y0, ys[i + 1], y2);
    if (frame.holds(x1, y1, x2, y2)) P_LINE(x1, y1, x2, y2, line_type, 7);
  }
}

// Draws one case's sheet between P_OPEN and P_CLOSE. Positions come from GR_BOX(-7, -5, 297, 190),
// whose plot frame spans 13..277 by 5..153, hence the 264 by 148 mm fit.
void draw_sheet(const std::string& folder, const std::string& device, const GraphHeader& h, const GraphSection& g,
                const GraphCaseData& d, int c) {
  const bool printer = device == "PRINTER";
  const int n = h.strata;
  show_graph_progress("グラフ出力中！！ << " + h.name + " >>");
  set_graph_cad_header(folder, h.name + "_cad_" + case_tag(c), h.comment, h.comment);

  P_OPEN(device);
  P_PEN(1);
  GR_BOX(-7, -5, 297, 190);
  // One scale serves both axes so the section keeps its shape; a 400 by 100 window gives
  // min(264/400, 148/100) = 0.66.
  const float s = fit_scale(264, h.xmax - h.xmin, 148, h.ymax - h.ymin);
  auto mx = [&](float x) {
    float r;
    GR_HEN(s, h.xmin, 13, x, r);
    return r;
  };
  auto my = [&](float y) {
    float r;
    GR_HEN(s, h.ymin, 5, y, r);
    return r;
  };

  // Title box.
  const std::string method = graph_method_name(h.formula);
  std::string title = "多層地盤安定解析　";
  // On the printer the method name gets its own line at 156; on the drawing devices it is appended
  // to the title.
  if (printer) {
    P_KANJI(-4, 156, 4, 2.1f, 1, 7, method);
  } else {
    title += method;
  }
  P_KANJI(-4, 182, 6, 2.5f, 1, 7, title);
  P_KANJI(-4, 174, 5, 2.5f, 1, 7, "ファイル名（" + h.name + "）");
  P_KANJI(-4, 168, 5, 2.5f, 1, 7, h.comment);
  P_KANJI(-4, 162, 5, 2.5f, 1, 7, "ケース（" + number_text(c) + "）");

  // Ticks.
  const SectionSteps step = section_steps(h.xmax - h.xmin);
  // A window x range of 400 gives steps 50 and 20, and ymin = -12 gives a first y tick of
  // floor(-0.6) x 20 + 20 = 0. Each loop stops at the frame edge or after 100 ticks.
  const float fy = first_tick(h.ymin, step.y), fx = first_tick(h.xmin, step.x);
  for (int k = 1; k <= 100; ++k) {
    const float v = fy + static_cast<float>(k - 1) * step.y;
    const float y = my(v);
    if (y > 148) break;
    P_LINE(15, y, 13, y, 0, 7);
    P_LINE(275, y, 277, y, 0, 7);
    P_FNUM(1, y, "#####", 4.2f, 2.52f, 7, v);
    P_FNUM(277, y, "####", 4.2f, 2.52f, 7, v);
  }
  for (int k = 1; k <= 100; ++k) {
    const float v = fx + static_cast<float>(k - 1) * step.x;
    const float x = mx(v);
    if (x > 277) break;
    P_LINE(x, 7, x, 5, 0, 7);
    P_LINE(x, 151, x, 153, 0, 7);
    P_FNUM(x - 8, -1, "####", 4.2f, 2.52f, 7, v);
  }

  // Conditions box.
  const float f = n > 3 ? 0.8f : 1.0f;
  // More than three strata shrink the rows to 0.8. Table rows are widened by 1.03 except on XDF.
  const float wide = device == "XDF" ? 1.0f : 1.03f;
  bool table = false;
  for (int k = 1; k <= d.header.count; ++k) {
    const std::string& line = d.header.at(k);
    const float y = 190 - 3.8f * static_cast<float>(k) * f;
    // Lines before the one holding 地層 print as they are, and that line is replaced by a fixed
    // column heading that opens the table. In the table the sixth byte is the stratum digit. A row
    // with digit 0 is skipped but keeps its height slot. Other rows print as (d) plus the text
    // after eight characters, and the row of stratum 1 closes the table.
    if (!table) {
      if (line.find("地層") != std::string::npos) {
        table = true;
        P_KANJI(59, y, 3.1f * f, 1.9f * f, 1, 7, std::string(" 地層  ") + "γt    γw    " + "Ｃ1   φ1      Ｃ2   φ2      Ｃ3   φ3");
      } else {
        P_KANJI(59, y, 3.1f * f, 1.9f * f, 1, 7, line);
      }
      continue;
    }
    const std::string digit = line.size() >= 6 ? line.substr(5, 1) : "";
    const double stratum = text_value(digit);
    if (stratum != 0)
      P_KANJI(59, y, 3.1f * f, 1.9f * f * wide, 1, 7, "  (" + digit + ")" + drop_characters(line, 8));
    if (stratum == 1) table = false;
  }

  // Summary box.
  for (int k = 1; k <= d.summary.count; ++k)
    P_CHR(159, 190 - 4.8f * static_cast<float>(k), 3, 1.2f, 1, 7, d.summary.at(k));

  // Water levels.
  const float hwl = static_cast<float>(text_value(h.hwl)), lwl = static_cast<float>(text_value(h.lwl));
  const float yh = my(hwl), yl = my(lwl);
  const float lg = printer ? 2.0f : 1.0f;
  // With HWL above LWL both are drawn, HWL only as a short mark at the left; otherwise one level
  // is labelled WL. A level at or below the frame bottom is left out.
  if (hwl > lwl) {
    if (yh > 5) {
      P_LINE(18, yh, 31, yh, 4, 7);
      P_CHR(20, yh + 0.5f, 3.5f * lg, 2.1f * lg, 1, 7, "HWL");
    }
    if (yl > 5) {
      P_LINE(18, yl, 272, yl, 4, 7);
      P_CHR(20, yl + 0.5f, 3.5f * lg, 2.1f * lg, 1, 7, "LWL");
    }
  } else if (yl > 5) {
    P_LINE(18, yl, 272, yl, 4, 7);
    P_CHR(15, yl + 0.5f, 3.5f * lg, 2.1f * lg, 1, 7, " WL");
  }

  // Ground surface and the residual water table.
  const PlotFrame frame{13, 277, 5, 153};
  P_PEN(1);
  // The ground surface is the point list of stratum n, drawn only when n lies within the stored
  // strata.
  if (n >= 1 && n <= kGraphMaxStrata) draw_line_list(g.x[n], g.y[n], g.count[n], s, h.xmin, h.ymin, 13, 5, frame, 0);
  // The residual water table needs LWL above the window bottom and below HWL, HWL below the window
  // top, and a positive mu.
  if (h.ymin < lwl && hwl < h.ymax && lwl < hwl && text_value(h.mu) > 0)
    draw_line_list(g.wx, g.wy, g.wcount, s, h.xmin, h.ymin, 13, 5, frame, 1);

  // Slip mass.
  const CaseProfile& p = d.profile;
  const int rows = d.rows;
  const int top = std::min(n, kGraphMaxStrata);
  // Each k joins rows k and k + 1. It draws the water line in type 1, labelled WL at the end, the
  // base in type 0, and the boundaries below stratum top in type 2. The last base segment ends on
  // the top-stratum level.
  for (int k = 1; k < rows; ++k) {
    const bool last = k == rows - 1;
    P_PEN(1);
    const float x1 = mx(p.x[k]), x2 = mx(p.x[k + 1]);
    float y1 = my(p.yw[k]), y2 = my(p.yw[k + 1]);
    if (frame.holds(x1, y1, x2, y2)) P_LINE(x1, y1, x2, y2, 1, 7);
    if (last) P_CHR(x2 + 2, y2 - 1, 2 * lg, 1.5f * lg, 1, 7, "WL");
    y1 = my(p.yb[k]);
    y2 = my(last ? p.y[k + 1][top] : p.yb[k + 1]);
    if (frame.holds(x1, y1, x2, y2)) P_LINE(x1, y1, x2, y2, 0, 7);
    for (int st = 1; st < top; ++st) {
      y1 = my(p.y[k][st]);
      y2 = my(p.y[k + 1][st]);
      if (frame.holds(x1, y1, x2, y2)) P_LINE(x1, y1, x2, y2, 2, 7);
    }
    // Each interior row gets a pen-0 line from its base up to the top-stratum level, but only when
    // the base lies within the frame's height.
    if (!last) {
      const float yb = my(p.yb[k + 1]);
      if (yb >= 5 && yb <= 153) {
        P_PEN(0);
        P_LINE(x2, yb, x2, my(p.y[k + 1][top]), 0, 7);
      }
    }
  }

  P_CLOSE();
  if (printer) GRAPHIC_OUT1("", "GRAPH", "");
}

}  // namespace

std::string graph_method_name(const std::string& formula) {
  if (formula == "F") return "基準水面法";
  if (formula == "Y") return "ヤンブー法";
  if (formula == "YM") return "Ｍ＆Ｐ／Janb";
  if (formula == "M") return "Ｍ＆Ｐ法";
  if (formula == "D") return "フィルダム法";
  return "";
}

SectionSteps section_steps(float r) {
  if (r > 1000) return {200, 100};
  if (r > 600) return {100, 50};
  if (r > 250) return {50, 20};
  if (r > 100) return {20, 10};
  return {10, 5};
}

float first_tick(float minimum, float step) { return std::floor(minimum / step) * step + step; }

// A zero, negative or non-finite range is ignored: x_range 0 with y_range 50 over 148 mm gives
// 2.96, and neither usable gives 1.
float fit_scale(float width_mm, float x_range, float height_mm, float y_range) {
  const bool x_ok = x_range > 0 && std::isfinite(x_range), y_ok = y_range > 0 && std::isfinite(y_range);
  if (x_ok && y_ok) return std::min(width_mm / x_range, height_mm / y_range);
  if (x_ok) return width_mm / x_range;
  if (y_ok) return height_mm / y_range;
  return 1;
}

void set_graph_cad_header(const std::string& folder, const std::string& file_name, const std::string& title,
                          const std::string& note) {
  const DateTime t = now();
  char date[16];
  // The date is written as two digits each of year, month and day. The globals stay set for later
  // sheets until the next call.
  std::snprintf(date, sizeof date, "%02d/%02d/%02d", t.year % 100, t.month % 100, t.day % 100);
  CadFolder = folder;
  CadTitle = title;
  CadDate = date;
  CadNote = note;
  CadAuthor = "Morvel";
  CadFileName = file_name;
}

std::string case_tag(int c) { return std::to_string(c); }

// Counts n characters from the start, stepping two bytes over a lead byte, and returns the rest.
// It gives "" when the text has n characters or fewer, or when a lead byte ends the text.
std::string drop_characters(const std::string& text, int n) {
  std::size_t i = 0;
  for (int k = 0; k < n && i < text.size(); ++k) i += lead_byte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  return i < text.size() ? text.substr(i) : "";
}

void show_graph_progress(const std::string& text) {
  Window& w = win();
  w.cls();
  w.color(3);
  w.print(text);
}

std::string drawing_name_refusal(const std::string& device, const std::string& name) {
  // The printer needs no file name, so only the drawing devices check it.
  if (device != "XDF" && device != "DXF") return "";
  const std::string why = name_refusal(name);
  return why.empty() ? "" : "モデル名を図面ファイル名に使えません（" + why + "）。";
}

std::string draw_sheet_refusal(const std::function<void()>& draw) {
  // Only KovError is caught: abandon_plot drops the partial plot and the reason comes back. Other
  // exceptions pass through.
  try {
    draw();
    return "";
  } catch (const KovError& e) {
    abandon_plot();
    return "グラフを出力できません（" + record_io::reason_of(e) + "）。";
  }
}

GraphBox GR_BOX(float x0, float y0, float x1, float y1) {
  // GR_BOX(-7, -5, 297, 190) gives a plot frame of 13..277 by 5..153. Over 155..190 it draws the
  // title box -7..55, split at 180, the conditions box 57..155 and the summary box 157..297.
  GraphBox b{x0 + 20, y0 + 10, x1 - 20, 153, 55, 155};
  P_BOX(x0, y0, x1, b.top, 0, 7);
  P_BOX(b.left, b.bottom, b.right, b.top, 0, 7);
  P_BOX(x0, b.top + 2, b.title_right, y1, 0, 7);
  P_LINE(b.title_right, y1 - 10, x0, y1 - 10, 0, 7);
  P_BOX(b.title_right + 2, b.top + 2, b.table_right, y1, 0, 7);
  P_BOX(b.table_right + 2, b.top + 2, x1, y1, 0, 7);
  return b;
}

// Header and section are read once, and a bad drawing name is refused before any sheet. Cases run
// up to the smaller of h.cases and kMaxCases, and the first refused sheet ends the run.
std::string FS_MAIN_GRAPH(const std::string& folder, const std::string& device_in, const CalcReport& report) {
  Window& w = win();
  w.cls();
  PP_CHANGEXY(0);
  w.color(3);
  w.print("グラフデータ取り込み中");
  const std::string device = device_in.empty() ? "PRINTER" : device_in;
  const GraphHeader h = GR_DATA1(folder);
  const GraphSection g = GR_DATA_XY(folder, 1, h.strata);
  if (std::string why = drawing_name_refusal(device, h.name); !why.empty()) return why;
  for (int c = 1; c <= h.cases && c <= kMaxCases; ++c) {
    const GraphCaseData d = GR_DATA_ALL(c, h.strata, h.formula, report);
    if (std::string why = draw_sheet_refusal([&] { draw_sheet(folder, device, h, g, d, c); }); !why.empty())
      return why;
  }
  return "";
}

}  // namespace kov
