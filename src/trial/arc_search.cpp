// The trial arc search.
#include "trial/arc_search.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/fill_dam_method.h"
#include "engine/progress_view.h"
#include "engine/record_io.h"
#include "engine/simplified_method.h"
#include "engine/slice_kit.h"
#include "engine/work_files.h"
#include "platform/files.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "plot/plot.h"
#include "screen/number_text.h"
#include "trial/arc_settings.h"
#include "trial/mode_files.h"

namespace kov {

namespace {

constexpr int kMaxPositions = 999;    // slice positions of one arc stop here (998 looked at)
constexpr int kSliceSlots = 1001;
constexpr int kMaxRadii = 100000;     // radii of one centre; the input form allows far fewer
constexpr int kDrawSegments = 1000;   // ground segments searched when an arc is drawn
constexpr int kMaxGridLines = 10000;
constexpr float kSameCrossing = 0.001f;  // m: two ground crossings this close are one
// Lines the completion appends after the centre lines: the rule, the optimum or the notice,
// the blank lines, the three points and the notes.
constexpr int kCompletionLines = 12;

// Sums and products are formed in double and then rounded once to float through this helper.
float single(double v) { return static_cast<float>(v); }

std::string rule35() {
  std::string r;
  for (int k = 0; k < 35; ++k) r += "─";
  return r;
}

// What the search reads: the work files and its settings, with the texts' values.
struct SearchInput : ModeWorkData {
  TrialArcSettings set;
  // The parsed values of the texts in.hwl, in.lwl and in.mu, filled in by FS_MAIN_ECALC before the
  // search is built.
  float hwl_v = 0, lwl_v = 0, mu_v = 0;
};

// Sums and results of one arc.
struct ArcResult {
  // n is the number of slices that carried forces. When it is 0, run tries no smaller radius at
  // that centre.
  int n = 0;
  ForceSums sums;
  float fs = 0, pr = 0;
};

struct Best {
  // centre is the ordinal of the centre among those searched, as printed in the result lines.
  int centre = 0;
  float xc = 0, yc = 0, r = 0;
  float fs = 0, pr = 0;
  ForceSums sums;
};

// Built once per computation; header_lines runs first and run after it. run writes the result
// lines and candidate circles, and completion adds the optimum. The per-slice arrays and the
// stratum tops are reused for every arc.
class Search {
 public:
  Search(SearchInput& in, ReportLines& header, ReportLines& result, CandidateCircles& circles, TrialArcOutcome& out)
      : in_(in), header_(header), result_(result), circles_(circles), out_(out) {
    max_pr_ = trial_mode_max_pr(in.set.mode);
    fill_dam_ = trial_mode_fill_dam(in.set.mode);
    show_all_ = trial_mode_show_all(in.set.mode);
    title_ = max_pr_ ? "◎最大抑止力" : "◎最小安全率";
    N_ = in.strata;
    for (int k = 1; k <= 3; ++k) {
      // The spans hold N_ + 1 entries, so strata are indexed 1..N_ directly.
      strength_.c[k] = std::span<const float>(in.c[k].data(), N_ + 1);
      strength_.phi[k] = std::span<const float>(in.phi[k].data(), N_ + 1);
    }
    // Slice values are stored from index 1 up to n. With at most 998 positions, index n stays
    // inside the 1001 slots.
    for (auto* v : {&L_, &T_, &Nf_, &U_, &R_, &Te_, &Ne_}) v->assign(kSliceSlots, 0.0f);
    k_value_ = single(text_value(in.k));
    mu_ = in.mu_v;
  }

  void header_lines();
  void run(const std::vector<float>& xs, const std::vector<float>& ys);

 private:
  // Once kMaxTrialLines is reached, further lines are dropped without notice; add_header does the
  // same.
  void add_result(const std::string& line) {
    if (static_cast<int>(result_.size()) < kMaxTrialLines) result_.push_back(line);
  }
  void add_header(const std::string& line) {
    if (static_cast<int>(header_.size()) < kMaxTrialLines) header_.push_back(line);
  }
  std::string centre_line(int centre, float xc, float yc, float r, const ForceSums& s, float fs, float pr) const;
  ArcResult slice_arc(Circle c, bool draw);
  void section_view();
  void centre_mark(float xc, float yc);
  void draw_arc(Circle c, int colour, bool radii);
  void completion();

  SearchInput& in_;
  ReportLines& header_;
  ReportLines& result_;
  CandidateCircles& circles_;
  TrialArcOutcome& out_;
  bool max_pr_ = false, fill_dam_ = false, show_all_ = false;
  std::string title_;
  int N_ = 0;
  StrengthTable strength_;
  std::vector<float> L_, T_, Nf_, U_, R_, Te_, Ne_;
  // Working values that carry over from one slice position to the next.
  std::array<float, kModeStrataSlots + 1> top_l_{}, top_r_{};
  float wl_ = 0, wr_ = 0, mu_ = 0, k_value_ = 0;
  int base_ = 0;
  SectionWindow view_;
  Best best_;
  bool found_ = false;
  bool centre_lines_full_ = false;
};

// The D column is T + Te. When R ≤ 0, Fs and Pr are printed as dashes instead of numbers.
std::string Search::centre_line(int centre, float xc, float yc, float r, const ForceSums& s, float fs, float pr) const {
  std::string line = format_picture(" ### ", centre) + format_picture(" ####.#", xc) + format_picture(" ####.#", yc) +
                     format_picture(" ####.## ", r) + format_picture(" #####.##", s.R) +
                     format_picture("  #####.##", single(double(s.T) + s.Te));
  if (s.R <= 0) return line + " ────  ────";
  return line + format_picture("  ###.###", fs) + format_picture("  #####.## ", pr);
}

// Elevation of a line at the two edges: the segment that contains xl gives the left one,
// the first segment that contains xr the right one, where the walk stops.
void line_edges(const GroundLine& l, float xl, float xr, float& yl, float& yr) {
  // For each segment, the elevation at xl is asked of F_HNT2. The walk ends at the first segment
  // that reports containing xr.
  for (std::size_t i = 0; i + 1 < l.size(); ++i) {
    const Pt a = l[i], b = l[i + 1];
    F_HNT2(a.x, b.x, a.y, b.y, xl, yl);
    if (F_HNT2(a.x, b.x, a.y, b.y, xr, yr)) break;
  }
}

// Walks slices of width d from the circle's left end, or from the ground's start when that lies
// further right. F_HNT1 classifies each slice: code 1 is the entry, 2 lies inside and 3 is the
// exit. Codes 11 and 13 become an entry at the left edge and an exit at the right edge. Forces are
// summed only from the entry through the exit slice, and the result is then passed to the chosen
// method.
ArcResult Search::slice_arc(Circle c, bool draw) {
  ArcResult res;
  const GroundLine& ground = in_.lines[N_];
  const float d = in_.set.d;
  ++out_.arcs;
  progress_print(1, 3, "*..SLICECALC                        ", 7);
  if (ground.empty()) return res;
  const float x0 = single(double(c.xc) - c.r) > ground.front().x ? single(double(c.xc) - c.r) : ground.front().x;
  // An exit this close to the start is a false exit: the slicing starts afresh.
  const float guard = single(double(x0) + 3);
  // The circle's end, the single just below xc + r when the rounded sum lies outside it.
  float right_end = single(double(c.xc) + c.r);
  if (F_LEVELY2(c, right_end) == NoValue) right_end = std::nextafter(right_end, c.xc);
  int n = 0;
  bool inside = false, stop = false;
  const StrataColumn column{1, N_, std::span<float>(top_l_.data(), N_ + 1), std::span<float>(top_r_.data(), N_ + 1),
                            std::span<const float>(in_.gamma_t.data(), N_ + 1),
                            std::span<const float>(in_.gamma_below.data(), N_ + 1), {}};
  float xl = x0;
  // Each step is rounded to float from a double sum, and the walk stops after position 998 even if
  // the circle goes on.
  for (int pos = 1;; ++pos, xl = single(double(xl) + d)) {
    if (xl > right_end || pos >= kMaxPositions) break;
    // The last slice ends at the circle's end.
    float sxl = xl, sxr = std::min(single(double(xl) + d), right_end);
    // Each stratum's top at both edges is kept in top_l_ and top_r_, which F_COLUM and F_COLUMD
    // read through column.
    for (int s = 1; s <= N_; ++s) line_edges(in_.lines[s], sxl, sxr, top_l_[s], top_r_[s]);
    const float gl = top_l_[N_], gr = top_r_[N_];
    float syl = F_LEVELY2(c, sxl), syr = F_LEVELY2(c, sxr);
    // A slice with an edge where the circle has no height is skipped.
    if (syl == NoValue || syr == NoValue) continue;
    SlicePlace place = F_HNT1({sxl, sxr, gl, gr, syl, syr}, c, 0);
    if (place.code == 11) place = {1, sxl, gl};
    if (place.code == 13) place = {3, sxr, gr};
    if (place.code == 1) {
      sxl = place.x, syl = F_LEVELY2(c, place.x), inside = true;
    } else if (place.code == 2) {
      inside = true;
    } else if (place.code == 3) {
      if (inside) {
        sxr = place.x, syr = F_LEVELY2(c, place.x);
        // An exit within 3 m of the start drops the slices counted so far. Later slices overwrite
        // their entries from index 1.
        if (place.x < guard) {
          inside = false;
          n = 0;
          continue;
        }
        // The exit slice is still computed, and the walk ends after it.
        stop = true;
      }
    } else {
      continue;
    }
    if (!inside) continue;
    ++n;
    line_edges(in_.water, sxl, sxr, wl_, wr_);
    // A zero-width slice takes back its count and contributes nothing.
    if (sxl == sxr) {
      --n;
      continue;
    }
    // SliceArea is reset before each slice's column is computed.
    SliceArea = 0;
    const SliceSides sides{sxl, sxr, syl, syr, wl_, wr_};
    BaseForces f;
    int set = in_.set.strength;
    if (fill_dam_) {
      const ColumDResult r = F_COLUMD(in_.residual1, column, sides, {in_.hwl_v, in_.lwl_v}, mu_, in_.residual2, base_);
      // A slice without positive weight takes back its count, so it adds no forces.
      if (r.W <= 0) {
        --n;
        continue;
      }
      f = F_COLUMD2(in_.seismic_flag, k_value_, r.ww, in_.pore_model, set, {base_, r.W, r.theta, r.b, r.L, 0, 0, r.U},
                    strength_, r.pl, r.pr);
      L_[n] = r.L;
    } else {
      const ColumResult r = F_COLUM(in_.residual1, column, sides, {in_.hwl_v, in_.lwl_v}, mu_, in_.residual2, base_);
      if (r.W <= 0) {
        --n;
        continue;
      }
      // The seismic forces are computed from the text in.k and the slice's total weight.
      const SeismicForces sf = F_COLUMJ(in_.seismic_flag, in_.k, r.Wt, r.theta);
      f = F_COLUMB(in_.pore_model, set, {base_, r.W, r.theta, r.b, r.L, r.ub, r.uL, 0}, strength_, sf.te, sf.ne);
      L_[n] = r.L;
    }
    T_[n] = f.T, Nf_[n] = f.N, U_[n] = f.U, R_[n] = f.R, Te_[n] = f.te, Ne_[n] = f.ne;
    ++out_.slices;
    if (draw) G_LINE({sxl, syl}, {sxr, syr}, 0, 4, view_);
    if (stop) break;
  }
  win().print_at(21, 3, format_picture(" SLICE(###)", n));
  res.n = n;
  const SliceForces forces{L_, T_, Te_, Nf_, Ne_, U_, R_};
  if (fill_dam_) {
    float unused = 0;
    int status = 0;
    // The fill-dam method sums the n slices. Its extra outputs are not used here.
    res.fs = F_FILLDAM(n, 0, 0, forces, res.sums, {}, unused, status);
  } else {
    res.fs = F_FELLENIUS(n, 0, 0, forces, res.sums);
  }
  // Pr is derived from PFs and the found Fs with the driving sums T and Te.
  res.pr = F_PR(in_.set.pfs, res.fs, res.sums.T, res.sums.Te);
  return res;
}

// The whole view is redrawn for each centre: frame, levels, grid, the centre grid, the strata, the
// water line, the levels again, and the EL line inset 2 m from each side.
void Search::section_view() {
  win().cls();
  float xmax = in_.xmax, ymax = in_.ymax;
  view_ = fit_progress_view(in_.xmin, in_.ymin, xmax, ymax);
  const ProgressWindow w{in_.xmin, xmax, in_.ymin, ymax};
  P_PEN(1);
  draw_progress_box();
  draw_progress_levels(view_, w, in_.hwl_v, in_.lwl_v);
  draw_progress_grid(view_, w, progress_grid_step(in_.ymin, ymax));
  const TrialArcSettings& s = in_.set;
  // The centre grid's lines (lower or left end first) cut at the frame of the view.
  auto grid_line = [&](Pt a, Pt b) {
    // A line lying wholly outside the frame is skipped, and any other is clipped at the frame.
    // This is enough because every grid line is vertical or horizontal.
    if (b.x < w.xmin || a.x > w.xmax || b.y < w.ymin || a.y > w.ymax) return;
    a = {std::max(a.x, w.xmin), std::max(a.y, w.ymin)};
    b = {std::min(b.x, w.xmax), std::min(b.y, w.ymax)};
    G_LINE(a, b, 0, 6, view_);
  };
  for (int k = 0; k <= kMaxGridLines; ++k) {
    const float x = single(double(s.cx_min) + k * double(s.xd));
    // The negated test also ends the loop when x is NaN.
    if (!(x <= s.cx_max)) break;
    grid_line({x, s.cy_min}, {x, s.cy_max});
  }
  for (int k = 0; k <= kMaxGridLines; ++k) {
    const float y = single(double(s.cy_min) + k * double(s.yd));
    if (!(y <= s.cy_max)) break;
    grid_line({s.cx_min, y}, {s.cx_max, y});
  }
  for (int st = 1; st <= N_; ++st) {
    const GroundLine& l = in_.lines[st];
    for (std::size_t i = 0; i + 1 < l.size(); ++i)
      st == N_ ? G_LINE(l[i], l[i + 1], 0, 7, view_) : G_LINE(l[i], l[i + 1], 2, 6, view_);
  }
  for (std::size_t i = 0; i + 1 < in_.water.size(); ++i) G_LINE(in_.water[i], in_.water[i + 1], 4, 3, view_);
  draw_progress_levels(view_, w, in_.hwl_v, in_.lwl_v);
  G_LINE({single(double(w.xmin) + 2), s.el}, {single(double(w.xmax) - 2), s.el}, 0, 4, view_);
}

void Search::centre_mark(float xc, float yc) {
  // The square has a half-side of 1/scale in model units. It collapses to a point when the view
  // has no scale.
  const float h = view_.scale > 0 ? single(1.0 / view_.scale) : 0;
  const Pt a{single(double(xc) - h), single(double(yc) - h)}, b{single(double(xc) + h), single(double(yc) + h)};
  G_LINE({a.x, a.y}, {b.x, a.y}, 0, 7, view_);
  G_LINE({b.x, a.y}, {b.x, b.y}, 0, 7, view_);
  G_LINE({a.x, b.y}, {b.x, b.y}, 0, 7, view_);
  G_LINE({a.x, a.y}, {a.x, b.y}, 0, 7, view_);
}

void Search::draw_arc(Circle c, int colour, bool radii) {
  float x1 = 0, x2 = 0;
  // An arc is drawn only when it cuts the ground twice within the first 1000 segments.
  if (!arc_ground_crossings(c, in_.lines[N_], kDrawSegments, x1, x2)) return;
  if (radii) {
    const float y1 = arc_height(c, x1), y2 = arc_height(c, x2);
    if (y1 != NoValue) G_LINE({x1, y1}, {c.xc, c.yc}, 0, colour, view_);
    if (y2 != NoValue) G_LINE({c.xc, c.yc}, {x2, y2}, 0, colour, view_);
  }
  arc_chords(c, x1, x2, [&](Pt a, Pt b) { G_LINE(a, b, 0, colour, view_); });
}

void Search::header_lines() {
  const TrialArcSettings& s = in_.set;
  add_header("  *** ＫＯＶ－Ｐ１（ 多層地盤安定解析 / 試行円弧 ）Ver.1.1 ***");
  add_header("");
  add_header("【入力データ】");
  add_header("ファイル名 ：" + s.name);
  add_header("コ メ ン ト：" + s.comment);
  add_header(format_picture("計画安全率 ：###.####", s.pfs));
  if (in_.hwl_v > in_.lwl_v)
    add_header(format_picture("湛 水 条 件：####.##m →", in_.hwl_v) + format_picture("####.##m ", in_.lwl_v) +
               format_picture("(μ=###%)", single(double(in_.mu_v) * 100)));
  else
    add_header(format_picture("湛 水 条 件：####.##m （基準水面）", in_.lwl_v));
  if (in_.seismic_flag == "Y" || in_.seismic_flag == "y")
    add_header(format_picture_text("地  震  時 ：& & ", "有") + format_picture("(K= #.###)", k_value_));
  else
    add_header(format_picture_text("地  震  時 ：& & ", "無"));
  add_header(std::string("計　算　式 ：") + "円弧すべり面法（" + (fill_dam_ ? "フィルダム法" : "基準水面法") + "）");
  add_header(format_picture("地　層  数 ：### 層  ", N_));
  add_header("土 質 定 数：");
  add_header(fill_dam_ ? "    地層    γt   γsat   Ｃ    φ    " : "    地層    γt    γw    Ｃ    φ    ");
  // The set is held to 1..3 so that the c and phi rows can be indexed.
  const int set = std::clamp(s.strength, 1, 3);
  // Strata are listed from the top (N_) downward.
  for (int st = N_; st >= 1; --st) {
    std::string row = format_picture("   ###層", st) + format_picture(" ###.## ", in_.gamma_t[st]) +
                      format_picture("###.## ", in_.gamma_below[st]) + format_picture(" ###.##", in_.c[set][st]) +
                      format_picture(" ##.##", in_.phi[set][st]);
    if (st == N_ && in_.fill_switch == 1) row += "（盛土）";
    add_header(row);
  }
  add_header("円弧計算範囲：");
  add_header(format_picture("     Xmin = ####.#", s.cx_min) + format_picture(" Xmax = ####.#", s.cx_max) +
             format_picture(" Ymin = ####.#", s.cy_min) + format_picture(" Ymax = ####.#", s.cy_max));
  add_header("計算の刻み幅：");
  add_header(format_picture("       dx = ###.#", s.xd) + format_picture("   dy = ###.# ", s.yd) +
             format_picture("   d  = ###.# ", s.d));
  add_header("");
  add_header("座標デ－タ：");
  std::string heading = " NO．";
  for (int st = 1; st <= N_; ++st) heading += format_picture(" (##) X ─── Y   ", st);
  add_header(heading + "      Xw─── Yw ");
  std::string rule = "───────────";
  for (int st = 1; st <= N_; ++st) rule += "──────────";
  add_header(rule);
  std::size_t rows = in_.water.size();
  // There is one row for each point of the longest line, water included.
  for (int st = 1; st <= N_; ++st) rows = std::max(rows, in_.lines[st].size());
  // A missing point, and a point (0, 0) other than the first, are left blank.
  auto shown = [](const GroundLine& l, std::size_t k) {
    // k is 1-based. Past the line's end the cell is blank.
    return k <= l.size() && (k == 1 || l[k - 1].x != 0 || l[k - 1].y != 0);
  };
  for (std::size_t k = 1; k <= rows; ++k) {
    std::string row = format_picture("#### ", static_cast<int>(k));
    for (int st = 1; st <= N_; ++st) {
      const GroundLine& l = in_.lines[st];
      row += shown(l, k) ? format_picture(" #####.##", l[k - 1].x) + format_picture(" #####.## ", l[k - 1].y)
                         : std::string(19, ' ');
    }
    row += shown(in_.water, k) ? format_picture(" #####.##", in_.water[k - 1].x) +
                                     format_picture(" #####.##", in_.water[k - 1].y)
                               : std::string(18, ' ');
    add_header(row);
  }
  add_header(rule);
  add_header("");
}

// Centres are visited for each X, then each Y. For each centre, radii go from rmax down in steps
// of d until rmin is passed or an arc has no slices. Every arc is sliced and drawn, and the best
// per centre and overall are tracked.
void Search::run(const std::vector<float>& xs, const std::vector<float>& ys) {
  const TrialArcSettings& s = in_.set;
  result_.clear();
  add_result("");
  add_result(title_ + " // 計算結果の出力");
  add_result("");
  add_result("  NO.   Xc     Yc      r      R(" + ForceUnit + "/m)   D(" + ForceUnit + "/m)   Fs(R/D)   Pr(" +
             ForceUnit + "/m)");
  add_result(rule35());
  // These start values lose to any real Fs or Pr at the first comparison.
  best_.fs = 10000000;
  best_.pr = -10000000;
  int centre = 0;
  const GroundLine& ground = in_.lines[N_];
  for (const float xc : xs) {
    for (const float yc : ys) {
      section_view();
      centre_mark(xc, yc);
      const RadiusLimits lim = ECALC_DISTANCE(xc, yc, s.el, ground);
      // A centre below the ground ends the remaining Y values for this X, and the next X starts
      // again from the lowest Y.
      if (lim.status == -2) break;
      // A centre at or below EL is skipped without being numbered.
      if (lim.status == -1) continue;
      ++centre;
      float centre_fs = 100000000, centre_pr = -100000000;
      for (int k = 0; k < kMaxRadii; ++k) {
        // For example, rmax 30, rmin 12.5 and d 1 give radii 30, 29, … 13.
        const float r = single(double(lim.rmax) - k * double(s.d));
        if (!(r >= lim.rmin)) break;
        const Circle c{xc, yc, r};
        const ArcResult a = slice_arc(c, true);
        progress_pump();
        // Smaller radii at this centre are not tried once an arc yields no slices.
        if (a.n == 0) break;
        win().print_at(70, 3, format_picture("X=###.#", xc) + format_picture("/Y=###.# ", yc));
        win().print_at(70, 4, format_picture("R=###.#", r) + format_picture(" Fs= ##.###", a.fs));
        win().print_at(70, 5, format_picture("Pr=#####.##", a.pr));
        bool centre_better = false, search_better = false;
        if (!max_pr_) {
          // Candidates are the arcs with 0 < Fs < PFs when searching for Fs. When searching for
          // Pr, they are the arcs with both Pr and Fs positive.
          if (a.fs > 0 && a.fs < s.pfs) circles_.add(xc, yc, r, a.fs);
          centre_better = a.fs > 0 && a.fs < centre_fs;
          search_better = a.fs > 0 && a.fs < best_.fs;
        } else {
          if (a.pr > 0 && a.fs > 0) circles_.add(xc, yc, r, a.pr);
          centre_better = a.fs > 0 && a.pr > centre_pr;
          search_better = a.fs > 0 && a.pr > best_.pr;
        }
        // A line is written each time the centre's own best improves. One centre can therefore
        // give several lines, and the last is its best.
        if (centre_better) {
          centre_fs = a.fs, centre_pr = a.pr;
          // Room is kept for the completion lines, so the optimum and notes always fit.
          if (static_cast<int>(result_.size()) < kMaxTrialLines - kCompletionLines)
            result_.push_back(centre_line(centre, xc, yc, r, a.sums, a.fs, a.pr));
          else
            centre_lines_full_ = true;
        }
        // The comparison is strict, so a tie keeps the circle found first.
        if (search_better) {
          best_ = {centre, xc, yc, r, a.fs, a.pr, a.sums};
          found_ = true;
        }
      }
    }
  }
  out_.centres = centre;
  completion();
}

// Reports the optimum or the lack of one. The optimum is redrawn, re-sliced and stored in the
// reserved slots, and the notes about truncated lists follow.
void Search::completion() {
  add_result(rule35());
  section_view();
  if (!found_) {
    // Nothing to store: the optimum slots stay 0, so the graph draws no optimum.
    add_result(" 安全率が正となる円弧がありません。円弧中心の範囲とネバーラインを確認して下さい。");
    progress_print(70, 2, "安全率が正となる円弧がありません", 7);
    show_progress_message(0, "安全率が正となる円弧がありません。円弧中心の範囲とネバーラインを確認して下さい。");
    out_.found = false;
    return;
  }
  out_.found = true;
  centre_mark(best_.xc, best_.yc);
  // When all candidates are shown in colour 4, the optimum is drawn in 6 so it stands apart.
  const int colour = show_all_ ? 6 : 4;
  if (show_all_)
    for (int k = 1; k <= circles_.count; ++k) draw_arc({circles_.xc[k], circles_.yc[k], circles_.r[k]}, 4, false);
  const Circle c{best_.xc, best_.yc, best_.r};
  // The optimum is sliced again so its sums can be printed. The result line uses these recomputed
  // Fs and Pr.
  const ArcResult a = slice_arc(c, true);
  Window& w = win();
  w.print_at(70, 2, max_pr_ ? "最大抑止力計算結果" : "最小安全率計算結果");
  w.print_at(70, 3, format_picture("X=###.#", c.xc) + format_picture("/Y=###.# ", c.yc));
  w.print_at(70, 4, format_picture("R=###.#", c.r) + format_picture(" Fs= ##.###", best_.fs));
  w.print_at(70, 5, format_picture("Pr=#####.##", best_.pr));
  // FS_MAIN_GRAPHE reads the optimum from these reserved slots.
  circles_.xc[kOptimumSlot] = c.xc;
  circles_.yc[kOptimumSlot] = c.yc;
  circles_.r[kOptimumSlot] = c.r;
  circles_.fspr[kOptimumSlot] = best_.fs;
  circles_.fspr[kOptimumPrSlot] = best_.pr;
  draw_arc(c, colour, true);
  add_result(format_picture(" ### ", best_.centre) + format_picture(" ####.#", c.xc) + format_picture(" ####.#", c.yc) +
             format_picture(" ####.## ", c.r) + format_picture(" #####.##", a.sums.R) +
             format_picture("  #####.##", single(double(a.sums.T) + a.sums.Te)) + format_picture("  ###.###", a.fs) +
             format_picture("  #####.## << " + title_ + "の結果 >>", a.pr));
  add_result("");
  add_result("");
  const ThreePoints p = ENKO_3XY_CALC(c);
  // The three-point line is written only when ENKO_3XY_CALC reports a nonzero status.
  if (p.status != 0) {
    std::string line = " 円弧が通る３点座標：";
    for (const Pt& q : {p.p1, p.p2, p.p3}) line += format_picture(" (####.##", q.x) + format_picture(" /####.##)", q.y);
    add_result(line);
  }
  add_result("");
  add_result("");
  if (circles_.overflow) {
    add_result(" (注) 候補円弧が 9000 個を超えたため，9001 個目からは一覧と図に含めていません。");
    show_progress_message(0, "候補円弧が 9000 個を超えました（以降は記録せずに探索を続けました）");
  }
  if (centre_lines_full_) {
    add_result(" (注) 結果の行数が上限に達したため，途中の円弧中心の行を省略しました。");
    out_.lines_full = true;
  }
  w.print_at(70, 3, format_picture(" X=###.#", c.xc) + format_picture("/Y=###.# ", c.yc));
  w.print_at(70, 4, format_picture(" R=###.#", c.r) + format_picture(" Fs= ##.###", a.fs));
  w.print_at(70, 5, format_picture(" Pr=#####.##", a.pr));
}

}  // namespace

CandidateCircles::CandidateCircles() { clear(); }

// Slots 1..count hold candidates. fspr is one entry longer, so it also has room for the optimum's
// Pr slot.
void CandidateCircles::clear() {
  xc.assign(kOptimumSlot + 1, 0.0f);
  yc.assign(kOptimumSlot + 1, 0.0f);
  r.assign(kOptimumSlot + 1, 0.0f);
  fspr.assign(kOptimumPrSlot + 1, 0.0f);
  count = 0;
  overflow = false;
}

// Past kMaxCandidates the circle is dropped and overflow is set. The search itself goes on.
bool CandidateCircles::add(float x, float y, float radius, float value) {
  if (count >= kMaxCandidates) {
    overflow = true;
    return false;
  }
  ++count;
  xc[count] = x, yc[count] = y, r[count] = radius, fspr[count] = value;
  return true;
}

float RDIST(float x1, float y1, float x2, float y2) {
  const double dx = double(x2) - x1, dy = double(y2) - y1;
  return single(std::sqrt(dx * dx + dy * dy));
}

// The height of the centre above EL, which is the largest radius that stays above the never line.
// NoValue means the centre is at or below EL.
float DIS_R1(float, float yc, float el) { return yc > el ? single(double(yc) - el) : NoValue; }

// The distance to the ground's first point, or 0 for empty ground; DIS_R3 gives the same for the
// last point.
float DIS_R2(float xc, float yc, const GroundLine& g) {
  return g.empty() ? 0 : RDIST(xc, yc, g.front().x, g.front().y);
}

float DIS_R3(float xc, float yc, const GroundLine& g) {
  return g.empty() ? 0 : RDIST(xc, yc, g.back().x, g.back().y);
}

// The smallest radius is the least of the distances to the vertices that start a segment and the
// vertical distance to the ground under the centre. 999999 means the centre is below the ground.
// For example, ground at height 20 under a centre at (10, 30) gives v = 10.
float DIS_R4(float xc, float yc, const GroundLine& g) {
  float m = 10000000, gv = 0, v = 0;
  bool below_flat = false;
  for (std::size_t k = 0; k + 1 < g.size(); ++k) {
    const Pt a = g[k], b = g[k + 1];
    m = std::min(m, RDIST(xc, yc, a.x, a.y));
    if (!(a.x <= xc && xc <= b.x)) continue;
    LineAB line;
    const int status = F_LINE_AB(a, b, line);
    if (status == 1) {
      gv = F_LEVELY(line, xc);
      v = std::fabs(yc - gv);
    } else if (status == -1 && a.y > yc) {
      // A centre under a horizontal stretch of the ground lies below the ground as well.
      below_flat = true;
    }
  }
  // gv keeps the value from the last segment that spans xc.
  if (gv > yc || below_flat) return 999999;
  return m < v ? m : v;
}

// The least horizontal distance to any segment that spans yc with its start at or below it. It is
// 999999 when there is none.
float DIS_R5(float xc, float yc, const GroundLine& g) {
  float r = 999999;
  for (std::size_t k = 0; k + 1 < g.size(); ++k) {
    const Pt a = g[k], b = g[k + 1];
    if (!(a.y <= yc && yc <= b.y)) continue;
    LineAB line;
    if (F_LINE_AB(a, b, line) != 1) continue;
    const float x = F_LEVELX(line, yc);
    r = std::min(r, std::fabs(x - xc));
  }
  return r;
}

// Status -1 means the centre is not above EL, and -2 that it is below the ground. Otherwise rmax
// is the least of the height above EL, the distances to both ground ends and the horizontal
// distance. For example, a height of 30, ends at 35 and 50 and a horizontal distance of 25 give
// rmax 25.
RadiusLimits ECALC_DISTANCE(float xc, float yc, float el, const GroundLine& ground) {
  RadiusLimits out;
  const float d1 = DIS_R1(xc, yc, el);
  if (d1 == NoValue) {
    out.status = -1;
    return out;
  }
  out.rmin = DIS_R4(xc, yc, ground);
  if (out.rmin == 999999) {
    out.status = -2;
    return out;
  }
  out.rmax = std::min({100000000.0f, d1, DIS_R2(xc, yc, ground), DIS_R3(xc, yc, ground), DIS_R5(xc, yc, ground)});
  return out;
}

// The least of the distance to (xp, yp), the distance to the line's last point and the vertical
// distance to level e.
float FRMAX(float e, const GroundLine& line, float xc, float yc, float xp, float yp) {
  float r = RDIST(xc, yc, xp, yp);
  if (!line.empty()) r = std::min(r, RDIST(xc, yc, line.back().x, line.back().y));
  return std::min(r, std::fabs(yc - e));
}

namespace {

// Starts at lo and adds step until hi is reached, and hi is always the last value. For example, 0
// to 12 in steps of 5 gives 0, 5, 10, 12. A step that cannot advance a float gives only lo and hi.
void axis_values(float lo, float hi, float step, std::vector<float>& out) {
  out.clear();
  out.push_back(lo);
  float v = lo;
  while (static_cast<int>(out.size()) < kMaxCentreValues) {
    const float next = single(double(v) + step);
    if (next >= hi || !(next > v)) {
      out.push_back(hi);
      return;
    }
    out.push_back(next);
    v = next;
  }
  out.back() = hi;
}

float widened_step(float step, float lo, float hi) {
  // A step is at least floor(span/20 + 1). For example, a span of 100 turns step 5 into 6, which
  // keeps about 20 steps or fewer per axis.
  const double w = std::floor((double(hi) - lo) / 20 + 1);
  return w > step ? single(w) : step;
}

}  // namespace

void FXY_R(float& xd, float& yd, float xmin, float xmax, float ymin, float ymax, std::vector<float>& xs,
           std::vector<float>& ys) {
  // The widened steps are written back into the settings, so the report's dx and dy are the steps
  // actually used.
  xd = widened_step(xd, xmin, xmax);
  yd = widened_step(yd, ymin, ymax);
  axis_values(xmin, xmax, xd, xs);
  axis_values(ymin, ymax, yd, ys);
}

float arc_height(Circle c, float x) {
  // The lower half of the circle. NoValue outside xc ± r.
  const double q = double(c.r) * c.r - (double(x) - c.xc) * (double(x) - c.xc);
  return q < 0 ? NoValue : single(double(c.yc) - std::sqrt(q));
}

// The first two distinct crossings in segment order. It is false when fewer than two are found
// within max_segments.
bool arc_ground_crossings(Circle c, const GroundLine& ground, int max_segments, float& x1, float& x2) {
  int found = 0;
  for (std::size_t k = 0; k + 1 < ground.size() && static_cast<int>(k) < max_segments; ++k) {
    const Crossing x = CIRCLE_CLOSS2(c, ground[k], ground[k + 1]);
    if (x.flag != 1) continue;
    // A crossing at a vertex is reported by both segments that share it: it counts once.
    if (found == 1 && std::fabs(x.x - x1) <= kSameCrossing) continue;
    (found == 0 ? x1 : x2) = x.x;
    if (++found == 2) return true;
  }
  return false;
}

TrialArcOutcome FS_MAIN_ECALC(const std::string& folder, ReportLines& header, ReportLines& result,
                              CandidateCircles& circles) {
  TrialArcOutcome out;
  Window& w = win();
  w.cls();
  progress_print(40, 0, "【 計　算　中 】", 6);
  progress_print(1, 0, "1..INPUT DATA               ", 7);
  SearchInput in;
  try {
    in.set = read_trial_arc_settings(folder + kTrialArcWorkFile);
  } catch (const KovError& e) {
    out.error = std::string("計算用ファイル ") + kTrialArcWorkFile + " が読めません（" + record_io::reason_of(e) + "）。";
    return out;
  }
  if (!read_mode_work_files(folder, trial_mode_fill_dam(in.set.mode), in, out.error)) return out;
  if (!(in.set.d > 0) || !std::isfinite(in.set.d)) {
    out.error = "スライス間隔が正の値ではありません。";
    return out;
  }
  // A window without width or height is widened rather than divided by.
  if (!(in.xmax > in.xmin)) in.xmax = single(double(in.xmin) + 100);
  if (!(in.ymax > in.ymin)) in.ymax = single(double(in.ymin) + 100);
  // The graph sheet takes its extent from these values after any widening.
  GraphXMax = in.xmax;
  GraphYMax = in.ymax;
  in.hwl_v = single(text_value(in.hwl));
  in.lwl_v = single(text_value(in.lwl));
  in.mu_v = single(text_value(in.mu));
  std::vector<float> xs, ys;
  FXY_R(in.set.xd, in.set.yd, in.set.cx_min, in.set.cx_max, in.set.cy_min, in.set.cy_max, xs, ys);
  substitute_mode_water(in);
  circles.clear();
  // ok means the search ran, and out.found tells whether any arc with a positive safety factor was
  // found.
  out.ok = true;
  Search search(in, header, result, circles, out);
  search.header_lines();
  P_OPEN("CONS:");
  search.run(xs, ys);
  blank_progress_row(0, 4, 62);
  offer_hard_copy();
  P_CLOSE();
  return out;
}

}  // namespace kov
