// The slice kit. Arithmetic runs in double; every value the procedures keep is a single.
#include "engine/slice_kit.h"

#include <algorithm>
#include <cmath>

#include "platform/file_numbers.h"
#include "platform/program_state.h"

namespace kov {

namespace {

float single(double v) { return static_cast<float>(v); }

// Out-of-range stratum indexes read as 0, so a short γ table gives zero weight for the missing
// strata.
float at(std::span<const float> v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : 0.0f;
}

// Common first steps of F_COLUM and F_COLUMD.
struct ColumStart {
  float b = 0, L = 0, theta = 0, bm = 0;
  float rl = 0, rr = 0, rm = 0, wm = 0;
  float lm = 0, ll = 0, lr = 0;  // lower reference
};

// Computes width b, base angle θ from the slip-surface slope, base length L, base middle bm, the
// residual stratum's top at both edges and its middle, and the groundwater middle, shared by
// F_COLUM and F_COLUMD.
ColumStart colum_start(int residual1, const StrataColumn& st, const SliceSides& s,
                       ReservoirLevels lv, float& mu, int residual2) {
  ColumStart c;
  c.b = single(double(s.xr) - s.xl);
  // b is not checked here; both callers return early unless xr > xl, so the division is by a
  // positive width.
  c.theta = single(std::atan((double(s.syr) - s.syl) / c.b));
  double dy = double(s.syl) - s.syr;
  c.L = single(std::sqrt(double(c.b) * c.b + dy * dy));
  c.bm = single((double(s.syl) + s.syr) / 2);
  // A residual1 outside first..last falls back to the stratum numbered last.
  int res = residual1 >= st.first && residual1 <= st.last ? residual1 : st.last;
  c.rl = st.top_l[res];
  c.rr = st.top_r[res];
  c.rm = single((double(c.rl) + c.rr) / 2);
  c.wm = single((double(s.wyl) + s.wyr) / 2);
  // SliceArea is a shared global written as a side effect: (rm - bm)·b, the area between the
  // residual top middle and the base middle.
  SliceArea = single((double(c.rm) - c.bm) * c.b);
  // μ is only overwritten when the two levels are equal; otherwise the caller's value stays.
  if (lv.hwl == lv.lwl) mu = 1;
  // The lower reference is the slip surface when the groundwater middle lies below the base middle
  // and residual2 is nonzero, otherwise the groundwater line.
  if (c.wm < c.bm && residual2 != 0) {
    c.lm = c.bm, c.ll = s.syl, c.lr = s.syr;
  } else {
    c.lm = c.wm, c.ll = s.wyl, c.lr = s.wyr;
  }
  return c;
}

// Water levels of a drawdown; `lwl_above_residual` tells the caller which branch ran.
void water_levels(const ColumStart& c, ReservoirLevels lv, float mu, float& hm, float& hl,
                  float& hr, bool& lwl_above_residual) {
  // mix moves from the lower level toward the upper one by μ: μ = 1 gives top, μ = 0 gives low;
  // e.g. top 10, low 4, μ 0.5 gives 7.
  auto mix = [mu](double top, double low) { return single((top - low) * mu + low); };
  lwl_above_residual = false;
  // With HWL above rm: an LWL above rm sets all three levels to LWL, else the residual part above
  // LWL or above the lower reference is kept by μ. With HWL between lm and rm it mixes from HWL;
  // otherwise the water stays at the lower reference.
  if (lv.hwl > c.rm) {
    if (lv.lwl > c.rm) {
      hm = hl = hr = lv.lwl;
      lwl_above_residual = true;
    } else if (lv.lwl > c.lm) {
      hm = mix(c.rm, lv.lwl), hl = mix(c.rl, lv.lwl), hr = mix(c.rr, lv.lwl);
    } else {
      hm = mix(c.rm, c.lm), hl = mix(c.rl, c.ll), hr = mix(c.rr, c.lr);
    }
  } else if (lv.hwl > c.lm) {
    if (lv.lwl > c.lm) {
      hm = hl = hr = mix(lv.hwl, lv.lwl);
    } else {
      hm = mix(lv.hwl, c.lm), hl = mix(lv.hwl, c.ll), hr = mix(lv.hwl, c.lr);
    }
  } else {
    hm = c.lm, hl = c.ll, hr = c.lr;
  }
}

// Lowers every stratum top to the lowest top of the strata above it.
void lower_tops(const StrataColumn& st) {
  // Walking down from last - 1 means each top is already lowered when the one below reads it,
  // giving a running minimum over s..last.
  for (int s = st.last - 1; s >= st.first; --s) {
    st.top_l[s] = std::min(st.top_l[s], st.top_l[s + 1]);
    st.top_r[s] = std::min(st.top_r[s], st.top_r[s + 1]);
  }
}

// Weight of the strata above the base, split at `level` (below it the below-water
// weight). Returns W; Wt gets the weight with γt throughout.
float column_weight(const StrataColumn& st, float b, float bm, float level, float& wt,
                    int& base) {
  // w and wtot are rounded to single after every stratum, as the kit keeps every value.
  double w = 0, wtot = 0;
  float below_mid = bm;  // middle of the stratum below; the base for the first one
  for (int s = st.first; s <= st.last; ++s) {
    float ms = single((double(st.top_l[s]) + st.top_r[s]) / 2);
    // base is the stratum whose middle top first rises above bm; if none does, base keeps the
    // caller's value.
    if (below_mid <= bm && bm < ms) base = s;
    if (ms > bm) {
      float bottom = std::max(below_mid, bm);
      double gt = at(st.gamma_t, s), gb = at(st.gamma_below, s);
      double part;
      // The stratum part between bottom and ms is weighed against level: wholly at or under it
      // with the below-water weight, crossing it split at the level, wholly above with γt; e.g. b
      // = 2, bottom 1, ms 5, level 3 gives 2·2·gb + 2·2·gt.
      if (ms <= level) {
        part = double(b) * (double(ms) - bottom) * gb;
      } else if (bottom <= level) {
        part = double(b) * (double(level) - bottom) * gb + double(b) * (double(ms) - level) * gt;
      } else {
        part = double(b) * (double(ms) - bottom) * gt;
      }
      float p = single(part);
      // The per-stratum weight is stored only when the span is long enough, so an empty span is
      // allowed.
      if (s < static_cast<int>(st.weight.size())) st.weight[s] = p;
      w = single(w + p);
      // Wt uses γt over the full height of every part, ignoring the water level.
      wtot = single(wtot + single(double(b) * (double(ms) - bottom) * gt));
    }
    below_mid = ms;
  }
  wt = single(wtot);
  return single(w);
}

}  // namespace

SlicePlace F_HNT1(const SliceEdges& e, Circle circle, int kind) {
  SlicePlace p;
  // A zero-width slice is code 4 before any elevation is compared.
  if (e.xl == e.xr) {
    p.code = 4;
    return p;
  }
  // Slip at or above ground at the left and below at the right gives 1; below at both edges gives
  // 2, returned with no point; below at the left and at or above at the right gives 3.
  if (e.gl <= e.sl && e.sr < e.gr) {
    p.code = 1;
  } else if (e.sl < e.gl && e.sr < e.gr) {
    p.code = 2;
    return p;
  } else if (e.sl < e.gl && e.gr <= e.sr) {
    p.code = 3;
  } else {
    // Slip at or above ground at both edges: elevations are floored to thousandths and an edge
    // whose two values differ by at most one step counts as touching, giving 4; otherwise the
    // slice is outside, 0.
    auto mm = [](float v) { return std::floor(double(v) * 1000); };
    bool touch = std::fabs(mm(e.sr) - mm(e.gr)) <= 1 || std::fabs(mm(e.sl) - mm(e.gl)) <= 1;
    p.code = touch ? 4 : 0;
    return p;
  }

  Pt g1{e.xl, e.gl}, g2{e.xr, e.gr};
  if (kind == 1) {
    LineAB ground, slip;
    // If any of the three line calls returns 0, the meeting point is not found and the code
    // becomes 4.
    if (F_LINE_AB(g1, g2, ground) == 0 || F_LINE_AB({e.xl, e.sl}, {e.xr, e.sr}, slip) == 0 ||
        F_LINE_XY(ground, slip, p.x, p.y) == 0) {
      p.code = 4;
    }
    return p;
  }
  // The arc meeting point is tried with F_CIR_LINE over [xl, xr] first, then CIRCLE_CLOSS; if both
  // fail, 10 is added, turning 1 into 11 and 3 into 13.
  Crossing c = F_CIR_LINE({e.xl, e.xr}, g1, g2, circle);
  if (c.flag != 1) c = CIRCLE_CLOSS(circle, g1, g2);
  if (c.flag == 1) {
    p.x = c.x, p.y = c.y;
  } else {
    p.code += 10;
  }
  return p;
}

Crossing CIRCLE_CLOSS(Circle c, Pt p1, Pt p2) {
  Crossing out;
  double xc = c.xc, yc = c.yc, r = c.r;
  // When the circle's rightmost point (xc + r, yc) lies within the segment's x and y bounds, it is
  // returned directly.
  if (p1.y <= c.yc && c.yc <= p2.y && p1.x <= single(xc + r) && single(xc + r) <= p2.x) {
    out.x = single(xc + r), out.y = c.yc, out.flag = 1;
    return out;
  }
  LineAB ln;
  F_LINE_AB(p1, p2, ln);
  auto line_y = [&](double x) { return double(ln.a) * x + ln.b; };
  auto circle_y = [&](double x) {
    double d = r * r - (x - xc) * (x - xc);
    // A negative radicand is clamped to 0, so an x just outside the circle gives yc rather than
    // NaN.
    return yc - std::sqrt(std::max(0.0, d));
  };
  auto inside = [&](float x) { return single(xc - r) <= x && x <= single(xc + r); };
  auto fallback = [&]() {
    Crossing f = F_CIR_LINE({single(xc - r), single(xc + r)}, p1, p2, c);
    if (f.flag != 1) f.flag = 0;
    return f;
  };

  float x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, c1, c2;
  bool moved1 = false, moved2 = false;
  // An end outside [xc - r, xc + r] is moved 0.01 inside the circle's x range with its y taken on
  // the line; if single rounding still leaves it outside, F_CIR_LINE over the whole width decides.
  if (inside(x1)) {
    c1 = single(circle_y(x1));
  } else {
    moved1 = true;
    x1 = single(xc - r + 0.01);
    y1 = single(line_y(x1));
    if (!inside(x1)) return fallback();
    c1 = single(circle_y(x1));
  }
  if (inside(x2)) {
    c2 = single(circle_y(x2));
  } else {
    moved2 = true;
    x2 = single(xc + r - 0.01);
    y2 = single(line_y(x2));
    if (!inside(x2)) return fallback();
    c2 = single(circle_y(x2));
  }
  // If both ends had to be moved, the search is not made and flag 0 is returned.
  if (moved1 && moved2) return out;
  if (c1 == y1) {
    out.x = x1, out.y = y1, out.flag = 1;
    return out;
  }
  if (c2 == y2) {
    out.x = x2, out.y = y2, out.flag = 1;
    return out;
  }
  // A crossing inside [x1, x2] needs circle minus line to change sign between the ends; without it
  // flag 0 is returned.
  if (!((c1 > y1 && y2 > c2) || (c1 < y1 && y2 < c2))) return out;

  auto f = [&](float x) { return single(circle_y(x) - line_y(x)); };
  float left = x1, right = x2;
  out.flag = 1;
  // Bisection on circle minus line, stopping after 500 halvings or once the bracket is under
  // 0.001; the side whose value shares the midpoint's sign moves, and the left end is reported.
  for (int i = 0; i < 500; ++i) {
    if (right - left < 0.001f) break;
    float m = single((double(left) + right) / 2);
    float fm = f(m);
    if (fm == 0) {
      out.x = m, out.y = single(line_y(m));
      return out;
    }
    double prod = double(f(left)) * fm;
    if (prod > 0) {
      left = m;
    } else if (prod < 0) {
      right = m;
    }
  }
  out.x = left, out.y = single(line_y(left));
  return out;
}

Crossing CIRCLE_CLOSS2(Circle c, Pt p1, Pt p2) {
  // Coincident points give a default Crossing, flag 0.
  if (p1.x == p2.x && p1.y == p2.y) return Crossing{};
  return F_CIR_LINE({p1.x, p2.x}, p1, p2, c);
}

ColumResult F_COLUM(int residual1, const StrataColumn& st, const SliceSides& s,
                    ReservoirLevels lv, float& mu, int residual2, int& base) {
  ColumResult r;
  if (!(s.xr > s.xl)) return r;  // no width: no slice
  ColumStart c = colum_start(residual1, st, s, lv, mu, residual2);
  r.b = c.b, r.L = c.L, r.theta = c.theta;
  bool unused;
  water_levels(c, lv, mu, r.hm, r.hl, r.hr, unused);

  double ub = 0, uL = 0;
  // The pore height is nothing when the water middle is at or below LWL, measured from LWL when
  // the base middle is at or below LWL, and from the base middle when the water is above it.
  if (r.hm <= lv.lwl) {
    ub = uL = 0;
  } else if (c.bm <= lv.lwl) {
    ub = double(c.b) * (double(r.hm) - lv.lwl);
    uL = double(c.L) * (double(r.hm) - lv.lwl);
  } else if (r.hm > c.bm) {
    ub = double(c.b) * (double(r.hm) - c.bm);
    uL = double(c.L) * (double(r.hm) - c.bm);
  }
  // Negative heights are clamped to 0 before scaling by GravityFactor.
  r.ub = single(single(std::max(0.0, ub)) * double(GravityFactor));
  r.uL = single(single(std::max(0.0, uL)) * double(GravityFactor));

  // lower_tops writes through the spans, so the caller's top elevations stay lowered after this
  // call.
  if (st.last > st.first) lower_tops(st);
  // F_COLUM splits the weight at LWL; F_COLUMD splits it at hm instead.
  r.W = column_weight(st, c.b, c.bm, lv.lwl, r.Wt, base);
  return r;
}

ColumDResult F_COLUMD(int residual1, const StrataColumn& st, const SliceSides& s,
                      ReservoirLevels lv, float& mu, int residual2, int& base) {
  ColumDResult r;
  if (!(s.xr > s.xl)) return r;
  ColumStart c = colum_start(residual1, st, s, lv, mu, residual2);
  r.b = c.b, r.L = c.L, r.theta = c.theta;
  double ww = 0;
  // When the groundwater middle is above the residual top middle, the levels follow the
  // groundwater line and ww is the water above rm; otherwise the drawdown levels apply and ww
  // exists only when LWL is above rm.
  if (c.wm > c.rm) {
    ww = double(c.b) * (double(c.wm) - c.rm);
    r.hm = c.wm, r.hl = s.wyl, r.hr = s.wyr;
  } else {
    bool lwl_above;
    water_levels(c, lv, mu, r.hm, r.hl, r.hr, lwl_above);
    if (lwl_above) ww = double(c.b) * (double(lv.lwl) - c.rm);
  }
  // β is the water surface slope across the slice; cos²β scales U and the side forces, e.g. level
  // water with hl = hr gives β = 0 and cos²β = 1.
  float beta = r.hl == r.hr ? 0.0f : single(std::atan((double(r.hr) - r.hl) / c.b));
  double cos2 = std::cos(double(beta)) * std::cos(double(beta));
  double g = GravityFactor;
  if (r.hm > c.bm) {
    double dl = double(r.hl) - s.syl, dr = double(r.hr) - s.syr;
    r.U = single(single(double(c.L) * (double(r.hm) - c.bm) * cos2) * g);
    // Each side force is a triangular water pressure: (water level - slip elevation)²/2·cos²β,
    // times GravityFactor.
    r.pl = single(single(dl * dl * cos2 / 2) * g);
    r.pr = single(single(dr * dr * cos2 / 2) * g);
  }
  r.ww = single(single(ww) * g);

  if (st.last > st.first) lower_tops(st);
  float unused_wt;
  r.W = column_weight(st, c.b, c.bm, r.hm, unused_wt, base);
  return r;
}

SeismicForces F_COLUMJ(const std::string& flag, const std::string& coefficient, float W,
                       float theta) {
  SeismicForces f;
  // Any flag other than exactly "Y" returns all zeros.
  if (flag != "Y") return f;
  f.k = static_cast<float>(text_value(coefficient));
  f.te = single(double(f.k) * W * std::cos(double(theta)));
  f.ne = single(double(f.k) * W * std::sin(double(theta)));
  return f;
}

float StrengthTable::cohesion(int set, int stratum) const {
  // Sets outside 1..3, set 0 included, give zero strength; strata outside the set's span give 0
  // through at.
  return set >= 1 && set <= 3 ? at(c[set], stratum) : 0.0f;
}

float StrengthTable::friction(int set, int stratum) const {
  return set >= 1 && set <= 3 ? at(phi[set], stratum) : 0.0f;
}

namespace {

// C, φ, tanφ of the base, R and R - (T + Te).
void resistance(BaseForces& f, int set, const BaseInput& in, const StrengthTable& st) {
  f.C = st.cohesion(set, in.base);
  f.phi = st.friction(set, in.base);
  // φ is converted from degrees to radians with kPi.
  f.tanphi = single(std::tan(kPi * f.phi / 180));
  f.R = single(double(f.C) * in.L + (double(f.N) - f.U - f.ne) * f.tanphi);
  f.net = single(double(f.R) - (double(f.T) + f.te));
}

}  // namespace

BaseForces F_COLUMB(int pore_model, int& set, const BaseInput& in, const StrengthTable& st,
                    float te, float ne) {
  // A set outside 0..3 is reset to 1 and written back to the caller; set 0 is kept and gives zero
  // strength.
  if (set < 0 || set > 3) set = 1;
  BaseForces f;
  f.te = te, f.ne = ne;
  double th = in.theta;
  f.T = single(double(in.W) * std::sin(th));
  f.N = single(double(in.W) * std::cos(th));
  // Pore model 0 takes u·b, 2 takes u·b·cosθ and any other value takes u·L.
  if (pore_model == 0) {
    f.U = in.ub;
  } else if (pore_model == 2) {
    f.U = single(double(in.ub) * std::cos(th));
  } else {
    f.U = in.uL;
  }
  resistance(f, set, in, st);
  f.janbu_s = single(double(f.C) * in.b + (double(in.W) - in.ub) * f.tanphi);
  f.w_tan_theta = single(double(in.W) * std::tan(th));
  return f;
}

BaseForces F_COLUMD2(const std::string& flag, float k, float ww, int /*pore_model*/, int& set,
                     const BaseInput& in, const StrengthTable& st, float pl, float pr) {
  if (set < 0 || set > 3) set = 1;
  BaseForces f;
  // The standing water ww is added to W, and the side force difference pl - pr is resolved into N
  // and T through θ.
  double th = in.theta, w = double(in.W) + ww, dp = double(pl) - pr;
  f.N = single(w * std::cos(th) + dp * std::sin(th));
  f.T = single(w * std::sin(th) - dp * std::cos(th));
  f.U = in.U;
  if (flag == "Y") {
    // The seismic terms use W without the standing water.
    f.te = single(double(k) * in.W * std::cos(th));
    f.ne = single(double(k) * in.W * std::sin(th));
  }
  resistance(f, set, in, st);
  return f;
}

}  // namespace kov
