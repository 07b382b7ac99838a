// The trial arc result sheet.
#include "trial/arc_graph.h"

#include <algorithm>
#include <cmath>

#include "engine/record_io.h"
#include "platform/errors.h"
#include "platform/files.h"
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

// L, Rt, B and T are the left, right, bottom and top of the section frame in sheet units, as
// passed to PlotFrame and P_BOX. f enlarges some heading sizes and offsets.
constexpr float L = -5, Rt = 170, B = 30, T = 200, f = 1.1f;
constexpr int kMaxListed = 1000;
constexpr int kMaxStations = 1000;
constexpr int kCrossingSegments = 3000;
constexpr int kMaxGridLines = 10000;

// Positions are computed as start + k × step in double and narrowed once, so rounding does not
// build up over many steps.
float single(double v) { return static_cast<float>(v); }

struct Listed {
  float xc = 0, yc = 0, fs = 0, pr = 0;
  std::string text;
};

// Sheet holds references to the header, section and settings, so it must not outlive them;
// FS_MAIN_GRAPHE keeps all three as locals while it draws.
class Sheet {
 public:
  Sheet(const GraphHeader& h, const GraphSection& sec, const TrialArcSettings& s) : h_(h), sec_(sec), s_(s) {
    const float dx = h.xmax - h.xmin, dy = h.ymax - h.ymin;
    // The scale fits the data extents into 95% of the frame width (0.95 × 175 = 166.25) and the
    // full frame height of 170.
    scale_ = fit_scale(0.95f * (Rt - L), dx, T - B, dy);
    // n_ is clamped to 0..kGraphMaxStrata. The top stratum n_ serves as the ground line for arc
    // crossings; with n_ = 0 the ground line stays empty.
    n_ = std::clamp(h.strata, 0, kGraphMaxStrata);
    ground_.clear();
    if (n_ >= 1)
      for (int i = 1; i <= sec.count[n_]; ++i) ground_.push_back({sec.x[n_][i], sec.y[n_][i]});
    // fs_kind_ is true unless the mode asks for the maximum Pr. It picks the labels, and which of
    // Fs or Pr counts as better.
    fs_kind_ = !trial_mode_max_pr(s.mode);
  }

  float px(float x) const {
    float out = 0;
    GR_HEN(scale_, h_.xmin, L, x, out);
    return out;
  }
  float py(float y) const {
    float out = 0;
    GR_HEN(scale_, h_.ymin, B, y, out);
    return out;
  }
  static bool inside(float x1, float y1, float x2, float y2) { return PlotFrame{L, Rt, B, T}.holds(x1, y1, x2, y2); }

  void ticks();
  void input_box(const GraphLines& lines);
  void centre_grid();
  void listed_circles(const ReportLines& result, const CandidateCircles& c);
  void strata();
  void water();
  void optimum(const CandidateCircles& c);
  void envelope(const std::string& folder, const CandidateCircles& c);
  void level_lines();

 private:
  const GraphHeader& h_;
  const GraphSection& sec_;
  const TrialArcSettings& s_;
  float scale_ = 1;
  int n_ = 0;
  GroundLine ground_;
  bool fs_kind_ = true;
};

void Sheet::ticks() {
  P_PEN(0);
  const SectionSteps st = section_steps(h_.xmax - h_.xmin);
  // Both tick steps come from section_steps of the x extent. The y ticks stop past T - 5 and the x
  // ticks past Rt, at most 100 each.
  const float y0 = first_tick(h_.ymin, st.y);
  for (int k = 1; k <= 100; ++k) {
    const float y = single(double(y0) + (k - 1) * double(st.y)), p = py(y);
    if (p > T - 5) break;
    P_LINE(L + 1.5f, p, L, p, 0, 7);
    P_LINE(Rt - 1.5f, p, Rt, p, 0, 7);
    P_FNUM(L - 12, p - 4, "######", 5.6f, 2.1f, 7, y);
  }
  const float x0 = first_tick(h_.xmin, st.x);
  for (int k = 1; k <= 100; ++k) {
    const float x = single(double(x0) + (k - 1) * double(st.x)), p = px(x);
    if (p > Rt) break;
    P_LINE(p, B + 1.5f, p, B, 0, 7);
    P_LINE(p, T - 1.5f, p, T, 0, 7);
    P_FNUM(p - 8, B - 6, "######", 5.6f, 2.1f, 7, x);
  }
}

// Lines up to the first one containing 地層 are printed as they are. After it, only lines whose
// sixth character is 1 to 9 are printed, rewritten as (d) plus columns 10 to 61.
void Sheet::input_box(const GraphLines& lines) {
  bool after_heading = false;
  for (int k = 1; k <= lines.count; ++k) {
    const std::string& line = lines.at(k);
    const float y = single(320 - 2.88 * k - 2.5);
    if (!after_heading) {
      P_KANJI(71, y, 5, 3, 1, 7, line);
      after_heading = line.find("地層") != std::string::npos;
      continue;
    }
    if (line.size() >= 6 && line[5] >= '1' && line[5] <= '9')
      P_CHR(71, y, 5, 3, 1, 7, "     (" + line.substr(5, 1) + ")  " + columns_of(line, 10, 61));
  }
}

void Sheet::centre_grid() {
  P_PEN(1);
  // A step of zero or less draws no lines; the negated test also ends the loop on a NaN.
  for (int k = 0; k <= kMaxGridLines && s_.xd > 0; ++k) {
    const float x = single(double(s_.cx_min) + k * double(s_.xd));
    if (!(x <= s_.cx_max)) break;
    P_LINE(px(x), py(s_.cy_min), px(x), py(s_.cy_max), 0, 7);
  }
  for (int k = 0; k <= kMaxGridLines && s_.yd > 0; ++k) {
    const float y = single(double(s_.cy_min) + k * double(s_.yd));
    if (!(y <= s_.cy_max)) break;
    P_LINE(px(s_.cx_min), py(y), px(s_.cx_max), py(y), 0, 7);
  }
}

void Sheet::listed_circles(const ReportLines& result, const CandidateCircles& c) {
  const float xs = c.xc[kOptimumSlot], ys = c.yc[kOptimumSlot];
  std::vector<Listed> listed;
  for (const std::string& line : result) {
    // Only result lines exactly 67 characters long and without NO are read as circle rows, with
    // their values taken from fixed column ranges.
    if (line.size() != 67 || line.find("NO") != std::string::npos) continue;
    const float xc = column_value(line, 6, 12), yc = column_value(line, 13, 19), r = column_value(line, 20, 28);
    const float R = column_value(line, 28, 37), D = column_value(line, 38, 47);
    const float fs = column_value(line, 48, 56), pr = column_value(line, 57, 66);
    // Only centres within two grid steps of the optimum centre are kept: with xs = 10 and xd = 2,
    // xc runs from 6 to 14.
    if (!(xs - 2 * s_.xd <= xc && xc <= xs + 2 * s_.xd && ys - 2 * s_.yd <= yc && yc <= ys + 2 * s_.yd)) continue;
    Listed e{xc, yc, fs, pr,
             format_picture("( X=####.## /", xc) + format_picture(" Y=####.## /", yc) +
                 format_picture(" r=####.## )", r) + format_picture(" R=#######.## ", R) +
                 format_picture(" D=#######.## ", D) + format_picture(" Fs(R/D)=###.### ", fs) +
                 format_picture(" Pr=#####.##", pr)};
    // A better line for the centre listed last replaces it; any other is listed after it.
    if (!listed.empty() && listed.back().xc == xc && listed.back().yc == yc &&
        (fs_kind_ ? fs < listed.back().fs : pr > listed.back().pr)) {
      listed.back() = e;
      continue;
    }
    if (static_cast<int>(listed.size()) < kMaxListed) listed.push_back(e);
  }
  for (const Listed& e : listed) {
    if (fs_kind_ && e.fs > 0) P_FNUM(px(e.xc) - 2, py(e.yc) - 1, "##.###", 2.8f, 2.1f, 7, e.fs);
    if (!fs_kind_ && e.pr > 0) P_FNUM(px(e.xc) - 2, py(e.yc) - 1, "#####.#", 2.8f, 2.1f, 7, e.pr);
  }
  int j = 0;
  for (const Listed& e : listed) {
    const std::string text = trim_blanks(e.text);
    if (text.empty()) continue;
    ++j;
    // Entry j is written at 290 - 3.4j - 2, so the first entry is at 284.6.
    P_KANJI(L + 4, single(290 - 3.4 * j - 2), 5, 3, 1, 7, text);
  }
}

void Sheet::strata() {
  P_PEN(1);
  for (int st = 1; st <= n_; ++st) {
    const int count = sec_.count[st];
    // The top stratum is drawn with its own line style. Lower strata get a k-層 label at their last
    // point when they have two or more points.
    const bool top = st == n_;
    for (int i = 1; i < count; ++i) {
      const float x1 = px(sec_.x[st][i]), y1 = py(sec_.y[st][i]), x2 = px(sec_.x[st][i + 1]), y2 = py(sec_.y[st][i + 1]);
      if (inside(x1, y1, x2, y2)) P_LINE(x1, y1, x2, y2, top ? 0 : 2, top ? 7 : 6);
    }
    if (!top && count >= 2)
      P_KANJI(px(sec_.x[st][count]), py(sec_.y[st][count]) - 2, 4.2f, 2.2f, 1, 7, std::to_string(st) + "-層");
  }
}

void Sheet::water() {
  P_PEN(0);
  bool drawn = false;
  float ex = 0, ey = 0;
  for (int i = 1; i < sec_.wcount; ++i) {
    const float x1 = px(sec_.wx[i]), y1 = py(sec_.wy[i]), x2 = px(sec_.wx[i + 1]), y2 = py(sec_.wy[i + 1]);
    if (!inside(x1, y1, x2, y2)) continue;
    P_LINE(x1, y1, x2, y2, 1, 7);
    drawn = true, ex = x2, ey = y2;
  }
  // The mark goes at the end of the last water segment drawn inside the frame.
  if (drawn) P_MARK(ex, ey, 1.68f, 17, 3);
}

void Sheet::optimum(const CandidateCircles& cc) {
  P_PEN(1);
  const Circle c{cc.xc[kOptimumSlot], cc.yc[kOptimumSlot], cc.r[kOptimumSlot]};
  if (c.xc == 0 && c.yc == 0 && c.r == 0) return;  // no optimum was found
  // Both the Fs and the Pr of the optimum are printed, each from its own slot, whichever kind is
  // shown.
  const float fs = cc.fspr[kOptimumSlot], pr = cc.fspr[kOptimumPrSlot];
  P_KANJI(L + 5, T - 12 * f, 5.4f, 2.2f, 1, 7,
          std::string(fs_kind_ ? "最小安全率" : "最大抑止力") + format_picture("( X=####.## /", c.xc) +
              format_picture(" Y=####.## /", c.yc) + format_picture(" R=####.## )", c.r) +
              format_picture(" Fs=###.### ", fs) + format_picture(" Pr=#####.##", pr));
  float x1 = 0, x2 = 0;
  // Without two ground crossings only the heading is drawn. Otherwise radii go from the centre to
  // each crossing whose arc height exists, and the arc between them is drawn as chords kept inside
  // the frame.
  if (!arc_ground_crossings(c, ground_, kCrossingSegments, x1, x2)) return;
  const float y1 = arc_height(c, x1), y2 = arc_height(c, x2);
  if (y1 != NoValue) P_LINE(px(x1), py(y1), px(c.xc), py(c.yc), 0, 7);
  if (y2 != NoValue) P_LINE(px(c.xc), py(c.yc), px(x2), py(y2), 0, 7);
  arc_chords(c, x1, x2, [&](Pt a, Pt b) {
    if (inside(px(a.x), py(a.y), px(b.x), py(b.y))) P_LINE(px(a.x), py(a.y), px(b.x), py(b.y), 0, 7);
  });
}

void Sheet::envelope(const std::string& folder, const CandidateCircles& c) {
  const std::string title = fs_kind_ ? "安全率が計画安全率より下回る下限値" : "抑止力＞０の下限値";
  // xa and xb collect the leftmost and rightmost ground crossings over the candidates, which are
  // scanned until the first all-zero entry.
  float xa = 10000000, xb = -10000000;
  int last = 0;
  for (int k = 1; k <= kMaxCandidates; ++k) {
    if (c.xc[k] == 0 && c.yc[k] == 0 && c.r[k] == 0) break;
    last = k;
    float x1 = 0, x2 = 0;
    if (!arc_ground_crossings({c.xc[k], c.yc[k], c.r[k]}, ground_, kCrossingSegments, x1, x2)) continue;
    xa = std::min(xa, x1);
    xb = std::max(xb, x2);
  }
  std::vector<float> sx, sy;
  // With no crossing at all, xb stays below xa, no station is made, and the file gets only its
  // title line.
  if (xb > xa) {
    // Stations run from xa in steps of (xb - xa) / 21, with xb added as the last: xa = 0 and xb =
    // 21 give 22 stations, 0 to 21.
    const float h = single((double(xb) - xa) / 21);
    float x = xa;
    for (int j = 0; j < kMaxStations; ++j) {
      if (x >= xb || j == kMaxStations - 1) {
        sx.push_back(xb);
        break;
      }
      sx.push_back(x);
      x = single(double(x) + h);
    }
    // Each station keeps the lowest arc height of any candidate up to last, including candidates
    // that did not cross the ground.
    sy.assign(sx.size(), 1000000);
    for (int k = 1; k <= last; ++k)
      for (std::size_t j = 0; j < sx.size(); ++j) {
        const float y = arc_height({c.xc[k], c.yc[k], c.r[k]}, sx[j]);
        if (y != NoValue && y < sy[j]) sy[j] = y;
      }
  }
  // A station that no candidate spans keeps its start height and is not drawn.
  auto spanned = [&](std::size_t j) { return sy[j] != 1000000; };
  const std::size_t n = sx.size();
  for (std::size_t j = 0; j + 1 < n; ++j) {
    if (spanned(j)) P_MARK(px(sx[j]), py(sy[j]), 0.84f, 3, 6);
    if (spanned(j) && spanned(j + 1)) P_LINE(px(sx[j]), py(sy[j]), px(sx[j + 1]), py(sy[j + 1]), 1, 7);
    if (j + 2 == n && spanned(j + 1)) P_MARK(px(sx[j + 1]), py(sy[j + 1]), 0.84f, 3, 6);
  }
  // A legend sample of the envelope line, with its title, sits near the top right of the frame.
  P_MARK(Rt - 85, T - 5, 0.84f, 3, 6);
  P_MARK(Rt - 60, T - 5, 0.84f, 3, 6);
  P_LINE(Rt - 85, T - 5, Rt - 60, T - 5, 1, 7);
  P_KANJI(Rt - 58, T - 8.5f, 5.25f, 3.15f, 1, 7, title);
  std::vector<std::string> lines{"< " + title + " >"};
  // Every station is listed in the .F01 file, unspanned ones with the start height 1000000.
  for (std::size_t j = 0; j < n; ++j)
    lines.push_back(format_using(" No-###  X=#######.## Y=#######.## ", {static_cast<int>(j + 1), sx[j], sy[j]}));
  record_io::ChannelGuard g;
  g.number = free_file_number();
  open_file(folder + h_.name + ".F01", g.number, FileMode::Output, WriteSafety::ReplaceByRename);
  for (const std::string& l : lines) print_line(g.number, l);
  const int ch = g.number;
  g.number = 0;
  close_file(ch);
}

void Sheet::level_lines() {
  auto level = [&](float y, const std::string& text, float text_x) {
    const float p = py(y);
    P_LINE(L + 5, p, Rt - 5, p, 3, 7);
    P_KANJI(text_x, p - 2.625f, 5.25f, 3.15f, 1, 7, text);
  };
  // The NeverLine level is always drawn. The water levels need both values non-zero, and the high
  // one is drawn only when it lies above the low one.
  level(s_.el, "NeverLine", Rt - 30);
  const float hwl = single(text_value(h_.hwl)), lwl = single(text_value(h_.lwl));
  if (hwl == 0 || lwl == 0) return;
  if (hwl > lwl) level(hwl, format_picture("####.##m", hwl), Rt - 17);
  level(lwl, format_picture("####.##m", lwl), Rt - 17);
}

}  // namespace

void FS_MAIN_GRAPHE(const std::string& folder, const std::string& device, const TrialArcSettings& s,
                    const ReportLines& header, const ReportLines& result, const CandidateCircles& circles) {
  show_graph_progress("グラフデータ取り込み中");
  const GraphHeader h = GR_DATA1(folder);
  // Strata are read with at least one layer, while Sheet clamps its own count from zero.
  const GraphSection sec = GR_DATA_XY(folder, 1, std::clamp(h.strata, 1, kGraphMaxStrata));
  const GraphLines lines = GR_DATA_IN(header);
  show_graph_progress("グラフ出力中！！ << " + h.name + " >>");
  PP_CHANGEXY(1);
  set_graph_cad_header(folder, h.name + "_cad_cir" + std::to_string(h.cases), h.comment, h.comment);
  P_OPEN(device);
  P_INIT("A4");
  win().cls();
  P_PEN(1);
  P_BOX(Rt, B, L, T, 0, 7);
  P_BOX(L, 320, 65, 292, 0, 7);
  P_LINE(L, 310, 65, 310, 0, 7);
  P_BOX(67, 320, Rt, 292, 0, 7);
  P_BOX(L, 290, Rt, T + 2, 0, 7);
  Sheet sheet(h, sec, s);
  const std::string method = trial_mode_fill_dam(s.mode) ? "フィルダム法" : "基準水面法";
  P_KANJI(L + 3, 320 - 8 * f, 6 * f, 2.5f, 1, 7, "円弧すべり面解析／" + method);
  P_KANJI(L + 3, 304, 5.4f, 2.4f, 1, 7, "ファイル名（" + h.name + "）");
  P_KANJI(L + 3, 299, 5.4f, 2.4f, 1, 7, "タイトル名（" + h.comment + "）");
  sheet.ticks();
  sheet.input_box(lines);
  P_KANJI(L + 5, T - 8 * f, 6 * f, 2.5f, 1, 7, "円弧滑り面解析　断面図");
  sheet.centre_grid();
  sheet.listed_circles(result, circles);
  sheet.strata();
  sheet.water();
  sheet.optimum(circles);
  // The envelope, and with it the .F01 file, is produced only in the show-all mode.
  if (trial_mode_show_all(s.mode)) sheet.envelope(folder, circles);
  sheet.level_lines();
  P_CLOSE();
  PP_CHANGEXY(0);
  if (device == "PRINTER") GRAPHIC_OUT3("", "GRAPH", "");
}

}  // namespace kov
