// The pile engine: the plain engine's slicer with running sums at every boundary.
#include "pile/pile_calc.h"

#include <algorithm>

#include "engine/calc_run.h"
#include "engine/case_calc.h"
#include "engine/progress_view.h"
#include "platform/window.h"
#include "plot/plot.h"
#include "screen/number_text.h"

namespace kov {

namespace {

// Each step below is computed in double and rounded to float at once, so every intermediate is
// held at single precision.
float single(double v) { return static_cast<float>(v); }

// Follows the slicer: running sums at each accepted slice, the boundary values of the
// mode, the slice's base drawn on the screen.
class BoundaryWalk : public CaseObserver {
 public:
  // b, loads and view are kept by reference and must outlive calc_case. all holds the whole-case
  // sums that mode 2 returned.
  BoundaryWalk(PileBoundaries& b, PileCalcMode mode, PileSums all, const CaseLoads& loads, const SectionWindow& view)
      : b_(b), mode_(mode), all_(all), loads_(loads), view_(view) {}

  void step(int, int n) override {
    show_slice_count(n);
    progress_pump();
  }
  void slice(const SliceView& v) override;
  // After calc_case this holds the sums of the last accepted slice, which are the case's totals.
  PileSums sums() const { return sums_; }

 private:
  PileBoundaries& b_;
  PileCalcMode mode_;
  PileSums all_;
  const CaseLoads& loads_;
  const SectionWindow& view_;
  PileSums sums_;
};

void BoundaryWalk::slice(const SliceView& v) {
  const SliceTable& t = *v.table;
  const int n = v.n;
  const float tcum = v.drive_sum, rcum = v.resist_sum, scum = v.net_sum;
  // Overwritten at each slice, so the last accepted slice's sums remain.
  sums_ = {tcum, rcum};
  // Boundary 0 is the left edge of slice 1. Every later boundary is a right edge.
  if (n == 1) b_.x[0] = t.xl[1];
  // The n < room test keeps the index inside the room + 1 entries. Slices beyond it are still
  // drawn but record no boundary.
  if (mode_ != PileCalcMode::FsOnly && n < kPileBoundaryRoom) {
    b_.x[n] = t.xr[n];
    if (mode_ == PileCalcMode::Boundaries) {
      // The mountain-side remainders are the whole-case sums minus the running ones. For example,
      // t = 100 and tcum = 40 give trem = 60.
      const float trem = single(double(all_.t) - tcum), rrem = single(double(all_.r) - rcum);
      // A zero denominator gives 1000 in place of the ratio. For example, rcum = 50 and tcum = 40
      // give fs1 = 1.25.
      float fs1 = tcum == 0 ? 1000.0f : single(double(rcum) / tcum);
      float fsm = trem == 0 ? 1000.0f : single(double(rrem) / trem);
      const float alpha = loads_.alpha;
      // A nonzero α scales both ratios and gives Ru = α·Rcum − Tcum. With α = 0, Ru is the
      // slicer's own net running sum.
      if (alpha != 0) {
        fs1 = single(double(alpha) * fs1);
        fsm = single(double(alpha) * fsm);
        b_.ru[n] = single(double(single(double(alpha) * rcum)) - tcum);
      } else {
        b_.ru[n] = scum;
      }
      b_.fs1[n] = fs1;
      // For example, PFs = 1.2, fsm = 1.0 and trem = 60 give a mountain-side force of 12.
      b_.pr_mountain[n] = single(double(single(double(loads_.PFs) - fsm)) * trem);
    }
  }
  G_LINE({t.xl[n], t.ysl[n]}, {t.xr[n], t.ysr[n]}, 0, 4, view_);
  progress_pump();
}

}  // namespace

// Every per-boundary vector gets room + 1 zero entries and every word is emptied, so indices
// 0..room are always valid.
void PileBoundaries::reset() {
  n = 0;
  for (auto* v : {&x, &fs1, &pr_mountain, &ru, &fs2}) v->assign(kPileBoundaryRoom + 1, 0.0f);
  ru_word.assign(kPileBoundaryRoom + 1, "");
  fs_word.assign(kPileBoundaryRoom + 1, "");
}

WorkFilesResult read_pile_work_files(const std::string& folder, CalcWorkData& d) {
  return read_calc_work_files(folder, d, 1);
}

// d is taken by value, so the method, range and water substitute set below never reach the
// caller's data.
PileCalcResult pile_case_calc(CalcWorkData d, const std::string& method, PileBoundaries& b, PileSums sums,
                              PileCalcMode mode) {
  PileCalcResult out;
  // The method comes from the caller; the unit weight below the water follows it.
  d.general.formula = method;
  d.general.calc_range = 1;
  apply_water_substitute(d);
  CalcModel model = calc_model_of(d);
  std::string basis;
  // Only the first case is used. With no case at all, a default-constructed case is calculated.
  const CalcCase cc = d.cases.empty() ? CalcCase{} : calc_case_of(d.cases.front(), basis);

  const WorkGeneral& g = d.general;
  GraphXMax = g.xmax;
  GraphYMax = g.ymax;
  float xmax = g.xmax, ymax = g.ymax;
  const SectionWindow view = fit_progress_view(g.xmin, g.ymin, xmax, ymax);

  Window& w = win();
  show_progress_step("3..SORT                ");
  show_progress_step(">..SLICECALC                        ");
  // Mode 0 leaves the boundaries from an earlier mode untouched. The other modes clear them before
  // the walk refills them.
  if (mode != PileCalcMode::FsOnly) b.reset();
  // This is checked before any slicing, so a refused case leaves b cleared and empty.
  if (boundary_list_cut_short(model, cc)) {
    // The slip mass would end where the list runs out.
    out.status = PileCalcStatus::Invalid;
    out.message = {"スライス数が上限を超えます。", "スライス間隔を広げて下さい。"};
    P_CLOSE();
    return out;
  }
  BoundaryWalk walk(b, mode, sums, cc.loads, view);
  // calc_case drives walk.step and walk.slice for every slice it accepts.
  const CaseOutcome o = calc_case(model, cc, &walk);
  w.color(7);
  switch (o.status) {
    case CaseStatus::InvalidArc:
      out.status = PileCalcStatus::InvalidArc;
      out.message = invalid_arc_message(o.invalid_shape);
      break;
    case CaseStatus::InvalidModel:
      out.status = PileCalcStatus::Invalid;
      out.message = {"すべり面または地層のデータがありません。", "データをもう一度確認して下さい。"};
      break;
    case CaseStatus::NoInterval:
      out.status = PileCalcStatus::Invalid;
      out.message = {"スライス間隔が正しくありません。", "データをもう一度確認して下さい。"};
      break;
    case CaseStatus::Ok:
      break;
  }
  if (out.status == PileCalcStatus::Ok) {
    out.slices = o.slices.n;
    // The cap matches the last index that slice() writes. For example, 2500 slices give b.n =
    // 1999.
    if (mode != PileCalcMode::FsOnly) b.n = std::min(o.slices.n, kPileBoundaryRoom - 1);
    out.fs = o.fd.Fs;
    if (mode == PileCalcMode::Whole) {
      // A non-empty user text overrides the computed required force.
      out.pr = RequiredForceText.empty() ? o.fd.Pr : single(text_value(RequiredForceText));
      out.sums = walk.sums();
    }
  }
  P_CLOSE();
  return out;
}

// Methods other than F or D are refused after a key is awaited. Otherwise the work files are read
// and handed on; a read error stops before any calculation.
PileCalcResult FS_MAIN_PCALC(const std::string& folder, const std::string& method, PileBoundaries& b,
                             PileSums sums, PileCalcMode mode) {
  Window& w = win();
  w.color(7);
  w.color(6);
  w.print_at(40, 0, "【 計　算　中 】");
  w.color(7);
  w.print_at(1, 0, "1..INPUT DATA               ");
  if (method != "F" && method != "D") {
    w.print_at(1, 0, "ヤンブー法、Ｍ＆Ｐ法では「杭適正位置解析」は");
    w.print_at(1, 1, "計算できません");
    w.print_at(1, 3, "<Hit any key!>");
    w.wait_key();
    PileCalcResult r;
    r.status = PileCalcStatus::Refused;
    return r;
  }
  CalcWorkData d;
  const WorkFilesResult read = read_pile_work_files(folder, d);
  if (!read.ok) {
    PileCalcResult r;
    r.status = PileCalcStatus::ReadError;
    r.message = {read.error};
    return r;
  }
  return pile_case_calc(std::move(d), method, b, sums, mode);
}

}  // namespace kov
