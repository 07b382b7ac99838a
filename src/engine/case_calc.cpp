// Slicing of one slip case and its factor of safety.
#include "engine/case_calc.h"

#include <algorithm>
#include <cmath>

#include "platform/file_numbers.h"

namespace kov {

namespace {

// Narrows to float, so running totals keep single-precision rounding after each step.
float single(double v) { return static_cast<float>(v); }

// One segment of the slip surface, ready for elevations.
struct SegmentGeometry {
  // Points into the case's segment list, which must outlive this geometry.
  const SlipSegment* seg = nullptr;
  float start = 0, end = 0;  // x range
  int kind = 1;              // 1 straight (or an arc's chord), 0 arc
  LineAB line;               // straight
  Circle circle;             // arc
  Pt chord1, chord2;         // arc on the upper half: its chord
  bool chord = false;
  int status = 1;            // -1: the arc has no circle
};

// The x range depends on the shape: FrontArc uses p1..p2, RearArc p2..p3, and the others p1..p3.
// Arcs get a fitted circle, with RearArc fitted from its points in reverse order. Status −4
// replaces the arc with its chord to p2, from p1 for FrontArc and from p3 otherwise.
SegmentGeometry geometry(const SlipSegment& s) {
  SegmentGeometry g;
  g.seg = &s;
  switch (s.shape) {
    case shape::FrontArc:
      g.start = s.p1.x, g.end = s.p2.x;
      break;
    case shape::RearArc:
      g.start = s.p2.x, g.end = s.p3.x;
      break;
    default:
      g.start = s.p1.x, g.end = s.p3.x;
      break;
  }
  if (s.shape == shape::ThreePoint || s.shape == shape::FrontArc || s.shape == shape::RearArc) {
    CircleFit fit = s.shape == shape::ThreePoint ? F_CIRCLE3_XYR(s.p1, s.p2, s.p3)
                    : s.shape == shape::FrontArc ? F_CIRCLE2_XYR(s.p1, s.p2, s.p3)
                                                 : F_CIRCLE2_XYR(s.p3, s.p2, s.p1);
    g.status = fit.status;
    g.circle = fit.circle;
    g.kind = 0;
    if (fit.status == -4) {
      // The points lie on the upper half: the arc's own chord.
      g.chord = true;
      g.kind = 1;
      g.chord1 = s.shape == shape::FrontArc ? s.p1 : s.p3;
      g.chord2 = s.p2;
    }
  } else {
    Pt end = s.p3;
    // A vertical straight segment gets its end moved 0.1 to the left, so the line has a slope. For
    // example, p1.x = 5 gives end.x = 4.9.
    if (s.p1.x == s.p3.x) end.x = single(double(s.p1.x) - 0.1);
    F_LINE_AB(s.p1, end, g.line);
  }
  return g;
}

float elevation(const SegmentGeometry& g, float x) {
  // A chord takes priority over the segment's kind; otherwise kind 1 uses the straight line and
  // kind 0 the circle.
  if (g.chord) return F_LINE_KOTENY(g.chord1, g.chord2, x).y;
  if (g.kind == 1) return F_LEVELY(g.line, x);
  return F_LEVELY2(g.circle, x);
}

// Elevations of a line at xl and xr, walking its segments from entry `from`; a side that
// no segment holds keeps its value.
void walk(const LineTable& line, int from, float xl, float xr, float& yl, float& yr) {
  int last = static_cast<int>(line.x.size()) - 1;
  // The walk ends at the first segment that holds xr, at the last entry, or at a NoValue x that
  // ends the points.
  for (int p = from; p < last && line.x[p + 1] != NoValue; ++p) {
    F_HNT2(line.x[p], line.x[p + 1], line.y[p], line.y[p + 1], xl, yl);
    if (F_HNT2(line.x[p], line.x[p + 1], line.y[p], line.y[p + 1], xr, yr)) break;
  }
}

}  // namespace

std::string normalise_method(const std::string& m) {
  // "M" and "YM" both become M, Y and D stay as they are, and anything else, including an empty
  // code, becomes F.
  if (m == "M" || m == "YM") return "M";
  if (m == "Y" || m == "D") return m;
  return "F";
}

void CalcModel::set_strata(int n) {
  strata = n;
  // Every per-stratum array has n + 1 entries because strata are numbered from 1. The c and φ
  // arrays are kept for indices 0..3.
  lines.assign(n + 1, LineTable{});
  gamma_t.assign(n + 1, 0);
  gamma_below.assign(n + 1, 0);
  for (int s = 0; s < 4; ++s) c[s].assign(n + 1, 0), phi[s].assign(n + 1, 0);
}

void substitute_water_line(LineTable& water, const LineTable& top) {
  // A water line with two or more points is kept as it is.
  if (water.points() > 1) return;
  int n = top.points();
  float first = n > 0 ? top.x[1] : 0, last = n > 0 ? top.x[n] : 0;
  // The substitute is a horizontal line at −9 across the top line's x range, or from 0 to 0 when
  // the top line is empty.
  water = LineTable({{first, -9}, {last, -9}});
}

void SliceTable::reset(int capacity) {
  n = 0;
  // Two spare entries: index 0 is unused, and index n + 1 is written by the slicer for g and ys.
  std::size_t size = static_cast<std::size_t>(capacity) + 2;
  for (auto* v : {&xl, &xr, &ysl, &ysr, &wl, &wr, &gl, &gr, &b, &L, &W, &theta, &ub, &uL, &T,
                  &Te, &N, &Ne, &U, &R, &net, &C, &phi, &tanphi, &w_tan_theta, &janbu_s, &hm,
                  &hl, &hr, &pl, &pr, &ww, &area, &chord_x, &chord_y, &ys, &g})
    v->assign(size, 0.0f);
  base.assign(size, 0);
  set.assign(size, 0);
}

SliceForces SliceTable::forces() const { return {L, T, Te, N, Ne, U, R}; }

CaseOutcome calc_case(CalcModel& model, const CalcCase& cc, CaseObserver* observer) {
  CaseOutcome out;
  const std::string method = normalise_method(model.method);
  const int nst = model.strata;
  const int nseg = static_cast<int>(cc.segments.size());
  // A table fits when its 1-based index nst exists.
  auto fits = [nst](const std::vector<float>& v) { return static_cast<int>(v.size()) > nst; };
  bool tables = fits(model.gamma_t) && fits(model.gamma_below);
  for (int s = 1; s <= 3; ++s) tables = tables && fits(model.c[s]) && fits(model.phi[s]);
  // A model that cannot be sliced returns at once with an empty slice table.
  if (nst < 1 || nseg < 1 || static_cast<int>(model.lines.size()) <= nst || !tables) {
    out.slices.reset(0);
    out.status = CaseStatus::InvalidModel;
    return out;
  }

  // Boundary list.
  std::span<LineTable> strata(model.lines.data() + 1, std::max(nst, 0));
  XX_ADDITION(strata);
  const LineTable& top = model.lines[std::max(nst, 0)];
  // A negative return from the boundary sorter means the interval cannot be used.
  if (F_SORT(model.calc_range, model.slice_interval, top, top.points(), cc.segments,
             out.boundaries) < 0) {
    out.status = CaseStatus::NoInterval;
    out.slices.reset(0);
    return out;
  }
  const std::vector<float>& B = out.boundaries.x;
  const int nb = out.boundaries.count();
  SliceTable& t = out.slices;
  t.reset(nb);
  MorgenSlices ms;
  if (method == "M") ms.resize(nb);

  std::vector<SegmentGeometry> geo;
  geo.reserve(nseg);
  for (const SlipSegment& s : cc.segments) geo.push_back(geometry(s));
  if (nseg > 0) {
    // With calc_range 2, the outer ends of the slip surface are stretched to the first and last
    // boundaries. Otherwise they are widened by 0.01, so boundaries that fall exactly on the ends
    // are still covered.
    if (model.calc_range == 2) {
      geo.front().start = nb > 0 ? B.front() : geo.front().start;
      geo.back().end = nb > 0 ? B.back() : geo.back().end;
    } else {
      geo.front().start = single(double(geo.front().start) - 0.01);
      geo.back().end = single(double(geo.back().end) + 0.01);
    }
  }
  // An exit found left of the first segment's start plus 3 is treated as a false exit.
  const float x_guard = nseg > 0 ? single(double(cc.segments[0].p1.x) + 3) : 0;

  // Working values that carry over from one slice to the next.
  std::vector<float> top_l(nst + 1, 0.0f), top_r(nst + 1, 0.0f);
  float wl = 0, wr = 0, ysl = 0, ysr = 0;
  int base = 0, set_no = 0;
  const SegmentGeometry* used = nullptr;
  float mu = model.mu;
  StrengthTable strength;
  for (int s = 1; s <= 3; ++s) strength.c[s] = model.c[s], strength.phi[s] = model.phi[s];
  StrataColumn column{1, nst, top_l, top_r, model.gamma_t, model.gamma_below, {}};
  const float k_value = single(text_value(model.seismic_coefficient));

  bool inside = false, end = false;
  int n = 0;
  double drive = 0, resist = 0, net = 0, sumW = 0, area = 0;
  float net_min = 10000000, net_max = -10000000, max_c = 0, max_phi = 0;
  // Clears the running sums, extremes and maxima after a false exit.
  auto restart_running = [&]() {
    drive = resist = net = sumW = area = 0;
    net_min = 10000000, net_max = -10000000, max_c = max_phi = 0;
  };

  for (int j = 0; j + 1 < nb; ++j) {
    float xl = B[j], xr = B[j + 1];
    if (observer) observer->step(j + 1, n);
    for (int s = 1; s <= nst; ++s) walk(model.lines[s], 0, xl, xr, top_l[s], top_r[s]);
    float gl = nst > 0 ? top_l[nst] : 0, gr = nst > 0 ? top_r[nst] : 0;

    // Slip surface at both edges: later segments override earlier ones.
    for (const SegmentGeometry& g : geo) {
      // The left edge uses a half-open range and the right edge a closed one. At a shared end, the
      // left side therefore comes from the following segment, and the right side from the later of
      // the segments that hold it.
      bool left = g.start <= xl && xl < g.end, right = g.start <= xr && xr <= g.end;
      if (!left && !right) continue;
      // An arc with no circle ends the whole case as soon as a slice reaches it.
      if (g.status == -1) {
        out.status = CaseStatus::InvalidArc;
        out.invalid_shape = g.seg->shape;
        return out;
      }
      // The strength set is that of the segment holding the left edge.
      if (left) ysl = elevation(g, xl), set_no = g.seg->strength_set;
      if (right) ysr = elevation(g, xr);
      used = &g;
    }
    // The circle and kind come from the last segment that matched at this or an earlier interval.
    Circle circle = used ? used->circle : Circle{};
    int kind = used ? used->kind : 1;

    SlicePlace place = F_HNT1({xl, xr, gl, gr, ysl, ysr}, circle, kind);
    // Codes 11 and 13 become an entry at the left ground point and an exit at the right ground
    // point.
    if (place.code == 11) place = {1, xl, gl};
    if (place.code == 13) place = {3, xr, gr};
    if (ysl == NoValue || ysr == NoValue) continue;

    float sxl = xl, sxr = xr, syl = ysl, syr = ysr;
    // Code 1 is an entry that starts at the crossing, 2 is a slice wholly inside, and 3 is an exit
    // that ends at the crossing. Any other code is skipped.
    if (place.code == 1) {
      sxl = place.x, syl = place.y, inside = true;
    } else if (place.code == 2) {
      inside = true;
    } else if (place.code == 3) {
      // An exit with no entry before it is ignored.
      if (!inside) continue;
      sxr = place.x, syr = place.y;
      if (place.x < x_guard) {
        // A false exit near the head: count afresh from the next entry.
        inside = false;
        n = 0;
        restart_running();
        if (observer) observer->restart();
        continue;
      }
      end = true;
    } else {
      continue;
    }
    if (!inside) continue;

    // Slicing stops once kMaxSlices slices are stored, even without an exit.
    if (n + 1 > kMaxSlices) break;
    ++n;
    // The water line is walked on the slice's own edges, from entry 1.
    walk(model.water, 1, sxl, sxr, wl, wr);
    // A zero-width slice is discarded and its number given back.
    if (sxl == sxr) {
      --n;
      continue;
    }

    // SliceArea is zeroed before the column routine runs and is read after it as this slice's
    // area.
    SliceArea = 0;
    SliceSides sides{sxl, sxr, syl, syr, wl, wr};
    BaseInput in;
    float hm, hl, hr, pl = 0, pr = 0, ww = 0, W, Wt = 0;
    if (method == "D") {
      ColumDResult r = F_COLUMD(model.residual1, column, sides, {model.hwl, model.lwl}, mu,
                                model.residual2, base);
      in = {base, r.W, r.theta, r.b, r.L, 0, 0, r.U};
      hm = r.hm, hl = r.hl, hr = r.hr, pl = r.pl, pr = r.pr, ww = r.ww, W = r.W;
    } else {
      ColumResult r = F_COLUM(model.residual1, column, sides, {model.hwl, model.lwl}, mu,
                              model.residual2, base);
      in = {base, r.W, r.theta, r.b, r.L, r.ub, r.uL, 0};
      hm = r.hm, hl = r.hl, hr = r.hr, W = r.W, Wt = r.Wt;
    }
    // A slice with no positive weight is discarded and its number reused.
    if (W <= 0) {
      --n;
      continue;
    }

    int set = set_no;
    BaseForces f;
    if (method == "D") {
      f = F_COLUMD2(model.seismic_flag, k_value, ww, model.pore_model, set, in, strength, pl, pr);
    } else {
      SeismicForces sf = F_COLUMJ(model.seismic_flag, model.seismic_coefficient, Wt, in.theta);
      f = F_COLUMB(model.pore_model, set, in, strength, sf.te, sf.ne);
    }
    if (method == "M") {
      ms.set(n, F_COLUMM(model.residual1, column, sides, hm, model.lwl), in.b, f.C, f.tanphi);
    }

    // Each running sum is added in double and then narrowed, so it keeps single-precision rounding
    // after every slice.
    drive = single(drive + (double(f.T) + f.te));
    resist = single(resist + f.R);
    net = single(net + f.net);
    area = single(area + SliceArea);
    net_min = std::min(net_min, single(net));
    net_max = std::max(net_max, single(net));
    // g[n + 1] holds the cumulative net after slice n, while g[1] stays at its reset 0.
    // Morgenstern-Price builds its interslice function from this array.
    t.g[n + 1] = single(net);
    max_c = std::max(max_c, f.C);
    max_phi = std::max(max_phi, f.phi);
    sumW = single(sumW + W);

    t.n = n;
    t.xl[n] = sxl, t.xr[n] = sxr, t.ysl[n] = syl, t.ysr[n] = syr;
    t.wl[n] = wl, t.wr[n] = wr, t.gl[n] = gl, t.gr[n] = gr;
    t.b[n] = in.b, t.L[n] = in.L, t.W[n] = W, t.theta[n] = in.theta;
    t.ub[n] = in.ub, t.uL[n] = in.uL, t.T[n] = f.T, t.Te[n] = f.te, t.N[n] = f.N;
    t.Ne[n] = f.ne, t.U[n] = f.U, t.R[n] = f.R, t.net[n] = f.net;
    t.C[n] = f.C, t.phi[n] = f.phi, t.tanphi[n] = f.tanphi;
    t.w_tan_theta[n] = f.w_tan_theta, t.janbu_s[n] = f.janbu_s;
    t.hm[n] = hm, t.hl[n] = hl, t.hr[n] = hr, t.pl[n] = pl, t.pr[n] = pr, t.ww[n] = ww;
    t.area[n] = SliceArea, t.base[n] = base, t.set[n] = set;
    // The chord points run from the left ground point of slice 1 through the right slip point of
    // each slice.
    if (n == 1) {
      t.chord_x[n] = sxl, t.chord_y[n] = gl;
    } else {
      t.chord_x[n] = sxr, t.chord_y[n] = syr;
    }
    t.ys[n] = syl;

    if (observer) {
      SliceView v;
      v.n = n;
      v.table = &t;
      v.top_l = top_l;
      v.top_r = top_r;
      v.drive_sum = single(drive), v.resist_sum = single(resist), v.net_sum = single(net);
      observer->slice(v);
    }
    // An exit slice is stored and reported before the loop ends.
    if (end) break;
  }

  t.n = n;
  // Gives ys n + 1 edge elevations, with the right slip point of the last slice as the last one;
  // with no slices, the entry is 0.
  t.ys[n + 1] = n > 0 ? t.ysr[n] : 0;
  out.sumW = single(sumW);
  out.area = single(area);
  out.net_min = net_min, out.net_max = net_max, out.max_c = max_c, out.max_phi = max_phi;
  // 1 means no stratum has cohesion, 2 means cohesion but no friction, and 0 means both. When both
  // maxima are 0, the result is 1.
  out.soil_kind = max_c == 0 ? 1 : max_phi == 0 ? 2 : 0;

  const CaseLoads& loads = cc.loads;
  const bool target = cc.target.fs != 0;
  // F_FILLDAM sets its own back status, which is replaced with not-found when no target was given.
  if (method == "D") {
    out.fs_simple = F_FILLDAM(n, loads.P, loads.Q, t.forces(), out.sums, cc.target,
                              out.back_simple, out.back_simple_status);
    if (!target) out.back_simple_status = kBackCalcNotFound;
  } else {
    out.fs_simple = F_FELLENIUS(n, loads.P, loads.Q, t.forces(), out.sums);
    if (target) {
      out.back_simple_status = F_GYK_F(cc.target, loads.P, loads.Q, out.sums, out.back_simple);
    }
  }

  // The simplified and fill-dam methods finish here with their own Fs, Pr and back value.
  if (method == "F" || method == "D") {
    out.fd = simplified_result(out.sums, out.sumW, loads);
    out.result_fs = out.fd.Fs;
    out.result_pr = out.fd.Pr;
    out.back_value = out.back_simple;
    out.back_status = out.back_simple_status;
    return out;
  }

  out.result_fs = out.fs_simple;
  out.result_pr = 0;
  if (method == "Y") {
    JanbuSlices js{t.w_tan_theta, t.janbu_s, t.chord_x, t.chord_y, t.ys, t.theta, t.tanphi};
    out.janbu = F_JANBU(n, loads.Q, loads.P, out.fs_simple, js, out.soil_kind);
    // The Janbu back-calculation runs only after a successful Janbu solution and starts from the
    // simplified back value. It overwrites the trial arrays in the slice table.
    if (target && out.janbu.status >= 0) {
      out.back_value = out.back_simple;
      JanbuTrialSlices ts{t.w_tan_theta, t.janbu_s, t.tanphi, t.chord_x, t.chord_y,
                          t.ys, t.theta, t.ub, t.W, t.b};
      out.back_status = F_GYK_Y(cc.target, out.back_simple, n, loads.Q, loads.P, ts,
                                out.soil_kind, out.back_value);
    }
    return out;
  }

  // Morgenstern-Price: slice data in depth coordinates, the interslice function from the
  // cumulative net resistance, then the attempts.
  if (n > 0) interslice_function(n, t.g, ms.f);
  // With no slices, the default outcome is kept.
  out.mp = n > 0 ? solve_morgenstern_price(n, ms) : MorgenOutcome{};
  // The Morgenstern-Price back-calculation starts from the simplified back value and overwrites c
  // and t in the slice data.
  if (target && out.mp.status == 0) {
    out.back_value = out.back_simple;
    out.back_status = F_GYK_M(cc.target, out.back_simple, n, ms, out.back_value);
  }
  return out;
}

}  // namespace kov
