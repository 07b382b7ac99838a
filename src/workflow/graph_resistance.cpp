// The effective-resistance sheet.
#include "workflow/graph_resistance.h"

#include <cmath>

#include "platform/file_numbers.h"
#include "platform/window.h"
#include "plot/plot.h"
#include "plot/print_procedures.h"
#include "screen/key_names.h"
#include "workflow/graph_result_sheet.h"

namespace kov {

namespace {

// Text sizes by device: k = 2 and o = 3 on the printer, else 1 and 0.
struct TextScale {
  // k multiplies text heights and widths, and o is subtracted from text positions.
  float k, o;
};
TextScale text_scale(const std::string& device) { return device == "PRINTER" ? TextScale{2, 3} : TextScale{1, 0}; }

// Scales by up for non-negative values and by down for negatives. For example, with 0.85 and 1.1,
// 10 becomes 8.5 and -10 becomes -11, so both move down.
float widen_min(float v, float up, float down) { return v >= 0 ? v * up : v * down; }

// A range without extent (or an empty one) is opened around its middle.
void open_range(float& lo, float& hi) {
  // An inverted range, such as the sentinels left when no row was read, becomes 0..1. A zero-width
  // range opens by 10% of |lo|, at least 1, on each side: 50..50 becomes 45..55, and 0..0 becomes
  // -1..1.
  if (hi > lo) return;
  if (lo > hi) {  // nothing was found
    lo = 0;
    hi = 1;
    return;
  }
  const float half = std::max(std::fabs(lo) * 0.1f, 1.0f);
  lo -= half;
  hi += half;
}

// Ticks of a panel along x (the values under the frame) and y (left of it).
void panel_ticks(const PanelFrame& f, const PanelRange& r, float sx, float sy, float x_step, float y_step,
                 const TextScale& t) {
  const float fy = first_tick(r.min_y, y_step), fx = first_tick(r.min_x, x_step);
  // At most 200 ticks per axis. Each loop stops at the first tick past the top or right edge.
  for (int i = 1; i <= 200; ++i) {
    const float v = fy + static_cast<float>(i - 1) * y_step;
    const float y = (v - r.min_y) * sy + f.B;
    if (y > f.T) break;
    P_LINE(f.L + 2, y, f.L, y, 0, 7);
    P_LINE(f.R - 2, y, f.R, y, 0, 7);
    P_FNUM(f.L - 11, y - 1.2f * t.o, "#####", 3 * t.k, 2 * t.k, 7, v);
  }
  for (int i = 1; i <= 200; ++i) {
    const float v = fx + static_cast<float>(i - 1) * x_step;
    const float x = (v - r.min_x) * sx + f.L;
    if (x > f.R) break;
    P_LINE(x, f.B + 2, x, f.B, 0, 7);
    P_LINE(x, f.T - 2, x, f.T, 0, 7);
    P_FNUM(x - 8, f.B - 4.5f - 0.8f * t.o, "######", 3 * t.k, 1.6f * t.k, 7, v);
  }
}

}  // namespace

float panel_step(float range, bool x_rule) {
  // A non-positive, NaN or infinite range gives step 1. Otherwise the fraction of log10(range)
  // picks 1, 2, 5 or 10, times ten to one below the range's order. Range 350 gives log 2.544, so 5
  // × 10 = 50 on both rules. Range 120 gives fraction 0.079, so 10 on x and 20 on y.
  if (!(range > 0) || !std::isfinite(range)) return 1;
  const float l = static_cast<float>(std::log(range) / 2.302585);
  const float whole = std::floor(l);
  const float e = whole - 1;
  const float f = l - whole;
  float m;
  if (x_rule) {
    m = f < 0.2f ? 1 : f < 0.3f ? 2 : f < 0.7f ? 5 : 10;
  } else {
    m = f < 0.4f ? 2 : f < 0.7f ? 5 : 10;
  }
  return m * static_cast<float>(std::pow(10.0, e));
}

PanelRange widened_ranges(const CaseProfile& p, const CaseRuProfile& ru, int rows, int strata, PanelRange& ru_range) {
  // With no rows, every range stays inverted after widening, and open_range turns each into 0..1.
  float min_x = 1e7f, max_x = -1e7f, min_ru = 1e7f, max_ru = -1e7f, min_yb = 1e7f, max_g = -1e7f;
  const int n = std::min(strata, kGraphMaxStrata);
  for (int k = 1; k <= rows; ++k) {
    min_x = std::min(min_x, p.x[k]);
    max_x = std::max(max_x, p.x[k]);
    // A row without a ru value counts as 0.
    const float r = k < static_cast<int>(ru.ru.size()) ? ru.ru[k] : 0.0f;
    min_ru = std::min(min_ru, r);
    max_ru = std::max(max_ru, r);
    min_yb = std::min(min_yb, p.yb[k]);
    // The ground comes from the last drawn stratum, with n capped at kGraphMaxStrata.
    max_g = std::max(max_g, p.y[k][n]);
  }
  // x is widened by a tenth of its value, so 20..80 becomes 18..88. Negative limits are scaled by
  // 1.1 and 0.95 instead.
  min_x = min_x >= 0 ? min_x - min_x / 10 : min_x * 1.1f;
  max_x = max_x >= 0 ? max_x + max_x / 10 : max_x * 0.95f;
  min_yb = widen_min(min_yb, 0.85f, 1.1f);
  max_g = widen_min(max_g, 1.05f, 0.95f);
  min_ru = widen_min(min_ru, 0.9f, 1.1f);
  max_ru = widen_min(max_ru, 1.3f, 0.9f);
  open_range(min_x, max_x);
  open_range(min_yb, max_g);
  open_range(min_ru, max_ru);
  // The ru panel shares the section's x range. Only its y range is the ru range.
  ru_range = {min_x, max_x, min_ru, max_ru};
  return {min_x, max_x, min_yb, max_g};
}

float SL_GRAPH(const std::string& device, const std::string& title, const PanelFrame& f, PanelRange& r, float hwl,
               float lwl, int strata, int rows, const CaseProfile& p) {
  const TextScale t = text_scale(device);
  P_PEN(2);
  P_BOX(f.L, f.B, f.R, f.T, 0, 6);
  P_PEN(1);
  const float s = fit_scale(f.R - f.L, r.max_x - r.min_x, f.T - f.B, r.max_y - r.min_y);
  const float x_step = panel_step(r.max_x - r.min_x, true), y_step = panel_step(r.max_y - r.min_y, false);
  // With one scale s on both axes, shift moves the x range so its middle lands at the frame's
  // middle. r is changed for the caller, which copies the new x limits to the ru panel.
  const float shift = r.min_x + (f.R - f.L) / (2 * s) - (r.min_x + r.max_x) / 2;
  r.min_x -= shift;
  r.max_x -= shift;
  auto mx = [&](float x) { return (x - r.min_x) * s + f.L; };
  auto my = [&](float y) { return (y - r.min_y) * s + f.B; };

  panel_ticks(f, r, s, s, x_step, y_step, t);
  P_CHR(f.L + 90, f.B - 12 - t.o, 6 * t.k, 3.5f * t.k, 1, 7, "X");
  P_CHR(f.L - 16, f.B + (f.T - f.B) / 2 - t.o, 6 * t.k, 3.5f * t.k, 1, 7, "Y");
  P_KANJI(f.L + 30 - 7 * t.o, f.B - 20 - t.o, 4.8f * t.k, 2.8f * t.k, 1, 7, "Fig．  " + title);
  P_KANJI(f.R - 45, f.T - 12 - t.o, 5.4f * t.k, 3.5f * t.k, 1, 7, "断面図");

  const float yh = my(hwl), yl = my(lwl);
  // When HWL is above LWL, HWL gets a short mark and LWL a full-width line. Otherwise one
  // full-width line at lwl is labelled WL. A level is drawn only when its y is above the frame
  // bottom.
  if (hwl > lwl) {
    if (yh > f.B) {
      P_LINE(f.L + 5, yh, f.L + 18, yh, 4, 7);
      P_CHR(f.L + 7, yh + 0.5f - t.o, 3 * t.k, 2 * t.k, 1, 7, "HWL");
    }
    if (yl > f.B) {
      P_LINE(f.L + 5, yl, f.R - 5, yl, 4, 7);
      P_CHR(f.L + 7, yl + 0.5f - t.o, 3 * t.k, 2 * t.k, 1, 7, "LWL");
    }
  } else if (yl > f.B) {
    P_LINE(f.L + 5, yl, f.R - 5, yl, 4, 7);
    P_CHR(f.L + 2, yl + 0.5f - t.o, 3 * t.k, 2 * t.k, 1, 7, " WL");
  }

  const PlotFrame frame{f.L, f.R, f.B, f.T};
  const int n = std::min(strata, kGraphMaxStrata);
  for (int k = 1; k < rows; ++k) {
    const bool last = k == rows - 1;
    const float x1 = mx(p.x[k]), x2 = mx(p.x[k + 1]);
    auto segment = [&](float ya, float yb, int type) {
      const float y1 = my(ya), y2 = my(yb);
      if (frame.holds(x1, y1, x2, y2)) P_LINE(x1, y1, x2, y2, type, 7);
    };
    segment(p.yw[k], p.yw[k + 1], 1);
    if (last) P_CHR(x2 + 4, my(p.yw[k + 1]) - t.o, 3 * t.k, 2 * t.k, 1, 7, "WL");
    // At the final row, the bottom line runs up to the last stratum's ground, closing the outline.
    // At inner rows, a vertical line joins yb to the ground.
    segment(p.yb[k], last ? p.y[k + 1][n] : p.yb[k + 1], 0);
    // The last stratum is drawn solid (type 0), the others as type 2.
    for (int st = 1; st <= n; ++st) segment(p.y[k][st], p.y[k + 1][st], st == n ? 0 : 2);
    if (!last) {
      const float yb = my(p.yb[k + 1]);
      if (yb >= f.B && yb <= f.T) P_LINE(x2, yb, x2, my(p.y[k + 1][n]), 0, 7);
    }
  }
  // The scale is returned so the ru panel can use the section's x scale.
  return s;
}

void SL_GRAPHRU(const std::string& device, const PanelFrame& f, const PanelRange& r, float section_sx,
                float section_sy, int mode, int rows, const CaseRuProfile& ru, float fs, float pr, float pfs) {
  const TextScale t = text_scale(device);
  P_PEN(2);
  P_BOX(f.L, f.B, f.R, f.T, 0, 6);
  P_PEN(1);
  // Each axis first fills the frame. Mode 1 uses the smaller scale for both, modes 2 and 4 take
  // the section's x scale, and mode 3 takes its y scale. Other modes keep both fitted.
  float sx = (f.R - f.L) / (r.max_x - r.min_x), sy = (f.T - f.B) / (r.max_y - r.min_y);
  if (mode == 1) {
    sx = sy = std::min(sx, sy);
  } else if (mode == 2 || mode == 4) {
    sx = section_sx;
  } else if (mode == 3) {
    sy = section_sy;
  }
  const float x_step = panel_step(r.max_x - r.min_x, true), y_step = panel_step(r.max_y - r.min_y, false);

  const float x = f.L + 10;
  P_CHR(x, f.T - 8 - t.o, 3.9f * t.k, 2 * t.k, 1, 7, "Fs=");
  P_FNUM(f.L + 20, f.T - 8 - t.o, "###.###", 3.9f * t.k, 2 * t.k, 7, fs);
  P_CHR(x, f.T - 13 - t.o, 3.9f * t.k, 2 * t.k, 1, 7, "PFs=");
  P_FNUM(f.L + 20, f.T - 13 - t.o, "###.###", 3.9f * t.k, 2 * t.k, 7, pfs);
  P_CHR(x, f.T - 18 - t.o, 3.9f * t.k, 2 * t.k, 1, 7, "Pr=");
  P_FNUM(f.L + 14.5f, f.T - 18 - t.o, "#######.##", 3.9f * t.k, 2 * t.k, 7, pr);

  // The Pr and 0.7 × Pr lines are drawn only strictly inside the frame.
  const float refs[] = {pr, 0.7f * pr};
  const char* labels[] = {"Pr", "0.7× Pr"};
  for (int i = 0; i < 2; ++i) {
    const float y = (refs[i] - r.min_y) * sy + f.B;
    if (f.B < y && y < f.T) {
      P_LINE(f.L + 5, y, f.R - 10, y, 4, 7);
      P_CHR((f.L + f.R) / 2, y + 0.5f - t.o, 3 * t.k, 2 * t.k, 1, 7, labels[i]);
    }
  }
  P_KANJI(f.R - 45, f.T - 12 - t.o, 5.4f * t.k, 3.5f * t.k, 1, 7, "有効抵抗力図");
  P_CHR(f.L + 90, f.B - 12 - t.o, 6 * t.k, 3.5f * t.k, 1, 7, "X");
  P_CHR(f.L - 16, f.B + (f.T - f.B) / 2 - t.o, 6 * t.k, 3.5f * t.k, 1, 7, "Ru");

  panel_ticks(f, r, sx, sy, x_step, y_step, t);
  // Stops at rows-1 or at the end of the ru vector, whichever comes first.
  for (int k = 1; k < rows && k + 1 < static_cast<int>(ru.ru.size()); ++k) {
    const float x1 = (ru.x[k] - r.min_x) * sx + f.L, x2 = (ru.x[k + 1] - r.min_x) * sx + f.L;
    const float y1 = (ru.ru[k] - r.min_y) * sy + f.B, y2 = (ru.ru[k + 1] - r.min_y) * sy + f.B;
    P_LINE(x1, y1, x2, y2, 0, 7);
  }
}

void SLICE_GRAPH(const SliceSheet& sh) {
  Window& w = win();
  w.color(6);
  w.cls();
  w.print("CALC/////QELT");
  set_graph_cad_header(sh.folder, sh.name + "_D2_" + case_tag(sh.case_number), sh.comment, "TEMP");
  const std::string title = " 有効抵抗力解析断面図（" + sh.comment + "）";
  show_graph_progress("グラフ出力中！！ << " + sh.name + " >>");

  PanelRange ru_range;
  PanelRange section = widened_ranges(*sh.profile, *sh.ru, sh.rows, sh.strata, ru_range);
  // Set before the device opens, and reset after the key wait, before P_CLOSE.
  PP_CHANGEXY(1);
  P_OPEN(sh.device);
  P_INIT("A4");
  w.cls();
  // The section panel fills y 25..170, with the ru panel above it at 190..295, both over x
  // -15..160.
  const float s = SL_GRAPH(sh.device, title, {-15, 160, 25, 170}, section, sh.hwl, sh.lwl, sh.strata, sh.rows,
                           *sh.profile);
  // The ru panel takes the x limits SL_GRAPH centred, and mode 2 with scale s, so x positions line
  // up between the two panels.
  ru_range.min_x = section.min_x;
  ru_range.max_x = section.max_x;
  SL_GRAPHRU(sh.device, {-15, 160, 190, 295}, ru_range, s, s, 2, sh.rows, *sh.ru, sh.fs, sh.pr, sh.pfs);
  INKEYQ();
  PP_CHANGEXY(0);
  P_CLOSE();
}

std::string FS_MAIN_GRAPH3(const std::string& folder, const std::string& device_in, const CalcReport& report) {
  win().cls();
  // An empty target means the printer.
  const std::string device = device_in.empty() ? "PRINTER" : device_in;
  const GraphHeader h = GR_DATA1(folder);
  // A refused drawing name ends the call before any case is drawn.
  if (std::string why = drawing_name_refusal(device, h.name); !why.empty()) return why;
  // One sheet per case, up to kMaxCases. The first refused drawing stops the remaining cases and
  // its reason is returned.
  for (int c = 1; c <= h.cases && c <= kMaxCases; ++c) {
    const CaseResult& res = report.CaseResults[c];
    const GraphCaseData d = GR_DATA_ALL(c, h.strata, h.formula, report);
    SliceSheet sh;
    sh.folder = folder;
    sh.name = h.name;
    sh.comment = h.comment;
    sh.device = device;
    sh.strata = h.strata;
    sh.case_number = c;
    // sh points into d, which lives only for this iteration, long enough for the draw below.
    sh.profile = &d.profile;
    sh.ru = &d.ru;
    sh.rows = d.rows;
    // Values 1, 2 and 3 of the case result become Fs, Pr and PFs.
    sh.fs = res.value(1);
    sh.pr = res.value(2);
    sh.pfs = res.value(3);
    sh.hwl = static_cast<float>(text_value(h.hwl));
    sh.lwl = static_cast<float>(text_value(h.lwl));
    const std::string why = draw_sheet_refusal([&] {
      SLICE_GRAPH(sh);
      // Only the printer gets the extra graphic output step.
      if (device == "PRINTER") GRAPHIC_OUT2("", "GRAPH", "");
    });
    if (!why.empty()) return why;
  }
  return "";
}

}  // namespace kov
