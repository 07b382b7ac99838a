// The trial dam water level calculation.
#include "trial/dam_calc.h"

#include <algorithm>

#include "engine/calc_run.h"
#include "engine/case_calc.h"
#include "engine/progress_view.h"
#include "engine/record_io.h"
#include "engine/slice_kit.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "plot/plot.h"
#include "screen/number_text.h"

namespace kov {

namespace {

// Both overloads forward to format_picture, so an int keeps its integer form in the picture rather
// than being widened to float.
std::string pic(std::string_view picture, float v) { return format_picture(picture, v); }
std::string pic(std::string_view picture, int v) { return format_picture(picture, v); }

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A negative width is clamped to zero, giving an empty string rather than a huge allocation.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }

// Narrows a double to float; sums and products below are taken in double and rounded once, e.g. W
// + ww or alpha * resist_sum - drive_sum.
float single(double v) { return static_cast<float>(v); }

// FSBAK.$$D and the three work files (FSBAK.$$3 holds the one case); "" or why they cannot
// be read.
std::string read_work_files(const std::string& folder, DamRun& run, CalcWorkData& d) {
  // The dam settings are read before the work files, so a missing FSBAK.$$D is reported with its
  // own reason even when the other files are also bad.
  try {
    run.settings = read_dam_settings(folder + kDamWorkFile);
  } catch (const KovError& e) {
    return std::string("計算用ファイル ") + kDamWorkFile + " が読めません（" + record_io::reason_of(e) + "）。";
  }
  const WorkFilesResult r = read_calc_work_files(folder, d);
  if (!r.ok) return r.error;
  if (d.cases.empty()) return "すべり面のデータがありません。";
  const DamSettings& s = run.settings;
  // Layer 0 is accepted, as is any layer up to the stratum count; anything outside 0..strata stops
  // the run.
  if (s.layer < 0 || s.layer > d.general.strata) return "残留条件設定(1)が範囲外です。";
  if (s.count < 1) return "水位条件数が正しくありません。";
  return "";
}

// ---- Report lines ----

// The force table's rule: 46 "─", 50 for the fill-dam method.
std::string force_rule_b(const std::string& method) { return repeat("─", method == "D" ? 50 : 46); }

// The fill-dam heading adds an En column, matching the pr value written after Ne in each fill-dam
// row of the force table.
std::string force_heading_b(const std::string& method) {
  return std::string(" NO.    X       L       T       N       U ") +
         (method == "D" ? "      Te      Ne       En       R       Pi       Ru"
                        : "      Te      Ne       R       Pi       Ru");
}

// Clears the screen and shows a message that ends the run, then waits for a key.
void stop_with(const std::vector<std::string>& lines) {
  Window& w = win();
  w.cls();
  w.color(7);
  int row = 1;
  for (const std::string& l : lines) w.print_at(1, row++, l);
  // The key prompt is printed one row below the last message line, leaving a blank row between
  // them.
  w.print_at(1, row + 1, "  < Hit Any Key! >");
  w.wait_key();
}

// One condition: its tables as the slicer accepts each slice, and the drawing.
class ConditionRun : public CaseObserver {
 public:
  // An alpha of 0 is taken as 1, so ru becomes resist_sum - drive_sum when the case gives no
  // factor; geo_ and force_ are references into this condition's report and resistance lines.
  ConditionRun(int c, DamRun& run, const SectionWindow& view, float alpha)
      : c_(c), run_(run), view_(view), alpha_(alpha == 0 ? 1.0f : alpha), method_(run.method),
        geo_(run.report[c]), force_(run.resistance[c]) {}

  // Remembers how many lines the tables held before slicing, so restart can cut them back to this
  // point.
  void table_start() {
    geo_table_ = geo_.size();
    force_table_ = force_.size();
  }
  void step(int, int n) override {
    show_slice_count(n);
    progress_pump();
  }
  // When the slicer starts over, every row and boundary point added since table_start is dropped;
  // slip elevations belong to condition 1 only, so other conditions leave them untouched.
  void restart() override {
    geo_.resize(geo_table_);
    force_.resize(force_table_);
    run_.boundary_x[c_].clear();
    run_.water_levels[c_].clear();
    if (c_ == 1) run_.slip_elevations.clear();
  }
  void slice(const SliceView& v) override;

 private:
  int c_;
  DamRun& run_;
  const SectionWindow& view_;
  float alpha_;
  const std::string& method_;
  ReportLines &geo_, &force_;
  std::size_t geo_table_ = 0, force_table_ = 0;
};

void ConditionRun::slice(const SliceView& v) {
  const SliceTable& t = *v.table;
  const int n = v.n;
  // top_l is indexed from 1, so its size less one is the number of stratum tops.
  const int nst = static_cast<int>(v.top_l.size()) - 1;
  const bool dam = method_ == "D";
  std::vector<float>& bx = run_.boundary_x[c_];
  std::vector<float>& wl = run_.water_levels[c_];
  // The first slice also writes a row numbered 0 for its left edge, and starts the boundary,
  // water-level and slip-elevation lists from that left edge.
  if (n == 1) {
    std::string g = pic("### ", 0) + pic("####.##       ", t.xl[1]) + pic(" ####.##", t.ysl[1]) + pic(" ####.##", t.hl[1]);
    for (int s = 1; s <= nst; ++s) g += pic(" ####.##", v.top_l[s]);
    geo_.push_back(g);
    std::string f = pic("### ", 0) + pic("####.##       ", t.xl[1]);
    if (dam) f += blanks(40) + pic(" ######.##", t.pr[1]);
    force_.push_back(f);
    bx.assign(1, t.xl[1]);
    // The recorded water level is the lower of the water surface and the ground, so water above
    // the ground is cut to the ground.
    wl.assign(1, std::min(t.hl[1], t.gl[1]));
    if (c_ == 1) run_.slip_elevations.assign(1, t.ysl[1]);
  }
  std::string g = pic("### ", n) + pic("####.##", t.xr[n]) + pic("####.##", t.b[n]) + pic(" ####.##", t.ysr[n]) +
                  pic(" ####.##", t.hr[n]);
  for (int s = 1; s <= nst; ++s) g += pic(" ####.##", v.top_r[s]);
  // The fill-dam method shows the slice weight plus ww; the other method shows W alone.
  const float shown = dam ? single(double(t.W[n]) + t.ww[n]) : t.W[n];
  g += pic(" #####.##", shown) + pic("####.#", single(double(t.theta[n]) * 180 / kPi)) + pic("####.##", t.C[n]) +
       pic("  ##.##", t.phi[n]);
  geo_.push_back(g);
  // Running unbalanced force: for example alpha 1.2, resist_sum 100 and drive_sum 90 give 1.2 *
  // 100 - 90 = 30.
  const float ru = single(double(alpha_) * v.resist_sum - v.drive_sum);
  std::string f = pic("###", n) + pic(" ####.##", t.xr[n]) + pic(" ####.##", t.L[n]) + pic(" ####.##", t.T[n]) +
                  pic(" ####.##", t.N[n]) + pic(" ####.##", t.U[n]) + pic(" ####.##", t.Te[n]) +
                  pic(" ####.##", t.Ne[n]);
  if (dam) f += pic(" #####.##", t.pr[n]);
  f += pic("######.##", t.R[n]) + pic("######.##", t.net[n]) + pic("######.##", ru);
  force_.push_back(f);

  // Each slice draws the ground in colour 7, the stratum tops 1..nst-1 with pen 2 in colour 6, the
  // water surface in colour 3 and the slip face in colour 4.
  G_LINE({t.xl[n], t.gl[n]}, {t.xr[n], t.gr[n]}, 0, 7, view_);
  for (int s = 1; s < nst; ++s) G_LINE({t.xl[n], v.top_l[s]}, {t.xr[n], v.top_r[s]}, 2, 6, view_);
  G_LINE({t.xl[n], t.hl[n]}, {t.xr[n], t.hr[n]}, 0, 3, view_);
  G_LINE({t.xl[n], t.ysl[n]}, {t.xr[n], t.ysr[n]}, 0, 4, view_);

  bx.push_back(t.xr[n]);
  wl.push_back(std::min(t.hr[n], t.gr[n]));
  if (c_ == 1) run_.slip_elevations.push_back(t.ysr[n]);
  progress_pump();
}

}  // namespace

std::string dam_method_text(const std::string& method) {
  // Any method other than "F" is named as the fill-dam method.
  return method == "F" ? "基準水面法（基準水位変化）" : "フィルダム法（基準水位変化）";
}

std::string condition_text(const WaterCondition& c) {
  // A drawdown from hwl to lwl shows mu as a percentage, e.g. mu 0.35 prints 35%; otherwise only
  // lwl is shown, as the standard water surface.
  if (c.hwl > c.lwl)
    return pic("湛 水 条 件：####.##m →", c.hwl) + pic("####.##m ", c.lwl) + pic("(μ=###%)", single(double(c.mu) * 100));
  return pic("湛 水 条 件：####.##m （基準水面）", c.lwl);
}

ReportLines dam_header_lines(const CalcWorkData& d, const DamSettings& s, const std::string& method,
                             const SlipCase& c) {
  const WorkGeneral& g = d.general;
  // The stratum count is clamped to 0..kMaxStrata, so the loops over strata below stay inside the
  // tables.
  const int n = std::clamp(g.strata, 0, kMaxStrata);
  ReportLines out;
  out.push_back("    ***  ＫＯＶ－Ｐ１（ 多層地盤安定解析 / ダム湛水試行 ） Ver.1.1 （β）***");
  out.push_back("");
  out.push_back("【入力データ】");
  out.push_back("ファイル名 ：" + g.name);
  out.push_back("コ メ ン ト：" + g.comment);
  out.push_back(pic("計算ケース ：ｹｰｽ ##", s.slip_case));
  out.push_back(pic("コラム間隔 ：###.#m  ", g.slice_interval));
  if (g.seismic_flag == "Y" || g.seismic_flag == "y") {
    const float k = single(text_value(g.seismic_coef));
    std::string line = format_picture_text("地  震  時 ：& & ", "有");
    // With alpha 0 only K is printed; otherwise K and alpha share one bracketed pair.
    if (c.alpha == 0)
      line += pic("(K= #.###)", k);
    else
      line += pic("(K=##.###", k) + pic(" ，α=##.###)", c.alpha);
    out.push_back(line);
  } else {
    out.push_back(format_picture_text("地  震  時 ：& & ", "無"));
  }
  out.push_back("計　算　式 ：" + dam_method_text(method));
  out.push_back(pic("地　層  数 ：### 層  ", n));
  if (method == "F") {
    out.push_back("間 隙 水 圧：" + pore_model_text(g.pore_model));
  }
  out.push_back("土 質 定 数：");
  out.push_back(method == "D" ? "    地層    γt   γsat   Ｃ1   φ1    Ｃ2   φ2    Ｃ3   φ3  "
                              : "    地層    γt    γw    Ｃ1   φ1    Ｃ2   φ2    Ｃ3   φ3  ");
  // Strata are listed from the top one, n, down to 1, and the fill mark goes on the top stratum
  // only.
  for (int st = n; st >= 1; --st) {
    const WorkStratum& w = d.strata[st];
    // The second unit weight column is w3 under the fill-dam method and w2 otherwise, matching the
    // γsat and γw headings.
    std::string line = pic("   ###層", st) + pic("  ##.## ", w.w1) + pic("###.##", method == "D" ? w.w3 : w.w2);
    for (int k = 1; k <= kMaxStrengthSets; ++k) line += pic(" ###.##", w.c[k]) + pic(" ##.##", w.phi[k]);
    if (st == n && g.fill_switch == 1) line += "（盛土）";
    out.push_back(line);
  }
  out.push_back("");
  if (g.fill_switch == 1) add_fill_cut(out, "盛土デ－タ ：", g.fill);
  if (g.cut_switch == 1) add_fill_cut(out, "切土デ－タ ：", g.cut);
  out.push_back("座標デ－タ ：");
  std::string heading = " NO．";
  for (int st = 1; st <= n; ++st) heading += pic(" (##) X ─── Y   ", st);
  out.push_back(heading + "      Xw─── Yw ");
  const std::string rule = repeat("─", 11 + 10 * n);
  out.push_back(rule);
  // The coordinate table has as many rows as the longest of the water line and the stratum lines.
  int rows = d.water.count();
  for (int st = 1; st <= n; ++st) rows = std::max(rows, d.strata[st].line.count());
  // No point k, or a point (0, 0) after the first, leaves its columns blank.
  auto point = [](const Polyline& l, int p, const char* ypic, int width) {
    if (p > l.count() || (p > 1 && l.x[p] == 0 && l.y[p] == 0)) return blanks(width);
    return pic(" #####.##", l.x[p]) + pic(ypic, l.y[p]);
  };
  for (int p = 1; p <= rows; ++p) {
    std::string line = pic("#### ", p);
    for (int st = 1; st <= n; ++st) line += point(d.strata[st].line, p, " #####.## ", 19);
    out.push_back(line + point(d.water, p, " #####.##", 18));
  }
  out.push_back(rule);
  return out;
}

bool FS_MAIN_DCALC(const std::string& folder, DamRun& run) {
  Window& w = win();
  w.cls();
  CalcWorkData d;
  run.error = read_work_files(folder, run, d);
  const DamSettings& set = run.settings;
  // Any settings method other than "F" runs as "D".
  run.method = set.method == "F" ? "F" : "D";
  progress_print(40, 0, "【 計　算　中 】", 6);
  progress_print(1, 0, "1..INPUT DATA               ", 7);
  // The error is checked only after the screen is cleared and the first progress line drawn, so
  // the message replaces that screen.
  if (!run.error.empty()) {
    stop_with({run.error});
    return false;
  }
  apply_water_substitute(d);
  d.general.formula = run.method;
  CalcModel model = calc_model_of(d);
  // The residual settings are copied once; each condition changes only the water levels of this
  // shared model.
  model.residual1 = set.layer;
  model.residual2 = set.residual_ref;
  const SlipCase& sc = d.cases.front();
  std::string basis;
  CalcCase cc = calc_case_of(sc, basis);
  // The target is emptied, so the case is only evaluated here.
  cc.target = {};  // no back-calculation in this mode
  run.header = dam_header_lines(d, set, run.method, sc);

  const WorkGeneral& g = d.general;
  ProgressWindow box{g.xmin, g.xmax, g.ymin, g.ymax};
  const SectionWindow view = fit_progress_view(box.xmin, box.ymin, box.xmax, box.ymax);
  const float grid = progress_grid_step(box.ymin, box.ymax);
  P_OPEN("CONS:");
  // At most kMaxDamConditions conditions are run, however large the settings count.
  const int conditions = std::min(set.count, kMaxDamConditions);
  for (int c = 1; c <= conditions; ++c) {
    const WaterCondition& wc = set.conditions[c];
    run.report[c].clear();
    run.resistance[c].clear();
    show_progress_titles("  ＫＯＶ－１ 斜面安定解析 / 湛水 " + dam_method_text(run.method) + "<" + g.name + ">", g.comment);
    P_PEN(1);
    draw_progress_box();
    draw_progress_levels(view, box, wc.hwl, wc.lwl);
    draw_progress_grid(view, box, grid);

    show_progress_step("2..Keijo OUTPUT               ");
    ReportLines& geo = run.report[c];
    ReportLines& force = run.resistance[c];
    for (const char* l : {"", "", "", "【出力データ】", ""}) geo.push_back(l);
    geo.push_back("コ メ ン ト： " + wc.comment);
    geo.push_back(condition_text(wc));
    geo.push_back(pic("形  状  数 ：#### 個  ", static_cast<int>(cc.segments.size())));
    geo.push_back("");
    geo.push_back("       形状        X1       Y1       X2       Y2       X3       Y3    強度番号");
    int j = 0;
    for (const SlipSegment& s : cc.segments) {
      std::string line = pic("  (##) ", ++j) + format_picture_text("&     &", shape_name(s.shape)) +
                         pic(" #####.##", s.p1.x) + pic(" #####.##", s.p1.y);
      if (s.shape != shape::Straight) line += pic(" #####.##", s.p2.x) + pic(" #####.##", s.p2.y);
      line += pic(" #####.##", s.p3.x) + pic(" #####.##", s.p3.y);
      if (s.shape == shape::Straight) line += blanks(18);
      geo.push_back(line + pic("     (##)", s.strength_set));
    }
    geo.push_back("");

    show_progress_step("3..SORT                ");
    // The condition's levels go into the model before the boundary list is built, because that
    // list and the slicing depend on them.
    model.hwl = wc.hwl, model.lwl = wc.lwl, model.mu = wc.mu;
    // Too many slices ends the whole run; the pen device is closed before the message.
    if (boundary_list_cut_short(model, cc)) {
      P_CLOSE();
      run.error = "スライス数が上限を超えます。スライス間隔を広げて下さい。";
      stop_with({"スライス数が上限を超えます。", "スライス間隔を広げて下さい。"});
      return false;
    }
    geo.push_back(geometry_rule(model.strata));
    geo.push_back(geometry_heading(model.strata));
    geo.push_back(geometry_rule(model.strata));
    force.push_back(force_rule_b(run.method));
    force.push_back(force_heading_b(run.method));
    force.push_back(force_rule_b(run.method));

    show_progress_step("4..SLICECALC                        ");
    // A fresh observer for each condition appends to that condition's report and resistance lines,
    // which were cleared at the top of the loop.
    ConditionRun observer(c, run, view, cc.loads.alpha);
    observer.table_start();
    const CaseOutcome o = calc_case(model, cc, &observer);
    if (o.status != CaseStatus::Ok) {
      P_CLOSE();
      const std::vector<std::string> message =
          o.status == CaseStatus::InvalidArc ? invalid_arc_message(o.invalid_shape)
          : o.status == CaseStatus::NoInterval
              ? std::vector<std::string>{"スライス間隔が正しくありません。", "データをもう一度確認して下さい。"}
              : std::vector<std::string>{"すべり面または地層のデータがありません。", "データをもう一度確認して下さい。"};
      run.error = message[0] + message[1];
      stop_with(message);
      return false;
    }

    blank_progress_row(0, 4, 62);
    progress_print(70, 2, "    【 計 算 結 果 】", 7);
    progress_print(70, 3, " NO.   Fs      Pr           ", 7);
    progress_print(70, 4, repeat("─", 14), 7);
    // Condition c's result row is screen row c + 4, below the heading and rule on rows 3 and 4.
    progress_print(70, c + 4, pic("(##)", c), 7);

    const FsResult& r = o.fd;
    const CaseLoads& loads = cc.loads;
    const std::string& u = ForceUnit;
    blank_progress_row(1, 4, 61);
    force.push_back(force_rule_b(run.method));
    force.push_back("");
    force.push_back("コ メ ン ト： " + wc.comment);
    force.push_back(condition_text(wc));
    force.push_back("");
    force.push_back(pic(" L=#####.##m", r.sums.L) + pic("  T=######.##" + u + " ", r.sums.T) +
                    pic("  N=######.##" + u + " ", r.sums.N) + pic("  U=######.##" + u + " ", r.sums.U) +
                    pic("  R=######.##" + u + " ", r.sums.R) + pic("  W=######.##" + u, r.sumW));
    force.push_back(pic("              Te=#####.##" + u + " ", r.sums.Te) + pic("  Ne=#####.##" + u, r.sums.Ne));
    force.push_back("");
    // The Fs and Pr lines are those of the plain report's summary.
    ReportLines summary;
    add_simple_summary(summary, run.method,
                       {r.sums.L, r.sums.T, r.sums.N, r.sums.U, r.sums.R, r.sumW, r.sums.Te, r.sums.Ne, 0, loads.alpha,
                        loads.P, loads.Q, r.Fs, loads.PFs, r.Pr, false});
    force.insert(force.end(), summary.end() - 5, summary.end());
    geo.push_back(geometry_rule(model.strata));
    // Results are stored by condition number, from 1, as Fs, Pr and the planned factor.
    run.results[c] = {r.Fs, r.Pr, loads.PFs};
    progress_print(75, c + 4, format_using("##.### (Pr=######.##)", {r.Fs, r.Pr}), 7);
  }

  blank_progress_row(0, 4, 62);
  blank_progress_row(0, 4, 62);
  progress_print(66, 22, "ハードコピー（Y/N）", 7);
  // Any key other than Y or N is ignored and the question stays on the screen.
  for (;;) {
    const std::string k = w.wait_key();
    if (k == "N" || k == "n") break;
    if (k == "Y" || k == "y") {
      // The question's own row is blanked so that it is not on the copy.
      w.print_at(66, 22, blanks(19));
      w.hard_copy();
      break;
    }
  }
  P_CLOSE();
  return true;
}

}  // namespace kov
