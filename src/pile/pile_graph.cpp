// The result sheet of the pile position mode.
#include "pile/pile_graph.h"

#include <algorithm>
#include <cmath>

#include "engine/slip_shapes.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "plot/plot.h"
#include "plot/print_procedures.h"
#include "screen/number_text.h"
#include "screen/string_helpers.h"
#include "workflow/graph_result_sheet.h"
#include "workflow/report_parse.h"

namespace kov {

namespace {

float single(double v) { return static_cast<float>(v); }

// These are the paper x limits that every panel and both scales share. Ticks and segments outside
// them are dropped.
constexpr float kLeft = -5, kRight = 170;
constexpr float kTextFactor = 1.1f;
constexpr float kTitleHeight = 6 * kTextFactor, kTitleWidth = 2.5f;
constexpr float kLabelHeight = 5, kLabelWidth = 2.5f;
constexpr float kNumberHeight = 3.5f * 1.6f, kNumberWidth = 2.1f;
constexpr float kMarkSize = 0.4f * 2.1f, kWaterMarkSize = 0.8f * 2.1f;
constexpr float kTick = 1.5f;
constexpr int kMaxTicks = 100;
constexpr int kWaterMark = 17;

// holds is inclusive on all four edges and tests x against the shared kLeft..kRight.
struct Panel {
  float bottom, top;
  bool holds(float x, float y) const { return kLeft <= x && x <= kRight && bottom <= y && y <= top; }
};
// The panels are stacked from the bottom of the paper: Ru 3–73, Fs 75–145, judgement band 147–179
// and section 183–293.
constexpr Panel kRuPanel{3, 73}, kFsPanel{75, 145}, kBandPanel{147, 179}, kSectionPanel{183, 293};

// The x scale the four panels share.
struct Sheet {
  // s is paper units per model unit. px puts xmin at kLeft, and py puts ymin at the section
  // panel's bottom; only the section panel uses model heights.
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0, s = 1;
  float px(float x) const {
    float out;
    GR_HEN(s, xmin, kLeft, x, out);
    return out;
  }
  float py(float y) const {
    float out;
    GR_HEN(s, ymin, kSectionPanel.bottom, y, out);
    return out;
  }
};

// Japanese texts, and the short alphanumeric labels in the stroke font.
void text(float x, float y, float height, float width, const std::string& t) { P_KANJI(x, y, height, width, 1, 7, t); }
void label(float x, float y, float height, float pitch, const std::string& t) { P_CHR(x, y, height, pitch, 1, 7, t); }

void frame(const Panel& p, const std::string& title) {
  P_PEN(1);
  P_BOX(kRight, p.bottom, kLeft, p.top, 0, 7);
  text(kLeft + 5, p.top - 8 * kTextFactor, kTitleHeight, kTitleWidth, title);
}

// Ticks at the bottom and top edges of a panel; with values under the bottom edge.
void x_ticks(const Sheet& sh, float major, const Panel& p, bool values) {
  P_PEN(0);
  const float first = first_tick(sh.xmin, major);
  // The loop stops at the first tick past kRight, or after kMaxTicks ticks.
  for (int k = 0; k < kMaxTicks; ++k) {
    const float x = single(first + double(k) * major);
    const float px = sh.px(x);
    if (px > kRight) break;
    P_LINE(px, p.bottom, px, p.bottom + kTick, 0, 7);
    P_LINE(px, p.top, px, p.top - kTick, 0, 7);
    if (values) P_FNUM(px - 8, p.bottom - 6, "######", kNumberHeight, kNumberWidth, 7, x);
  }
}

// A tick at both sides of a panel at paper height y, with its value at the left.
void y_tick(float y, const std::string& picture, float value_x, float value) {
  P_LINE(kLeft, y, kLeft + kTick, y, 0, 7);
  P_LINE(kRight, y, kRight - kTick, y, 0, 7);
  P_FNUM(value_x, y - 4, picture, kNumberHeight, kNumberWidth, 7, value);
}

void ru_panel(const Sheet& sh, float major, const PileGraphInput& in) {
  const PileBoundaries& b = *in.boundaries;
  const int n = b.n;
  frame(kRuPanel, "有効抵抗力図（Ｒｕ）");
  label(kLeft - 12, 36, 6, 2.5f, "Ru");
  x_ticks(sh, major, kRuPanel, false);
  x_ticks(sh, major, kRuPanel, true);

  // Ru is ranged over boundaries 1..n, with boundary 1 seeding both ends.
  float lo = 0, hi = 0;
  for (int i = 1; i <= n; ++i) {
    lo = i == 1 ? b.ru[i] : std::min(lo, b.ru[i]);
    hi = i == 1 ? b.ru[i] : std::max(hi, b.ru[i]);
  }
  float d = single(double(hi) - lo);
  // The negated test also catches NaN. For example, lo = hi = 20 gives d = 40 and a range of
  // 0..40, while lo = hi = 0 gives −0.5..0.5.
  if (!(d > 0)) {
    // One value (or none): a range around it, so the scale stays finite.
    d = std::max(1.0f, single(std::fabs(double(lo)) * 2));
    lo = single(lo - d / 2.0), hi = single(hi + d / 2.0);
    d = single(double(hi) - lo);
  }
  // There is a 10% margin at each end, and the range is mapped onto 70 paper units above y = 3.
  // For example, rumin = 0 and rumax = 140 give scale 0.5, so Ru 40 sits at y 23.
  const float rumin = single(lo - d / 10.0), rumax = single(hi + d / 10.0);
  const float r = single(double(rumax) - rumin);
  const float scale = single(70.0 / r);
  auto y_of = [&](float ru) { return single(double(single(double(scale) * single(double(ru) - rumin))) + 3); };

  if (in.pr > 0) {
    P_PEN(1);
    const float pr07 = single(0.7f * double(in.pr));
    const std::string pr_label = "Pr=" + trim_blanks(format_picture("############.##", in.pr)) + ForceUnit;
    const std::string pr07_label = "0.7･Pr=" + trim_blanks(format_picture("############.##", pr07)) + ForceUnit;
    const float y = y_of(in.pr), y07 = y_of(pr07);
    if (3 < y && y < 70) {
      P_LINE(kLeft + 10, y, kRight - 5, y, 0, 7);
      label(kRight - 30, y - 2.1f, kLabelHeight, kLabelWidth, pr_label);
    }
    if (3 < y07 && y07 < 73) {
      P_LINE(kLeft + 10, y07, kRight - 5, y07, 0, 7);
      label(kRight - 30, y07 - 2.1f, kLabelHeight, kLabelWidth, pr07_label);
    } else {
      label(kLeft + 5, 73 - 12 * kTextFactor, kLabelHeight, kLabelWidth, pr_label);
      label(kLeft + 5, 73 - 16 * kTextFactor, kLabelHeight, kLabelWidth, pr07_label);
    }
  }

  P_PEN(0);
  const float step = ru_axis_step(r);
  const float first = first_tick(rumin, step);
  for (int k = 0; k < 1000; ++k) {
    const float v = single(first + double(k) * step);
    const float y = y_of(v);
    // Value ticks stop 2 units below the panel top at 73.
    if (y > 73 - 2) break;
    y_tick(y, "######", kLeft - 11, v);
  }

  P_PEN(0);
  // Segments run from boundary 1 up to boundary n − 2, and each is drawn only when both ends lie
  // inside the panel.
  for (int i = 1; i <= n - 3; ++i) {
    const float x1 = sh.px(b.x[i]), y1 = y_of(b.ru[i]), x2 = sh.px(b.x[i + 1]), y2 = y_of(b.ru[i + 1]);
    if (kRuPanel.holds(x1, y1) && kRuPanel.holds(x2, y2)) P_LINE(x1, y1, x2, y2, 0, 4);
  }
  P_PEN(1);
  // Every third boundary from 1 gets a mark, and the marks are not clipped.
  for (int i = 1; i <= n - 1; i += 3) P_MARK(sh.px(b.x[i]), y_of(b.ru[i]), kMarkSize, 3, 6);
}

// Fs 0.6 maps to the panel bottom (75), at 35 units per 1.0 of Fs, so 2.6 reaches the top (145).
// For example, Fs 1.2 maps to y 96.
float fs_y(float fs) { return single(35 * (double(fs) - 0.6) + 75); }

void fs_curve(const Sheet& sh, const PileBoundaries& b, const std::vector<float>& fs, int mark, bool above_min) {
  const int n = b.n;
  P_PEN(0);
  for (int i = 1; i <= n - 2; ++i) {
    // Values are capped at 2.6 so the curve stays under the panel top; they are not raised at 0.6.
    const float v1 = std::min(fs[i], 2.6f), v2 = std::min(fs[i + 1], 2.6f);
    P_LINE(sh.px(b.x[i]), fs_y(v1), sh.px(b.x[i + 1]), fs_y(v2), 0, 4);
  }
  P_PEN(1);
  for (int i = 1; i <= n - 1; i += 3) {
    const float v = fs[i];
    // A mark needs Fs below 2.6. With above_min set, it also needs Fs above 0.6.
    if ((!above_min || 0.6f < v) && v < 2.6f) P_MARK(sh.px(b.x[i]), fs_y(v), kMarkSize, mark, 6);
  }
}

void fs_panel(const Sheet& sh, float major, const PileGraphInput& in) {
  const PileBoundaries& b = *in.boundaries;
  frame(kFsPanel, "安全率（Ｆｓ）の推移図");
  label(kLeft - 12, 108, 6, 2.5f, "Fs");
  x_ticks(sh, major, kFsPanel, false);
  P_PEN(0);
  // Ticks run 0.8, 1.0 and so on. 2.6 maps to 145, which is past 144, so 2.4 is the last tick.
  for (int k = 1; k < 100; ++k) {
    const float v = single(0.6 + 0.2 * k);
    const float y = fs_y(v);
    if (y > 144) break;
    y_tick(y, "##.##", kLeft - 9, v);
  }
  const float yp = fs_y(in.pfs);
  // The PFs line is drawn only when it lies strictly inside the panel.
  if (75 < yp && yp < 145) {
    P_PEN(1);
    P_LINE(kLeft + 10, yp, kRight - 10, yp, 0, 7);
    label(kRight - 30, yp - 2.1f, kLabelHeight, kLabelWidth,
          "PFs=" + trim_blanks(format_picture("############.###", in.pfs)));
  }
  fs_curve(sh, b, b.fs1, 4, true);
  text(kRight - 40, 145 - 8 * kTextFactor, kLabelHeight, kLabelWidth, "杭谷側すべり（★）");
  fs_curve(sh, b, b.fs2, 2, false);
  text(kRight - 40, 145 - 14 * kTextFactor, kLabelHeight, kLabelWidth, "杭山側土塊の跳上すべり（△）");
}

// This is true for SEMIGOOD with SEMIGOOD, or GOOD with SEMIGOOD in either order, but false for
// GOOD with GOOD.
bool either_pair(const std::string& a, const std::string& b) {
  return (a == "SEMIGOOD" && b == "SEMIGOOD") || (a == "GOOD" && b == "SEMIGOOD") || (a == "SEMIGOOD" && b == "GOOD");
}

void band_panel(const Sheet& sh, const PileGraphInput& in) {
  const PileBoundaries& b = *in.boundaries;
  const int n = b.n;
  frame(kBandPanel, "杭位置判定");
  static const char* const kLabels[6] = {"杭推奨領域",         "杭前面期待不可能",     "杭不可能（跳ね上げ有）",
                                         "せん断くさび杭領域", "バネ低減くさび杭領域", "抑え杭領域"};
  // The rows run 169 down to 149 in steps of 4, in the order of kLabels.
  const float rows[6] = {147 + 22, 147 + 18, 147 + 14, 147 + 10, 147 + 6, 147 + 2};
  const float x1 = sh.px(b.x[1]), xn = sh.px(b.x[n]);
  P_PEN(0);
  for (int k = 0; k < 6; ++k) {
    // A type-1 line of colour 3 spans boundary 1 to n on each row, and its label goes just right
    // of the last boundary.
    P_LINE(x1, rows[k], xn, rows[k], 1, 3);
    text(xn + 2, rows[k] - 1.5f, 5 * 0.7f, 2.5f, kLabels[k]);
  }
  P_PEN(2);
  for (int i = 1; i <= n - 1; ++i) {
    // Each section between boundaries i and i + 1 lights the rows that the words at both its ends
    // select.
    const std::array<bool, 6> on = band_rows(b.ru_word[i], b.ru_word[i + 1], b.fs_word[i], b.fs_word[i + 1]);
    const float xa = sh.px(b.x[i]), xb = sh.px(b.x[i + 1]);
    for (int k = 0; k < 6; ++k)
      if (on[k]) P_LINE(xa, rows[k], xb, rows[k], 0, 7);
  }
}

// Point to point up to the terminator, each segment only inside the section panel.
void section_line(const Sheet& sh, const std::vector<Pt>& pts, int line_type, int colour) {
  // The points are joined in pairs, so fewer than two points draw nothing.
  for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
    const float x1 = sh.px(pts[k].x), y1 = sh.py(pts[k].y), x2 = sh.px(pts[k + 1].x), y2 = sh.py(pts[k + 1].y);
    if (kSectionPanel.holds(x1, y1) && kSectionPanel.holds(x2, y2)) P_LINE(x1, y1, x2, y2, line_type, colour);
  }
}

void water_level(float y, float right, const std::string& name) {
  P_LINE(kLeft + 10, y, right, y, 0, 3);
  P_MARK(kLeft + 11, y, kWaterMarkSize, kWaterMark, 3);
  label(kLeft + 13, y - 2.1f, kLabelHeight, kLabelWidth, name);
}

void section_panel(const Sheet& sh, const SectionSteps& steps, const GraphHeader& h, const std::vector<Pt>& slip,
                   const PileGraphInput& in) {
  const Panel& p = kSectionPanel;
  P_PEN(1);
  P_BOX(kRight, p.bottom, kLeft, p.top, 0, 7);
  x_ticks(sh, steps.x, p, true);
  P_PEN(0);
  const float first = first_tick(sh.ymin, steps.y);
  for (int k = 0; k < 1000; ++k) {
    const float v = single(first + double(k) * steps.y);
    const float y = sh.py(v);
    if (y > p.top - 5) break;
    y_tick(y, "######", kLeft - 11, v);
  }
  const std::string title = std::string("検討断面図（") + (in.method == "D" ? "フィルダム法" : "基準水面法") + "）";
  text(kLeft + 5, p.top - 8 * kTextFactor, kTitleHeight, kTitleWidth, title);
  text(kLeft + 5, p.top - 12 * kTextFactor, kTitleHeight, kTitleWidth, "ファイル名【" + h.name + "】");
  text(kLeft + 5, p.top - 16 * kTextFactor, kTitleHeight, kTitleWidth, "コメント　【" + h.comment + "】");

  P_PEN(1);
  // At most kMaxStrata strata are drawn. The last one is solid in colour 7, and the others are
  // type 1 in colour 6.
  for (int s = 1; s <= in.strata && s <= kMaxStrata; ++s) {
    const bool top = s == in.strata;
    section_line(sh, in.lines[s].points(), top ? 0 : 1, top ? 7 : 6);
  }
  section_line(sh, slip, 0, 4);
  P_PEN(0);
  const std::vector<Pt> water = in.water.points();
  section_line(sh, water, 1, 3);
  if (water.size() >= 2) {
    const float wx = sh.px(water.back().x), wy = sh.py(water.back().y);
    if (p.holds(wx, wy)) P_MARK(wx, wy, kWaterMarkSize, kWaterMark, 3);
  }

  // The local copy lets StrataView hold a pointer without reaching in.lines.
  StrataLines lines = in.lines;
  StrataView view{std::clamp(in.strata, 0, kMaxStrata), &lines};
  const PileBoundaries& b = *in.boundaries;
  // One uplift line is drawn at every third boundary, starting from 1, with mode reset to 0 for
  // each call.
  for (int i = 1; i <= b.n - 1; i += 3) {
    int mode = 0;
    const UpliftLine up = HANE_CO(b.x[i], mode, view, in.uplift_strength, in.phi, in.segments);
    section_line(sh, up.points, 0, 4);
  }

  // Levels are read from the header texts, and nothing is drawn when all three are zero. Equal HWL
  // and LWL are labelled WL, and LWL is drawn only when the two differ and μ > 0.
  const float hwl = single(text_value(h.hwl)), lwl = single(text_value(h.lwl)), mu = single(text_value(h.mu));
  if (hwl != 0 || lwl != 0 || mu != 0) {
    water_level(sh.py(hwl), kLeft + 20, hwl == lwl ? "WL" : "HWL");
    if (hwl != lwl && mu > 0) water_level(sh.py(lwl), kRight - 5, "LWL");
  }
}

}  // namespace

// c and d are the Fs words and select rows 1–3. a and b are the Ru words and select rows 4–6,
// which any NG Fs word blanks. For example, c = d = "GOOD" with a = "NG" lights rows 1 and 6.
std::array<bool, 6> band_rows(const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
  const bool ng = c == "NG" || d == "NG";
  return {c == "GOOD" && d == "GOOD", either_pair(c, d), ng, !ng && a == "GOOD" && b == "GOOD",
          !ng && either_pair(a, b), !ng && (a == "NG" || b == "NG")};
}

// The step is taken from the digit count and the leading digit of ⌊|r|⌋. For example, r = 140
// gives unit 100 and step 50; ratio 2 is under 3, so the step is 10. r = 850 gives step 100. r =
// 0.5 gives digits "0", so step 0.5 becomes 0.1.
float ru_axis_step(float r) {
  const std::string digits = std::to_string(static_cast<long long>(std::floor(std::fabs(double(r)))));
  const int d = static_cast<int>(digits.size());
  const int c = digits[0] - '0';
  const double unit = std::pow(10.0, d - 1);
  float step = single(c > 6 ? unit : 0.5 * unit);
  const double ratio = std::floor(double(r) / step);
  if (ratio < 3)
    step = single(step / 5.0);
  else if (ratio < 7)
    step = single(step / 2.0);
  return step;
}

void FS_MAIN_GRAPHP(const PileGraphInput& in) {
  Window& w = win();
  show_graph_progress("グラフデータ取り込み中");
  const GraphHeader h = GR_DATA1(in.folder);
  const std::vector<Pt> slip = KEIJO_G(in.segments);
  show_graph_progress("グラフ出力中！！ << " + h.name + " >>");
  // An empty device means PRINTER, and only PRINTER leads to GRAPHIC_OUT3 at the end.
  const std::string device = in.device.empty() ? "PRINTER" : in.device;
  PP_CHANGEXY(1);
  set_graph_cad_header(in.folder, h.name + "_cad_Hane" + std::to_string(h.cases), h.comment, h.comment);
  P_OPEN(device);
  P_INIT("A4");
  w.cls();

  Sheet sh;
  sh.ymin = h.ymin, sh.ymax = h.ymax;
  sh.xmax = h.xmax;
  // The window is extended left by a twentieth of its width. For example, 0..200 starts at −10.
  sh.xmin = single(h.xmin - (double(h.xmax) - h.xmin) / 20);
  // A window without width or height is widened, so the scale stays finite.
  if (!(sh.xmax > sh.xmin)) sh.xmax = single(sh.xmin + 100.0);
  if (!(sh.ymax > sh.ymin)) sh.ymax = single(sh.ymin + 100.0);
  // The scale is the smaller of the width fit (175 units) and the height fit (107 units). For
  // example, x −10..200 and y 0..50 give s = min(0.833, 2.14) = 0.833.
  auto fit = [&] {
    sh.s = std::min(single((double(kRight) - kLeft) / (double(sh.xmax) - sh.xmin)),
                    single(107 / (double(sh.ymax) - sh.ymin)));
  };
  fit();
  if (!slip.empty()) {
    const float last = slip.back().x;
    // A slip ending within 30 paper units of the right edge widens xmax by 30 units at the old
    // scale. Refitting then lowers s.
    if (sh.px(last) + 30 > kRight) {
      sh.xmax = single(last + 30 / double(sh.s));
      fit();
    }
  }
  const SectionSteps steps = section_steps(single(double(sh.xmax) - sh.xmin));

  // The three result panels need boundaries with at least one slice. The section panel is always
  // drawn.
  if (in.boundaries && in.boundaries->n >= 1) {
    ru_panel(sh, steps.x, in);
    fs_panel(sh, steps.x, in);
    band_panel(sh, in);
  }
  section_panel(sh, steps, h, slip, in);

  P_CLOSE();
  // The axis exchange set before opening is undone once the device is closed.
  PP_CHANGEXY(0);
  if (device == "PRINTER") GRAPHIC_OUT3("", "GRAPH", "");
}

}  // namespace kov
