// The section and C-tan(phi) sheet.
#include "workflow/graph_section_ctan.h"

#include <cmath>

#include "engine/calc_run.h"
#include "platform/file_numbers.h"
#include "platform/program_state.h"
#include "plot/plot.h"
#include "plot/print_procedures.h"
#include "workflow/graph_result_sheet.h"
#include "workflow/report_parse.h"

namespace kov {

namespace {

// The sizes of the sheet on its device.
struct SheetLayout {
  float L, R, B, T;       // section frame
  float v, u, g1, lift;   // title, name text and level label factors, label offset
  float DL, DR, DB, DT;   // diagram frame
  float g, e;             // diagram text and number factors
};

// The printer section frame is 185 by 100 mm (-10..175, 150..250) and the other is 180 by 100. The
// diagram frames span 20..135 and 20..130 in height.
SheetLayout layout_of(bool printer) {
  if (printer) return {-10, 175, 150, 250, 1.1f, 1, 1.5f, -2, -5, 160, 20, 135, 1.8f, 1.6f};
  return {-15, 165, 140, 240, 0.99f, 0.8f, 1, 0, -15, 160, 20, 130, 1.3f, 1};
}

void draw_diagram(const std::string& device, const SheetLayout& k, const GraphLines& summary, float alpha) {
  const bool printer = device == "PRINTER";
  const float h = 3.5f * k.g, w = 2.1f * k.g;
  P_PEN(1);
  const std::string& l1 = summary.at(1);
  const std::string& l2 = summary.at(2);
  const CtanIntercepts in =
      ctan_intercepts(column_value(l1, 4, 11), column_value(l1, 17, 25), column_value(l1, 33, 41),
                      column_value(l1, 49, 57), column_value(l2, 18, 25), column_value(l2, 34, 41), alpha);
  const CtanAxis ca = cohesion_axis(in.c0), ta = tan_phi_axis(in.t0);
  // Each axis spans its frame up to the table maximum. On the printer, t0 = 0.42 and c0 = 12 give
  // maxima 0.5 and 20, so 165/0.5 = 330 mm per unit of tan phi and 115/20 = 5.75 mm per unit of C.
  const float xs = (k.DR - k.DL) / ta.maximum, ys = (k.DT - k.DB) / ca.maximum;

  P_LINE(k.DL, k.DB, k.DR, k.DB, 0, 7);
  P_LINE(k.DL, k.DB, k.DL, k.DT, 0, 7);
  if (printer) {
    P_KANJI(k.DL - 4 * w, (k.DB + k.DT) / 2, h, w, 1, 7, "Ｃ");
    P_KANJI(k.DL - w - 2.1f, k.DT - 0.42f, h, w, 1, 7, ForceUnit + "/m2");
  } else {
    P_KANJI(k.DL - 8 * w, (k.DB + k.DT) / 2, h, w, 1, 7, "Ｃ");
    P_KANJI(k.DL - 8 * w, (k.DB + k.DT) / 2 - 3 * w, h, w, 1, 7, "(" + ForceUnit + "/m2)");
  }
  P_KANJI((k.DL + k.DR) / 2, k.DB - 2.5f * h, h, w, 1, 7, "tanφ");
  P_KANJI(k.DR - 70, k.DT - 20, 1.3f * h, 1.4f * w, 1, 7, "Ｃ～tanφ図");

  P_PEN(0);
  // The tick count is maximum/step rounded, plus one for zero: 0.5/0.05 gives 11 ticks, 0..0.5.
  // The rounding absorbs float error, 5000 caps the loop, and the zero tan tick carries no number.
  const int tan_ticks = std::min(5000, static_cast<int>(std::floor(ta.maximum / ta.step + 0.5f)) + 1);
  for (int i = 0; i < tan_ticks; ++i) {
    const float v = static_cast<float>(i) * ta.step;
    const float x = k.DL + v * xs;
    P_LINE(x, k.DB, x, k.DB + 2, 0, 7);
    if (i != 0) P_FNUM(x - 10.5f, k.DB - 4.55f * k.e, "####.##", 3.5f * k.e, 2.1f, 7, v);
  }
  // SI units, flagged Y or y, print C without a decimal.
  const bool si = SiFlag == "Y" || SiFlag == "y";
  const int c_ticks = std::min(5000, static_cast<int>(std::floor(ca.maximum / ca.step + 0.5f)) + 1);
  for (int i = 0; i < c_ticks; ++i) {
    const float v = static_cast<float>(i) * ca.step;
    const float y = k.DB + v * ys;
    P_LINE(k.DL, y, k.DL + 2, y, 0, 7);
    const char* picture = si ? "#######" : "#####.#";
    if (printer) {
      P_FNUM(k.DL - 14.7f, y - 3.36f, picture, 3.5f * k.e, 2.1f, 7, v);
    } else {
      P_FNUM(k.DL - 16.8f, y, picture, 3.5f * k.e, 2.1f, 7, v);
    }
  }
  // A line is drawn only from valid, non-negative intercepts; otherwise the axes stay and a notice
  // takes the line's place.
  if (!in.valid || in.c0 < 0 || in.t0 < 0) {
    P_KANJI(k.DR - 100, k.DT - 30, 1.3f * h, 1.4f * w, 1, 7, "デ－タが不適当でＣ～φは描けません");
  } else {
    P_PEN(1);
    // Joins (0, C0) on the C axis to (T0, 0) on the tan phi axis, in colour 4.
    P_LINE(k.DL, k.DB + in.c0 * ys, k.DL + in.t0 * xs, k.DB, 0, 4);
  }
}

// Draws the same section as the result sheet, in the layout from layout_of, with the diagram below
// it. PP_CHANGEXY is 1 while drawing and returns to 0 after P_CLOSE, before the printer replay.
void draw_sheet(const std::string& folder, const std::string& device, const GraphHeader& hd, const GraphSection& g,
                const GraphCaseData& d, int c, float alpha) {
  const bool printer = device == "PRINTER";
  const SheetLayout k = layout_of(printer);
  // Clamped here, so one index serves both the ground surface and the profile's top stratum.
  const int n = std::min(hd.strata, kGraphMaxStrata);
  PP_CHANGEXY(1);
  set_graph_cad_header(folder, hd.name + "_cadcf_" + case_tag(c), hd.comment, hd.comment);
  P_OPEN(device);
  P_INIT("A4");
  win().cls();
  P_PEN(1);
  P_BOX(k.L, k.B, k.R, k.T, 0, 7);
  // Above the section sit the title box L..L+70 split at T+55 and the conditions box L+72..R, both
  // over T+32..T+65, and a full-width summary box over T+2..T+30.
  P_BOX(k.L, k.T + 32, k.L + 70, k.T + 65, 0, 7);
  P_LINE(k.L, k.T + 55, k.L + 70, k.T + 55, 0, 7);
  P_BOX(k.L + 72, k.T + 32, k.R, k.T + 65, 0, 7);
  P_BOX(k.L, k.T + 2, k.R, k.T + 30, 0, 7);

  // Title box.
  const float tx = k.L + 3;
  P_KANJI(tx, k.T + 65 - 8 * k.v, 6 * k.v, 2.5f, 1, 7, "多層地盤安定解析／" + graph_method_name(hd.formula));
  P_KANJI(tx, k.T + 49, 5.4f * k.u, 2.4f, 1, 7, "ファイル名（" + hd.name + "）");
  P_KANJI(tx, k.T + 44, 5.4f * k.u, 2.4f, 1, 7, "タイトル名（" + hd.comment + "）");
  P_KANJI(tx, k.T + 39, 5.4f * k.u, 2.4f, 1, 7, "ケース（" + number_text(c) + "）");

  // Ticks of the section.
  P_PEN(0);
  const float s = fit_scale(k.R - k.L, hd.xmax - hd.xmin, k.T - k.B, hd.ymax - hd.ymin);
  auto mx = [&](float x) {
    float r;
    GR_HEN(s, hd.xmin, k.L, x, r);
    return r;
  };
  auto my = [&](float y) {
    float r;
    GR_HEN(s, hd.ymin, k.B, y, r);
    return r;
  };
  const SectionSteps step = section_steps(hd.xmax - hd.xmin);
  const float fy = first_tick(hd.ymin, step.y), fx = first_tick(hd.xmin, step.x);
  for (int i = 1; i <= 100; ++i) {
    const float v = fy + static_cast<float>(i - 1) * step.y;
    const float y = my(v);
    // Y ticks stop 5 mm below the frame top and x ticks at the right edge, each after at most 100.
    if (y > k.T - 5) break;
    P_LINE(k.L + 2, y, k.L, y, 0, 7);
    P_LINE(k.R - 2, y, k.R, y, 0, 7);
    if (printer) {
      P_FNUM(k.L - 12, y - 4, "######", 5.6f, 2.1f, 7, v);
    } else {
      P_FNUM(k.L - 12, y, "#####", 3.5f, 2.1f, 7, v);
    }
  }
  for (int i = 1; i <= 100; ++i) {
    const float v = fx + static_cast<float>(i - 1) * step.x;
    const float x = mx(v);
    if (x > k.R) break;
    P_LINE(x, k.B + 2, x, k.B, 0, 7);
    P_LINE(x, k.T - 2, x, k.T, 0, 7);
    P_FNUM(x - 8, k.B - 6, "######", printer ? 5.6f : 3.5f, 2.1f, 7, v);
  }

  // Conditions box.
  bool table = false;
  for (int i = 1; i <= d.header.count; ++i) {
    const std::string& line = d.header.at(i);
    const float x = printer ? k.L + 77 : k.L + 76;
    const float y = printer ? k.T + 65 - 2.88f * static_cast<float>(i) - 2.5f : k.T + 65 - 2.88f * static_cast<float>(i);
    // The 地層 line prints as it is and turns table mode on for good, since no row ends it. Rows
    // with digit 0 are skipped but keep their height slot, and the text after nine bytes is cut by
    // bytes, not characters.
    if (!table) {
      if (printer) {
        P_KANJI(x, y, 5, 3, 1, 7, line);
      } else {
        P_KANJI(x, y, 2.43f, 1.9f, 1, 7, line);
      }
      table = line.find("地層") != std::string::npos;
      continue;
    }
    const std::string digit = line.size() >= 6 ? line.substr(5, 1) : "";
    if (text_value(digit) == 0) continue;
    const std::string text = "   (" + digit + ")  " + (line.size() > 9 ? line.substr(9) : "");
    if (printer) {
      P_CHR(x, y, 5, 3, 1, 7, text);
    } else {
      P_CHR(x, y, 2.61f, device == "DXF" ? 1.1479f * 1.03f : 1.1479f, 1, 7, text);
    }
  }

  // Summary box.
  for (int i = 1; i <= d.summary.count; ++i) {
    const float y = k.T + 30 - 3.4f * static_cast<float>(i);
    if (printer) {
      P_CHR(k.L + 4, y - 2, 5, 3, 1, 7, d.summary.at(i));
    } else {
      P_CHR(k.L + 4, y, 2.6f, 1.4f, 1, 7, d.summary.at(i));
    }
  }

  // Water levels.
  const float hwl = static_cast<float>(text_value(hd.hwl)), lwl = static_cast<float>(text_value(hd.lwl));
  const float yh = my(hwl), yl = my(lwl);
  const float lh = 3.5f * k.g1, lw = 2.1f * k.g1;
  if (hwl > lwl) {
    if (yh > k.B) {
      P_LINE(k.L + 5, yh, k.L + 18, yh, 4, 7);
      P_CHR(k.L + 7, yh + 0.5f + k.lift, lh, lw, 1, 7, "HWL");
    }
    if (yl > k.B) {
      P_LINE(k.L + 5, yl, k.R - 5, yl, 4, 7);
      P_CHR(k.L + 7, yl + 0.5f + k.lift, lh, lw, 1, 7, "LWL");
    }
  } else if (yl > k.B) {
    P_LINE(k.L + 5, yl, k.R - 5, yl, 4, 7);
    P_CHR(k.L + 2, yl + 0.5f + k.lift, lh, lw, 1, 7, " WL");
  }

  // Ground surface, residual water table and the slip mass.
  const PlotFrame frame{k.L, k.R, k.B, k.T};
  // Maps both ends through mx and my and draws only when the frame test passes, so a segment
  // crossing the frame is dropped.
  auto segment = [&](float ax, float ay, float bx, float by, int type) {
    const float x1 = mx(ax), y1 = my(ay), x2 = mx(bx), y2 = my(by);
    if (frame.holds(x1, y1, x2, y2)) P_LINE(x1, y1, x2, y2, type, 7);
  };
  P_PEN(1);
  if (n >= 1)
    for (int i = 1; i < g.count[n]; ++i) segment(g.x[n][i], g.y[n][i], g.x[n][i + 1], g.y[n][i + 1], 0);
  // Same condition as the result sheet: LWL above ymin and below HWL, HWL below ymax, and mu
  // positive.
  if (hd.ymin < lwl && hwl < hd.ymax && lwl < hwl && text_value(hd.mu) > 0)
    for (int i = 1; i < g.wcount; ++i) segment(g.wx[i], g.wy[i], g.wx[i + 1], g.wy[i + 1], 1);
  const CaseProfile& p = d.profile;
  for (int i = 1; i < d.rows; ++i) {
    const bool last = i == d.rows - 1;
    segment(p.x[i], p.yw[i], p.x[i + 1], p.yw[i + 1], 1);
    if (last) P_CHR(mx(p.x[i + 1]) + 2, my(p.yw[i + 1]) - 1, 2.2f * k.g1, 1.7f * k.g1, 1, 7, "WL");
    // The last base segment ends on the top-stratum level. Interior rows get a vertical line when
    // their base lies within B..T.
    segment(p.x[i], p.yb[i], p.x[i + 1], last ? p.y[i + 1][n] : p.yb[i + 1], 0);
    for (int st = 1; st < n; ++st) segment(p.x[i], p.y[i][st], p.x[i + 1], p.y[i + 1][st], 2);
    if (!last) {
      const float yb = my(p.yb[i + 1]);
      if (yb >= k.B && yb <= k.T) P_LINE(mx(p.x[i + 1]), yb, mx(p.x[i + 1]), my(p.y[i + 1][n]), 0, 7);
    }
  }

  // The diagram.
  if (BackCalcTargetFs == 0) {
    P_LINE(160, 20, 160, 20, 0, 0);
  } else if (hd.formula == "F" || hd.formula == "D") {
    draw_diagram(device, k, d.summary, alpha);
  }

  P_CLOSE();
  PP_CHANGEXY(0);
  if (printer) GRAPHIC_OUT3("", "GRAPH", "");
}

}  // namespace

// The first row whose bound exceeds c0 sets the axis: 12 gives maximum 20 by 2, and 20 exactly
// gives 30 by 2. Values of 600 or more give 900 by 100.
CtanAxis cohesion_axis(float c0) {
  struct Row {
    float below, maximum, step;
  };
  static const Row rows[] = {{1, 1, 0.1f},     {2.5f, 2.5f, 0.2f}, {5, 5, 0.5f},    {10, 10, 1},
                             {20, 20, 2},      {30, 30, 2},        {50, 50, 5},     {100, 100, 10},
                             {200, 200, 20},   {400, 400, 50},     {600, 600, 50}};
  for (const Row& r : rows)
    if (c0 < r.below) return {r.maximum, r.step};
  return {900, 100};
}

// t0 = 0.42 gives 0.5 by 0.05, and 0.8 exactly gives 2 by 0.2. Values of 2 or more give 5 by 0.5.
CtanAxis tan_phi_axis(float t0) {
  struct Row {
    float below, maximum, step;
  };
  static const Row rows[] = {{0.1f, 0.1f, 0.01f}, {0.3f, 0.3f, 0.02f}, {0.5f, 0.5f, 0.05f},
                             {0.8f, 0.8f, 0.1f},  {2, 2, 0.2f}};
  for (const Row& r : rows)
    if (t0 < r.below) return {r.maximum, r.step};
  return {5, 0.5f};
}

// The line is C x L + tan(phi) x (N - Ne - U) = T + Te, with the right side divided by alpha when
// alpha is not 0. C0 is its C at tan phi 0 and T0 its tan phi at C 0. For T 30, Te 0, L 10, N 100,
// Ne 0, U 40 these give C0 = 3 and T0 = 0.5, and alpha 1.2 makes them 2.5 and about 0.417.
CtanIntercepts ctan_intercepts(float L, float T, float N, float U, float Te, float Ne, float alpha) {
  CtanIntercepts r;
  const float s = T + Te;
  const float normal = N - Ne - U;
  if (L == 0 || normal == 0) return r;  // no line can be drawn
  r.valid = true;
  if (alpha != 0) {
    r.c0 = s / L / alpha;
    r.t0 = s / normal / alpha;
  } else {
    r.c0 = s / L;
    r.t0 = s / normal;
  }
  return r;
}

// Header and section are read once, and the name check precedes every sheet. Each case takes alpha
// from value 4 of its result, and the first refused sheet ends the run.
std::string FS_MAIN_GRAPH2(const std::string& folder, const std::string& device_in, const CalcReport& report) {
  show_graph_progress("グラフデータ取り込み中");
  const std::string device = device_in.empty() ? "PRINTER" : device_in;
  const GraphHeader h = GR_DATA1(folder);
  const GraphSection g = GR_DATA_XY(folder, 1, h.strata);
  if (std::string why = drawing_name_refusal(device, h.name); !why.empty()) return why;
  for (int c = 1; c <= h.cases && c <= kMaxCases; ++c) {
    const float alpha = report.CaseResults[c].value(4);
    const GraphCaseData d = GR_DATA_ALL(c, h.strata, h.formula, report);
    show_graph_progress("グラフ出力中！！ << " + h.name + " >>");
    if (std::string why = draw_sheet_refusal([&] { draw_sheet(folder, device, h, g, d, c, alpha); }); !why.empty())
      return why;
  }
  return "";
}

}  // namespace kov
