// The result sheet of the trial dam water level.
#include "trial/dam_graph.h"

#include <algorithm>

#include "platform/program_state.h"
#include "plot/plot.h"
#include "plot/print_procedures.h"
#include "screen/number_text.h"
#include "screen/string_helpers.h"
#include "workflow/graph_result_sheet.h"
#include "workflow/report_parse.h"

namespace kov {

namespace {

// Paper millimetres of the sheet; the printer's layout differs from the CAD one.
struct SheetLayout {
  float x0, x1, y0, y1;    // section panel
  float cy0, cy1;          // chart panel (same x)
  float f1, f3, f;         // title, small-text and label factors
  bool printer;
};

// Labels drop below their level line by this full offset for a rising condition and by half of it
// for a drawdown.
constexpr float kLabelOffset = 5.25f;  // 3.5 x 1.5
constexpr float kMarkSize = 0.84f;     // 0.4 x 2.1

// The first `n` characters of a text (a double-byte character counts as one).
std::string first_characters(const std::string& text, int n) {
  // drop_characters leaves what follows the first n characters. Subtracting its byte length from
  // the whole gives the byte length of those n characters, however many bytes each one takes.
  return text.substr(0, text.size() - drop_characters(text, n).size());
}

// Tick lines on the left and right edges at y and the value at the left.
void level_tick(const SheetLayout& L, float y, float value) {
  // Each tick is 1.5 mm long and points inward from both side edges. Only the left one is
  // labelled.
  P_LINE(L.x0 + 1.5f, y, L.x0, y, 0, 7);
  P_LINE(L.x1 - 1.5f, y, L.x1, y, 0, 7);
  // On the printer the value is 1.6 times larger, uses one more digit and sits 4 mm lower.
  if (L.printer)
    P_FNUM(L.x0 - 12, y - 4, "######", 3.5f * 1.6f, 2.1f, 7, value);
  else
    P_FNUM(L.x0 - 12, y, "#####", 3.5f, 2.1f, 7, value);
}

// Tick lines on the bottom and top edges at x and the value under the bottom.
void x_tick(const SheetLayout& L, float x, float y0, float y1, const char* picture, float value) {
  P_LINE(x, y0 + 1.5f, x, y0, 0, 7);
  P_LINE(x, y1 - 1.5f, x, y1, 0, 7);
  P_FNUM(x - 8, y0 - 6, picture, L.printer ? 3.5f * 1.6f : 3.5f, 2.1f, 7, value);
}

// Ticks of one axis from the first multiple of the step above `min`, k = 1..100, until the
// mapped position passes `limit`.
template <class Draw>
void ticks(float min, float step, float scale, float origin, float limit, Draw draw) {
  // Each value is computed from the first tick in double (first + (k-1)·step), so float error does
  // not build up over the ticks. For example, with min 12.3 and step 5 the ticks are 15, 20, 25
  // and so on, until the mapped position passes the limit or 100 ticks are drawn.
  const float first = first_tick(min, step);
  for (int k = 1; k <= 100; ++k) {
    const float v = static_cast<float>(double(first) + (k - 1) * double(step));
    float at = 0;
    GR_HEN(scale, min, origin, v, at);
    if (at > limit) break;
    draw(at, v);
  }
}

// The Fs tick step follows the range width: 0.36 gives 0.05, 1.5 gives 0.1, and anything from 4 up
// to 6 gives 0.5.
float fs_step(float r) {
  if (r > 6) return 1;
  if (r <= 0.15f) return 0.01f;
  if (r <= 0.25f) return 0.02f;
  if (r <= 0.5f) return 0.05f;
  if (r <= 2) return 0.1f;
  if (r <= 4) return 0.2f;
  return 0.5f;
}

// The water-level step follows the width: 120 m gives 10, and 100 m or less gives 5.
float level_step(float r) {
  if (r > 1000) return 100;
  if (r > 600) return 50;
  if (r > 250) return 20;
  if (r > 100) return 10;
  return 5;
}

// A drawdown (HWL above LWL) shows HWL → LWL with μ as a percent, so 0.35 becomes 35%. Any other
// condition shows its LWL as a rise.
std::string condition_line(int c, const WaterCondition& w, float fs) {
  if (w.hwl > w.lwl)
    return format_picture("CASE(##)", c) + format_picture("：####.##m →", w.hwl) + format_picture("####.##m ", w.lwl) +
           format_picture("μ=###% ", static_cast<float>(100 * double(w.mu))) +
           format_picture(" FS(R/D)=###.####", fs);
  return format_picture("CASE(##)", c) + format_picture("：####.##m(上昇時）...........", w.lwl) +
         format_picture(" FS(R/D)=###.####", fs);
}

}  // namespace

ChartRange chart_range(float lo, float hi, float below, float above, float flat) {
  float d = hi - lo;
  // The test !(d > 0) also catches a negative or NaN spread. Example for Fs 1.2..1.5 with 0.3
  // below and 0.2 above: d = 0.3, min = 1.11, max = 1.56, width = 0.45.
  if (!(d > 0)) d = flat;
  const float min = lo - below * d, max = hi + above * d;
  return {min, max - min};
}

void FS_MAIN_GRAPHD(const std::string& folder, const std::string& device_in, const DamRun& run) {
  const std::string device = device_in.empty() ? "PRINTER" : device_in;
  const DamSettings& set = run.settings;
  // The condition count is clamped to 0..16, so the loops below never index past the result
  // arrays.
  const int m = std::clamp(set.count, 0, kMaxDamConditions);

  show_graph_progress("グラフデータ取り込み中");
  const GraphHeader head = GR_DATA1(folder);
  const int nst = std::clamp(head.strata, 0, kGraphMaxStrata);
  const GraphSection section = GR_DATA_XY(folder, 1, nst);
  const GraphLines header = GR_DATA_IN(run.header);
  show_graph_progress("グラフ出力中！！ << " + head.name + " >>");

  const bool printer = device == "PRINTER";
  const SheetLayout L = printer ? SheetLayout{-5, 170, 150, 260, 30, 140, 1.1f, 1, 1.5f, true}
                                : SheetLayout{-15, 165, 135, 240, 20, 130, 0.99f, 0.8f, 1, false};
  // yT is the top of the title and header boxes, 60 mm above the section, and yL is their bottom,
  // 30 mm above it. xT splits the title box from the header box, and xm is where the second column
  // of conditions starts.
  const float yT = L.y1 + 60, yL = L.y1 + 30, xT = L.x0 + 70, xH = xT + 2, xm = (L.x0 + L.x1) / 2;

  // The axis swap set here is undone by PP_CHANGEXY(0) after P_CLOSE.
  PP_CHANGEXY(1);
  set_graph_cad_header(folder, head.name + "_cad_dam" + case_tag(set.slip_case), head.comment, head.comment);
  P_OPEN(device);
  P_INIT("A4");
  win().cls();

  P_PEN(1);
  P_BOX(L.x0, L.y0, L.x1, L.y1, 0, 7);
  P_BOX(L.x0, yT, xT, yL + 2, 0, 7);
  P_LINE(L.x0, yT - 10, xT, yT - 10, 0, 7);
  P_BOX(xH, yT, L.x1, yL + 2, 0, 7);
  P_BOX(L.x0, yL, L.x1, L.y1 + 2, 0, 7);
  // One scale serves both axes, so the section keeps its true proportions.
  const float s = fit_scale(L.x1 - L.x0, head.xmax - head.xmin, L.y1 - L.y0, head.ymax - head.ymin);
  auto map = [&](float X, float Y, float& x, float& y) {
    GR_HEN(s, head.xmin, L.x0, X, x);
    GR_HEN(s, head.ymin, L.y0, Y, y);
  };

  // Title box.
  const float tx = L.x0 + 3;
  P_KANJI(tx, yT - 8 * L.f1, 6 * L.f1, 2.5f, 1, 7,
          std::string("多層地盤安定解析／") + (run.method == "F" ? "基準水面法" : "フィルダム法"));
  const float th = 6 * 0.9f * L.f3, tw = 3 * 0.8f;
  P_KANJI(tx, yT - 16, th, tw, 1, 7, "ファイル名（" + head.name + "）");
  P_KANJI(tx, yT - 21, th, tw, 1, 7, "タイトル名（" + head.comment + "）");
  P_KANJI(tx, yT - 26, th, tw, 1, 7, "ケース（" + number_text(set.slip_case) + "）");

  // Section axes.
  P_PEN(0);
  const SectionSteps steps = section_steps(head.xmax - head.xmin);
  ticks(head.ymin, steps.y, s, L.y0, L.y1 - 5, [&](float y, float v) { level_tick(L, y, v); });
  ticks(head.xmin, steps.x, s, L.x0, L.x1, [&](float x, float v) { x_tick(L, x, L.y0, L.y1, "######", v); });

  // Header box: the lines up to the strata table's heading as they are, then its rows.
  bool rows = false;
  // y depends on the line index, so a skipped line still leaves its gap. The lines up to and
  // including the first one holding "地層" are drawn as they are. After it, only lines whose sixth
  // character is a single-byte digit 1..9 are drawn, as "(d)" followed by characters 10 to 61.
  for (int i = 1; i <= header.count; ++i) {
    const std::string& line = header.at(i);
    float y = yT - 2.88f * i;
    if (printer) y -= 2.5f;
    if (!rows) {
      P_KANJI(xH + 4, y, printer ? 5 : 2.43f, printer ? 3 : 1.9f, 1, 7, line);
      rows = line.find("地層") != std::string::npos;
      continue;
    }
    const std::string sixth = first_characters(drop_characters(line, 5), 1);
    if (sixth.size() != 1 || sixth[0] < '1' || sixth[0] > '9') continue;
    const std::string text = "     (" + sixth + ")  " + first_characters(drop_characters(line, 9), 52);
    if (printer)
      P_CHR(xH + 4, y, 5, 3, 1, 7, text);
    else
      P_CHR(xH + 4, y, 2.61f, 1.1479f * (device == "XDF" ? 1 : 1.03f), 1, 7, text);
  }

  // Conditions box; the chart's extremes.
  int min_case = 0;
  float fs_min = 0, fs_max = 0, level_lo = 0, level_hi = 0;
  for (int c = 1; c <= m; ++c) {
    const WaterCondition& w = set.conditions[c];
    const float fs = run.results[c].fs;
    // Conditions 1..8 fill the left column and 9..16 the right one from xm, each column restarting
    // at row 1. For example, condition 10 goes in row 2 of the right column.
    const int r = (c - 1) % 8 + 1;
    float y = yL - 3.4f * r;
    if (printer) y -= 2;
    P_KANJI(c <= 8 ? L.x0 + 4 : xm + 4, y, printer ? 5 : 2.6f, printer ? 3 : 1.4f, 1, 7, condition_line(c, w, fs));
    // On equal Fs the earliest condition stays the minimum case. Condition 1 seeds both extremes.
    if (c == 1 || fs < fs_min) fs_min = fs, min_case = c;
    if (c == 1 || fs > fs_max) fs_max = fs;
  }

  // Section.
  P_KANJI(L.x0 + 5, L.y1 - 8 * L.f1, 6 * L.f1, 2.5f, 1, 7, "断面図（湛水面変化）");
  const PlotFrame frame{L.x0, L.x1, L.y0, L.y1};
  auto draw_clipped = [&](float X1, float Y1, float X2, float Y2, int type, int colour) {
    float ax, ay, bx, by;
    map(X1, Y1, ax, ay);
    map(X2, Y2, bx, by);
    // A segment that frame.holds rejects is skipped whole, not cut at the frame.
    if (frame.holds(ax, ay, bx, by)) P_LINE(ax, ay, bx, by, type, colour);
  };
  P_PEN(1);
  for (int st = 1; st <= nst; ++st)
    for (int i = 1; i < section.count[st]; ++i)
      draw_clipped(section.x[st][i], section.y[st][i], section.x[st][i + 1], section.y[st][i + 1], st == nst ? 0 : 1,
                   st == nst ? 7 : 6);
  const std::vector<float>& bx1 = run.boundary_x[1];
  // The segment count is the smaller of condition 1's boundaries and the slip elevations, minus
  // one. With no conditions it is -1, so nothing is drawn. Each condition's water line is also
  // stopped at this count.
  const int e = m >= 1 ? static_cast<int>(std::min(bx1.size(), run.slip_elevations.size())) - 1 : -1;
  for (int i = 0; i < e; ++i)
    draw_clipped(bx1[i], run.slip_elevations[i], bx1[i + 1], run.slip_elevations[i + 1], 0, 7);
  P_PEN(0);
  for (int c = 1; c <= m; ++c) {
    const std::vector<float>& bx = run.boundary_x[c];
    const std::vector<float>& wl = run.water_levels[c];
    const int own = static_cast<int>(std::min(bx.size(), wl.size())) - 1;
    for (int i = 0; i < e && i < own; ++i) draw_clipped(bx[i], wl[i], bx[i + 1], wl[i + 1], 1, 7);
  }
  const float lh = 3.5f * L.f, lw = 2.1f * L.f;
  for (int c = 1; c <= m; ++c) {
    const WaterCondition& w = set.conditions[c];
    float yh, yl, unused;
    map(head.xmin, w.hwl, unused, yh);
    map(head.xmin, w.lwl, unused, yl);
    // The level text is drawn only for a condition with a non-blank comment, while the numbered
    // arrow is always drawn.
    const std::string level = trim_blanks(w.comment).empty() ? "" : format_picture("####.##m", w.lwl);
    // The HWL and LWL lines of a drawdown are drawn only when HWL maps above the panel bottom. A
    // rise is drawn only when its LWL does.
    if (w.hwl > w.lwl && yh > L.y0) {
      P_LINE(L.x0 + 5, yh, L.x1 - 5, yh, 3, 7);
      P_LINE(L.x0 + 5, yl, L.x1 - 5, yl, 3, 7);
      P_KANJI(L.x0 + 9 * c, yl - kLabelOffset / 2, lh, lw, 1, 7, "(" + number_text(c) + ")↓");
      P_KANJI(L.x1 - 17, yl - kLabelOffset / 2, lh, lw, 1, 7, level);
    } else if (w.hwl <= w.lwl && yl > L.y0) {
      P_LINE(L.x0 + 5, yl, L.x1 - 5, yl, 3, 7);
      P_KANJI(L.x0 + 9 * c, yl - kLabelOffset, lh, lw, 1, 7, "(" + number_text(c) + ")↑");
      P_KANJI(L.x1 - 17, yl - kLabelOffset / 2, lh, lw, 1, 7, level);
    }
    // The level range starts from condition 1's HWL and widens with both levels of every
    // condition.
    if (c == 1) level_lo = level_hi = w.hwl;
    level_lo = std::min({level_lo, w.hwl, w.lwl});
    level_hi = std::max({level_hi, w.hwl, w.lwl});
  }

  // Chart of the water level against Fs.
  P_PEN(1);
  P_BOX(L.x0, L.cy0, L.x1, L.cy1, 0, 7);
  // The Fs range gets 30% of its spread below and 20% above, or a width of 0.1 when all values are
  // equal. The levels get 20% each side, or 5 m.
  const ChartRange fr = chart_range(fs_min, fs_max, 0.3f, 0.2f, 0.1f);
  const ChartRange lr = chart_range(level_lo, level_hi, 0.2f, 0.2f, 5);
  const float sx = (L.x1 - L.x0) / fr.width, sy = (L.cy1 - L.cy0) / lr.width;
  P_PEN(0);
  ticks(lr.min, level_step(lr.width), sy, L.cy0, L.cy1 - 5, [&](float y, float v) { level_tick(L, y, v); });
  ticks(fr.min, fs_step(fr.width), sx, L.x0, L.x1, [&](float x, float v) { x_tick(L, x, L.cy0, L.cy1, "##.##", v); });
  float px = 0, py = 0;
  for (int c = 1; c <= m; ++c) {
    const WaterCondition& w = set.conditions[c];
    float x, yh, yl;
    // Each condition is plotted at (Fs, LWL) and joined to the previous one. The joining line is
    // solid into a drawdown and line type 1 into a rise. A mark type 2 stands for a drawdown whose
    // HWL is inside the chart.
    GR_HEN(sx, fr.min, L.x0, run.results[c].fs, x);
    GR_HEN(sy, lr.min, L.cy0, w.hwl, yh);
    GR_HEN(sy, lr.min, L.cy0, w.lwl, yl);
    const bool down = w.hwl > w.lwl;
    P_PEN(1);
    P_MARK(x, yl, kMarkSize, down && yh > L.cy0 ? 2 : 1, 6);
    if (c > 1) P_LINE(px, py, x, yl, down ? 0 : 1, 7);
    px = x, py = yl;
    P_PEN(0);
    const bool named = !trim_blanks(w.comment).empty();
    if (down && yh > L.cy0) {
      P_LINE(L.x0 + 5, yh, L.x1 - 5, yh, 3, 7);
      P_LINE(L.x0 + 5, yl, L.x1 - 5, yl, 3, 7);
      if (named) P_KANJI(x - 11, yl - kLabelOffset / 2, lh, lw, 1, 7, "D(" + number_text(c) + ")↓");
    } else if (!down && yl > L.cy0) {
      P_LINE(L.x0 + 5, yl, L.x1 - 5, yl, 3, 7);
      if (named) P_KANJI(x + 4, yl - kLabelOffset, lh, lw, 1, 7, "U(" + number_text(c) + ")↑");
    }
  }
  // With no conditions, the caption names case 0 with R/D 0.
  P_KANJI(L.x0 + 5, L.cy1 - 8 * L.f1, 6 * L.f1, 2.5f, 1, 7,
          "縦軸：湛水面変化 と 横軸：Fs(R/D) の変化 ( CASE-" + number_text(min_case) + " のとき最小 R/D=" +
              format_picture("##.####", fs_min) + " )");

  P_CLOSE();
  PP_CHANGEXY(0);
  // Only the printer sheet is passed on to GRAPHIC_OUT3.
  if (printer) GRAPHIC_OUT3("", "GRAPH", "");
}

}  // namespace kov
