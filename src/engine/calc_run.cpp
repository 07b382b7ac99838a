// The plain-mode calculation run.
#include "engine/calc_run.h"

#include <algorithm>
#include <cmath>

#include "engine/progress_view.h"
#include "engine/spreadsheet_export.h"
#include "platform/file_numbers.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "plot/plot.h"
#include "screen/number_text.h"

namespace kov {

namespace {

// Reads the text with text_value and narrows the result to single precision.
float value_of(const std::string& text) { return static_cast<float>(text_value(text)); }

LineTable line_table(const Polyline& l) { return LineTable(l.points()); }

// True only when no value is NaN or infinite; an empty list counts as finite.
bool all_finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// The numbers that the method's summary lines and result line show.
bool summary_finite(const CaseOutcome& o, const std::string& method) {
  // The area, the simple factor and the back-calculated value appear for every method, so they are
  // checked before the method-specific figures.
  if (!all_finite({o.area, o.fs_simple, o.back_value})) return false;
  if (method == "F" || method == "D") {
    const ForceSums& s = o.fd.sums;
    return all_finite({s.L, s.T, s.N, s.U, s.R, s.Te, s.Ne, o.fd.sumW, o.fd.Fs, o.fd.Pr});
  }
  if (method == "Y") {
    const JanbuResult& j = o.janbu;
    // A negative Janbu status prints the failure text instead of these figures, so they are
    // checked only when the solver succeeded.
    return j.status < 0 || all_finite({j.f0, j.Lc, j.d, j.sumD, j.sumR, j.Fs});
  }
  // Every other method code reaches here. A nonzero Morgenstern-Price status likewise prints
  // failure text, so F and λ are checked only when the status is 0.
  return o.mp.status != 0 || all_finite({o.mp.state.F, o.mp.state.lambda});
}

// Everything the run does for one case: the report rows and the drawing of each slice as
// the slicer accepts it, then the summary, the results and the screen's result line.
class CaseRun : public CaseObserver {
 public:
  // The three line arrays of case k are bound by reference once, so the case rows are written
  // straight into the report. Case k must already exist in each of those arrays.
  CaseRun(int k, const std::string& folder, const CalcWorkData& d, CalcModel& model, const SectionWindow& view,
          CalcReport& report)
      : k_(k), folder_(folder), d_(d), model_(model), view_(view), report_(report),
        geo_(report.CaseReportLines[k]), force_(report.CaseResistanceLines[k]), mp_(report.CaseMPLines[k]),
        method_(report.method) {}

  // Calculates the case; false when it ended with the message of error().
  bool run(const SlipCase& sc, std::string& basis);
  const std::string& error() const { return error_; }
  // A message to show although the case was calculated (the CSV file could not be written).
  const std::string& notice() const { return notice_; }

  // The slicer calls this before each boundary interval. It shows the number of slices accepted so
  // far and pumps the progress display.
  void step(int, int n) override {
    show_slice_count(n);
    progress_pump();
  }
  // The slicer calls this after a false exit near the head. Both tables are cut back to just below
  // their headings, which drops the rows of the discarded slices before numbering starts again.
  void restart() override {
    geo_.resize(geo_table_);
    force_.resize(force_table_);
  }
  void slice(const SliceView& v) override;

 private:
  bool fail(const std::vector<std::string>& message);
  void summary(const CalcCase& cc, const CaseOutcome& o);
  void csv_row(const CalcCase& cc, const CaseOutcome& o);

  int k_;
  const std::string& folder_;
  const CalcWorkData& d_;
  CalcModel& model_;
  const SectionWindow& view_;
  CalcReport& report_;
  ReportLines &geo_, &force_, &mp_;
  const std::string& method_;
  bool beyond_ = false;  // a value for the report is infinite or undefined
  // head_ is the geometry size after the case heading and is where fail() cuts back. The two table
  // sizes are recorded after the table headings and are used by restart().
  std::size_t head_ = 0, geo_table_ = 0, force_table_ = 0;
  // The seismic angle of the case loads, copied into every force row.
  float alpha_ = 0;
  std::string error_, notice_;
};

// Adds one geometry row and one force row for slice v.n, then draws the slice. For slice 1, the
// left-edge rows go first, so each table starts at the left boundary of the slip mass.
void CaseRun::slice(const SliceView& v) {
  const SliceTable& t = *v.table;
  const int n = v.n;
  // Entry 0 of the top arrays is unused because strata are numbered from 1.
  const std::span<const float> tl = v.top_l.subspan(1), tr = v.top_r.subspan(1);
  if (n == 1) {
    geo_.push_back(geometry_left_row(t.xl[1], t.ysl[1], t.hl[1], tl));
    force_.push_back(force_left_row(method_, t.xl[1], t.pr[1]));
  }
  GeometryRow g;
  g.i = n, g.xr = t.xr[n], g.b = t.b[n], g.slip_y = t.ysr[n], g.water_y = t.hr[n], g.tops = tr;
  // For method D, the reported weight is W plus ww, added in double and narrowed.
  g.W = method_ == "D" ? static_cast<float>(double(t.W[n]) + t.ww[n]) : t.W[n];
  g.theta = t.theta[n], g.C = t.C[n], g.phi = t.phi[n];
  geo_.push_back(geometry_row(g));
  ForceRow f;
  f.i = n, f.xr = t.xr[n], f.L = t.L[n], f.T = t.T[n], f.N = t.N[n], f.U = t.U[n], f.Te = t.Te[n];
  f.Ne = t.Ne[n], f.En = t.pr[n], f.R = t.R[n], f.net = t.net[n];
  f.drive_sum = v.drive_sum, f.resist_sum = v.resist_sum, f.net_sum = v.net_sum, f.alpha = alpha_;
  force_.push_back(force_row(method_, f));
  // The rows are still pushed. The flag only makes run() abandon the case once slicing has
  // finished.
  if (!all_finite({g.xr, g.b, g.slip_y, g.water_y, g.W, g.theta, g.C, g.phi, f.L, f.T, f.N, f.U, f.Te, f.Ne, f.En,
                   f.R, f.net, f.drive_sum, f.resist_sum, f.net_sum}))
    beyond_ = true;
  draw_progress_slice(view_, {t.xl[n], t.xr[n], t.gl[n], t.gr[n], t.ysl[n], t.ysr[n], t.hl[n], t.hr[n], t.wl[n],
                              t.wr[n], tl, tr});
  progress_pump();
}

// Keeps the case heading, replaces the geometry rows below it with a blank line and the message,
// and replaces the whole force table with the message. It then shows an NG result line and appends
// the message lines to error_ with no separator. It always returns false, so callers can write
// return fail(...).
bool CaseRun::fail(const std::vector<std::string>& message) {
  geo_.resize(head_);
  geo_.push_back("");
  force_.clear();
  for (const std::string& m : message) geo_.push_back(m), force_.push_back(m);
  // For method M, the MP lines are printed instead of the force lines, so they receive the same
  // message.
  if (method_ == "M") mp_ = force_;
  blank_progress_row(0, 4, 62);
  show_result_panel(k_);
  ResultLine ng;
  ng.failed = true;
  show_case_result(k_, result_line(ng));
  for (const std::string& m : message) error_ += m;
  return false;
}

// The order matters here. The heading and the boundary check come before any table, the table
// heading sizes are recorded before slicing so restart() can cut back to them, and calc_case calls
// back into step, slice and restart on this object.
bool CaseRun::run(const SlipCase& sc, std::string& basis) {
  const CalcCase cc = calc_case_of(sc, basis);
  // A global, overwritten by each case, so it holds the target of the case read last.
  BackCalcTargetFs = cc.target.fs;
  alpha_ = cc.loads.alpha;
  CaseResult& result = report_.CaseResults[k_];
  // Fs and Pr start at 0 and are set only when the case succeeds, so a failed case keeps zeros
  // with its PFs and alpha.
  result = {0, 0, cc.loads.PFs, cc.loads.alpha};

  show_progress_step("2..Keijo OUTPUT               ");
  add_case_head(geo_, k_, sc);
  head_ = geo_.size();
  show_progress_step("3..SORT                ");
  // Checked before slicing, so a case whose grid would be too coarse fails before any table row is
  // written.
  if (boundary_list_cut_short(model_, cc))
    return fail({"スライス数が上限を超えます。", "スライス間隔を広げて下さい。"});
  geo_.push_back(geometry_rule(model_.strata));
  geo_.push_back(geometry_heading(model_.strata));
  geo_.push_back(geometry_rule(model_.strata));
  force_.push_back(force_rule(method_));
  force_.push_back(force_heading(method_));
  force_.push_back(force_rule(method_));
  geo_table_ = geo_.size();
  force_table_ = force_.size();
  show_progress_step("4..SLICECALC                        ");

  const CaseOutcome o = calc_case(model_, cc, this);
  switch (o.status) {
    case CaseStatus::InvalidArc: return fail(invalid_arc_message(o.invalid_shape));
    case CaseStatus::InvalidModel: return fail({"すべり面または地層のデータがありません。", "データをもう一度確認して下さい。"});
    case CaseStatus::NoInterval: return fail({"スライス間隔が正しくありません。", "データをもう一度確認して下さい。"});
    case CaseStatus::Ok: break;
  }
  // Weights or forces beyond a single (huge unit weights, say) leave no number to report.
  if (beyond_ || !summary_finite(o, method_))
    return fail({"計算値が扱える範囲を超えました。", "データをもう一度確認して下さい。"});
  blank_progress_row(0, 4, 62);
  show_result_panel(k_);
  // The summary adds lines, so the line limit can only be checked after it. A case over the limit
  // first shows its result line, and fail() then shows NG.
  summary(cc, o);
  if (geo_.size() > kMaxReportLines || force_.size() > kMaxReportLines || mp_.size() > kMaxReportLines)
    return fail({"計算結果の行数が上限（２１００行）を超えました。", "スライス間隔を広げて下さい。"});
  result.fs = o.result_fs;
  result.pr = o.result_pr;
  // The CSV row is written only for a case that passed every check.
  csv_row(cc, o);
  return true;
}

void CaseRun::summary(const CalcCase& cc, const CaseOutcome& o) {
  // A target factor of 0 means no back-calculation was asked for.
  const bool target = cc.target.fs != 0;
  const BackCalcLine back{cc.target.fs, cc.target.basis, cc.target.given, o.back_value};
  // line.fs starts as the case result. The Janbu and Morgenstern-Price branches replace it with
  // their own Fs, or mark the line failed.
  ResultLine line{.method = method_, .target = target, .fs = o.result_fs, .pr = o.result_pr, .back = back};
  const CaseLoads& loads = cc.loads;
  if (method_ == "F" || method_ == "D") {
    const ForceSums& s = o.fd.sums;
    add_simple_summary(force_, method_,
                       {s.L, s.T, s.N, s.U, s.R, o.fd.sumW, s.Te, s.Ne, o.area, loads.alpha, loads.P, loads.Q, o.fd.Fs,
                        loads.PFs, o.fd.Pr, target});
    if (target) add_back_calc_lines(force_, back);
    geo_.push_back(geometry_rule(model_.strata));
  } else if (method_ == "Y") {
    blank_progress_row(1, 4, 45);
    blank_progress_row(1, 0, 23);
    if (o.janbu.status >= 0) {
      const JanbuResult& j = o.janbu;
      add_janbu_summary(force_, {j.f0, j.Lc, j.d, loads.Q, loads.P, j.sumD, j.sumR, o.area, o.fs_simple, j.Fs});
      if (target) add_back_calc_lines(force_, back);
      line.fs = j.Fs;
    } else {
      // A negative Janbu status reports only the simple factor, and the result line is marked
      // failed.
      add_janbu_failure(force_, o.fs_simple);
      line.failed = true;
    }
    geo_.push_back(geometry_rule(model_.strata));
  } else {
    geo_.push_back(geometry_rule(model_.strata));
    if (o.mp.status == 0) {
      // The MP lines are built from the force lines plus the solver's table, so back-calculation
      // lines must be added to both.
      mp_ = mp_lines(force_, o.mp.table,
                     {o.fs_simple, static_cast<float>(o.mp.state.F), static_cast<float>(o.mp.state.lambda), o.mp.eps});
      if (target) {
        add_back_calc_lines(force_, back);
        add_back_calc_lines(mp_, back);
      }
      line.fs = static_cast<float>(o.mp.state.F);
    } else {
      // The NG text goes to the lines the outputs print for this method too.
      add_mp_failure(force_, o.fs_simple);
      mp_ = force_;
      line.failed = true;
    }
  }
  show_case_result(k_, result_line(line));
}

void CaseRun::csv_row(const CalcCase& cc, const CaseOutcome& o) {
  // Only the simplified and fill-dam methods have a CSV row.
  if (method_ != "F" && method_ != "D") return;
  const ForceSums& s = o.fd.sums;
  CsvRow row;
  row.name = d_.general.name;
  row.comment = d_.general.comment;
  // The strength written is set 1 of stratum 1.
  row.c = d_.strata[1].c[1];
  row.phi = d_.strata[1].phi[1];
  row.fs = o.fd.Fs;
  // With a target, the given value goes to the basis column and the back-calculated value to the
  // other one. For basis "C", c holds the given value and φ the result. Fs becomes the target
  // factor.
  if (cc.target.fs != 0) {
    (cc.target.basis == "C" ? row.c : row.phi) = cc.target.given;
    (cc.target.basis == "C" ? row.phi : row.c) = o.back_value;
    row.fs = cc.target.fs;
  }
  row.pfs = cc.loads.PFs;
  row.R = s.R;
  // The driving sum is T plus the seismic Te, added in double.
  row.D = static_cast<float>(double(s.T) + s.Te);
  row.Pr = o.fd.Pr;
  row.N = s.N, row.Ne = s.Ne, row.T = s.T, row.Te = s.Te, row.L = s.L, row.U = s.U;
  // A file that cannot be written is told; the results stand.
  notice_ = EXCEL_FILE(folder_, row);
}

// Shows why the run could not start; an interactive run waits for a key.
void refuse(const std::string& error, int hard_copy_offer) {
  Window& w = win();
  w.color(7);
  w.print_at(1, 2, error);
  // Only an interactive run (offer 1) prints the prompt and blocks on a key.
  if (hard_copy_offer == 1) {
    w.print_at(1, 3, "<Hit Any Key!>");
    w.wait_key();
  }
}

}  // namespace

// Copies the general settings and, for strata 1..n, the lines, unit weights and every strength
// set. The stratum count is clamped to 0..kMaxStrata.
CalcModel calc_model_of(const CalcWorkData& d) {
  const WorkGeneral& g = d.general;
  CalcModel m;
  m.method = normalise_method(g.formula);
  m.pore_model = g.pore_model;
  m.slice_interval = g.slice_interval;
  m.calc_range = g.calc_range;
  m.hwl = value_of(g.hwl);
  m.lwl = value_of(g.lwl);
  m.mu = value_of(g.residual_ratio);
  m.residual1 = g.residual_cond1;
  m.residual2 = g.residual_cond2;
  m.seismic_flag = g.seismic_flag;
  m.seismic_coefficient = g.seismic_coef;
  const int n = std::clamp(g.strata, 0, kMaxStrata);
  m.set_strata(n);
  for (int s = 1; s <= n; ++s) {
    const WorkStratum& st = d.strata[s];
    m.lines[s] = line_table(st.line);
    m.gamma_t[s] = st.w1;
    // The fill-dam method takes w3 as the weight below the water, and the other methods take w2.
    m.gamma_below[s] = m.method == "D" ? st.w3 : st.w2;
    for (int k = 1; k <= kMaxStrengthSets; ++k) m.c[k][s] = st.c[k], m.phi[k][s] = st.phi[k];
  }
  m.water = line_table(d.water);
  return m;
}

// basis is a reference kept by the caller across cases, so a case with a basis code other than 1
// or 2 inherits the previous case's basis.
CalcCase calc_case_of(const SlipCase& c, std::string& basis) {
  if (c.basis == 1) basis = "C";
  if (c.basis == 2) basis = "F";
  CalcCase cc;
  cc.segments = c.segments;
  cc.target = {c.target_fs, basis, c.fixed_value};
  cc.loads = {c.restraint_p, c.external_q, c.pfs, c.alpha};
  return cc;
}

bool boundary_list_cut_short(const CalcModel& m, const CalcCase& c) {
  // With no strata, no segments, a non-positive interval or an empty top line, there is nothing to
  // compare, so the answer is false.
  if (m.strata < 1 || c.segments.empty() || !(m.slice_interval > 0)) return false;
  const LineTable& top = m.lines[m.strata];
  const int n = top.points();
  if (n < 1) return false;
  // x0 starts far to the right and ends as the smallest first x of any non-empty stratum line.
  double x0 = 1000000;
  for (int s = 1; s <= m.strata; ++s)
    if (m.lines[s].points() > 0) x0 = std::min(x0, double(m.lines[s].x[1]));
  // Values collected before the grid: the top line's points 0..n, X1 of segment 1, X2 and
  // X3 of every segment.
  const int room = kMaxBoundaries - (n + 2 + 2 * static_cast<int>(c.segments.size()));
  // Example: 10 top points and 2 segments leave room = 1000 − 16 = 984. With x0 = 0.3 and an
  // interval of 1, this gives 0 − 2 + 984 = 982. A slip surface ending at 990 under a top line
  // ending at 1000 is then cut short.
  const double last_grid = std::floor(x0) - 2.0 * m.slice_interval + std::max(room, 0) * double(m.slice_interval);
  const SlipSegment& end = c.segments.back();
  // A FrontArc segment ends at p2, and every other shape ends at p3.
  const double slip_end = end.shape == shape::FrontArc ? end.p2.x : end.p3.x;
  return last_grid < std::min(slip_end, double(top.x[n]));
}

bool FS_MAIN_CALC(const std::string& folder, int hard_copy_offer, CalcReport& report) {
  // The report is cleared first, so a run refused for unreadable files leaves only report.error
  // set.
  report.clear();
  Window& w = win();
  w.cls();
  w.color(6);
  w.print_at(40, 0, "【 計　算　中 】");
  w.color(7);
  w.print_at(1, 0, "1..INPUT DATA               ");

  CalcWorkData d;
  WorkFilesResult read = read_calc_work_files(folder, d);
  if (!read.ok) {
    report.error = read.error;
    refuse(read.error, hard_copy_offer);
    return false;
  }
  // The substitute water line must be applied before calc_model_of, which copies the water line as
  // it stands.
  apply_water_substitute(d);
  CalcModel model = calc_model_of(d);
  // The stated case count is clamped to kMaxCases, and the loop also stops at the number of cases
  // actually read.
  report.cases = std::clamp(d.general.cases, 0, kMaxCases);
  report.method = model.method;
  report.ReportHeaderLines = header_report_lines(d, model.method);

  const WorkGeneral& g = d.general;
  ProgressWindow win_box{g.xmin, g.xmax, g.ymin, g.ymax};
  const SectionWindow view = fit_progress_view(win_box.xmin, win_box.ymin, win_box.xmax, win_box.ymax);
  P_OPEN("CONS:");
  show_progress_titles("  ＫＯＶ－１ 斜面安定解析 / " + method_label(model.method) + "<" + g.name + ">", g.comment);
  draw_progress_box();
  draw_progress_levels(view, win_box, model.hwl, model.lwl);
  draw_progress_grid(view, win_box, progress_grid_step(win_box.ymin, win_box.ymax));

  // Shared by every case, so a case can inherit the basis of the one before.
  std::string basis;
  int messages = 0;
  for (int k = 1; k <= report.cases && k <= static_cast<int>(d.cases.size()); ++k) {
    CaseRun run(k, folder, d, model, view, report);
    run.run(d.cases[k - 1], basis);
    report.case_errors[k] = run.error();
    // Only the first nonempty spreadsheet notice is kept in the report.
    if (report.spreadsheet_error.empty()) report.spreadsheet_error = run.notice();
    // Each nonempty error or notice goes to the next free message row, prefixed with the case
    // number.
    for (const std::string* m : {&run.error(), &run.notice()})
      if (!m->empty()) show_progress_message(messages++, format_picture("ｹｰｽ ##：", k) + *m);
  }

  blank_progress_row(0, 4, 62);
  if (hard_copy_offer == 1) offer_hard_copy();
  P_CLOSE();
  return true;
}

std::vector<std::string> invalid_arc_message(int shape) {
  // FrontArc and RearArc get their own first line, and any other shape code gets the three-point
  // message.
  const char* first = shape == shape::FrontArc  ? "後ろの直線に接する円弧が間違っています！"
                      : shape == shape::RearArc ? "前の直線に接する円弧が間違っています！"
                                                : "３点円弧が間違っています！";
  return {first, "データをもう一度確認して下さい。"};
}

}  // namespace kov
