// The Morgenstern-Price method. The solver's λ, F, E, M and merit are doubles; its four
// derivatives, steps and merit weight are singles, as are the slice data.
#include "engine/morgenstern_price.h"

#include <algorithm>
#include <cmath>

#include "engine/rounding.h"
#include "platform/program_state.h"
#include "platform/window.h"
#include "screen/number_text.h"

namespace kov {

namespace {

// Solves the Morgenstern-Price equations for the scale λ and the factor F by driving two end
// residuals to within eps: E, the interslice force left after the last slice, and M, the
// accumulated moment. F_COLUMM builds each slice's data, MorgenSlices::set stores it,
// interslice_function turns cumulative values into the boundary values f, and
// solve_morgenstern_price calls F_MORGEN with three widening tolerances. F_MORGEN runs a Solver on
// the slices as given, then rebuilds fbar, k and m from f and tries once more. A Solver pass finds
// a feasible start, takes damped Newton steps under a weighted merit, and then falls back to
// one-variable steps.
float single(double v) { return static_cast<float>(v); }

// Solver messages at column 1, row 4 in colour 6.
void show(const std::string& text) {
  Window& w = win();
  int fg = w.text_color(), bg = w.background();
  w.color(6);
  w.print_at(1, 4, text);
  // Restores the saved foreground and background, so the caller's colours survive the message.
  w.color(fg, bg);
}

// Pads with spaces so a short message covers longer text left on the row; longer text is returned
// unchanged. For example, "AB" at width 5 becomes "AB   ".
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Values and derivatives at one (λ, F), with the boundary values of the last evaluation.
struct Eval {
  double E = 0, M = 0;
  float dEdF = 0, dEdL = 0, dMdF = 0, dMdL = 0;
};

class Solver {
 public:
  // Boundary arrays hold n + 2 entries because boundaries run 1..n+1 and entry 0 is unused.
  Solver(int n, MorgenSlices& s, MorgenState& out, float eps)
      : n_(n), s_(s), out_(out), eps_(eps), E_(n + 2, 0.0), X_(n + 2, 0.0), yT_(n + 2, 0.0) {}

  // One pass of the solution; true when it converged.
  bool pass();
  void write_table(std::vector<std::string>& table) const;

 private:
  bool evaluate(double lam, double F, Eval& ev);
  bool positive(double lam, double F) const;
  // An empty message prints nothing and leaves the last step text on screen; the result is always
  // false, so callers can write return fail(...).
  bool fail(const std::string& message) {
    if (!message.empty()) show(message);
    return false;
  }
  // Copies the point into the caller's MorgenState, so the last accepted point survives a later
  // failure.
  void accept(double lam, double F, const Eval& ev) {
    out_.lambda = lam, out_.F = F, out_.E = ev.E, out_.M = ev.M;
  }
  // Both residuals must lie within eps. With eps 0.0001, E = 0.00005 and M = -0.0002 is not
  // converged.
  bool converged(const Eval& ev) const { return std::fabs(ev.E) <= eps_ && std::fabs(ev.M) <= eps_; }

  int n_;
  MorgenSlices& s_;
  MorgenState& out_;
  float eps_;
  // E_ is the force at each boundary, X_ is λ·f·E at each slice's right side, and yT_ is the
  // thrust-line y' per boundary; evaluate fills them and write_table reads them.
  std::vector<double> E_, X_, yT_;
};

// Marches left to right from E = 0 with no moment. The force at each slice's right side is e1 =
// (L·e0 + P·b + N·b²/2) / (L + K·b), and the moment grows by the trapezoid b/2·((λf − A)·E) over
// both sides. The same recurrence, differentiated term by term with the J_FD* routines, gives the
// 2×2 Jacobian in the same sweep. The function returns false on a zero denominator or a non-finite
// result, and ev may then be partly written.
bool Solver::evaluate(double lam, double F, Eval& ev) {
  double e0 = 0, de0F = 0, de0L = 0, mc = 0, dmF = 0, dmL = 0;
  E_[1] = 0, X_[1] = 0, yT_[1] = s_.yp[1];
  for (int i = 1; i <= n_; ++i) {
    float k = s_.k[i], m = s_.m[i], t = s_.t[i], A = s_.A[i], b = s_.b[i];
    double K = J_CULK(lam, k, t, F, A), L = J_CULL(lam, m, t, F, A);
    double N = J_CULN(s_.p[i], t, F, A, s_.r[i]);
    double P = J_CULP(s_.c[i], A, F, s_.q[i], s_.q2[i], t, s_.r[i]);
    double den = L + K * b;
    if (den == 0) return false;
    double e1 = (L * e0 + P * b + N * double(b) * b / 2) / den;
    double fr = lam * (double(k) * b + m);  // λ·f at the right side
    double fl = lam * m;                    // λ·f at the left side
    E_[i + 1] = e1;
    X_[i + 1] = fr * e1;
    mc += double(b) / 2 * ((fr - A) * e1 + (fl - A) * e0);
    // The thrust-line height is moment over force plus the slip surface y' at the next boundary; a
    // zero force gives the surface alone. The last boundary is not written.
    if (i < n_) yT_[i + 1] = (e1 != 0 ? mc / e1 : 0.0) + s_.yp[i + 1];

    double LF = J_FDLDF(lam, m, t, F, A), KF = J_FDKDF(lam, k, t, F);
    double PF = J_FDPDF(s_.c[i], F, A, s_.q[i], t, s_.r[i]), NF = J_FDNDF(s_.p[i], t, F, s_.r[i], A);
    double LL = J_FDLDL(m, t, F, A), KL = J_FDKDL(k, t, F, A);
    // Quotient rule: d(e1) = (d(numerator) − e1·d(den)) / den. The λ derivative has no P or N
    // terms because those do not depend on λ.
    double de1F = (-(LF + b * KF) * e1 + L * de0F + e0 * LF + b * PF + double(b) * b / 2 * NF) / den;
    double de1L = (-(LL + b * KL) * e1 + L * de0L + e0 * LL) / den;
    dmF += double(b) / 2 * ((fr - A) * de1F + (fl - A) * de0F);
    // The extra terms (k·b + m)·e1 and m·e0 come from differentiating fr and fl by λ.
    dmL += double(b) / 2 *
           ((fr - A) * de1L + (double(k) * b + m) * e1 + (fl - A) * de0L + double(m) * e0);
    e0 = e1, de0F = de1F, de0L = de1L;
  }
  ev.E = e0, ev.M = mc;
  ev.dEdF = single(de0F), ev.dEdL = single(de0L), ev.dMdF = single(dmF), ev.dMdL = single(dmL);
  return std::isfinite(ev.E) && std::isfinite(ev.M) && std::isfinite(ev.dEdF) &&
         std::isfinite(ev.dEdL) && std::isfinite(ev.dMdF) && std::isfinite(ev.dMdL);
}

// Accepts (λ, F) only when (λf̄ − A)·t/F + 1 + λf̄·A ≥ 0 holds for every slice. F = 0 is rejected,
// and a NaN fails through !(g >= 0).
bool Solver::positive(double lam, double F) const {
  if (F == 0) return false;
  for (int i = 1; i <= n_; ++i) {
    double lf = lam * s_.fbar[i];
    double g = (lf - s_.A[i]) * s_.t[i] / F + 1 + lf * s_.A[i];
    if (!(g >= 0)) return false;
  }
  return true;
}

bool Solver::pass() {
  show("MORGEN STEP = 1                          ");
  float fmax = 0;
  for (int i = 1; i <= n_; ++i) fmax = std::max(fmax, s_.fbar[i]);
  // If every fbar is zero or negative, fmax stays 0 and the pass fails silently.
  if (fmax == 0) return fail("");  // no interslice function: no start

  // The start is λ = −0.3/fmax, for example −0.3 when fmax is 1. Each slice bounds F through g =
  // A·f̄·λ + 1 and h = (A − λf̄)/g: a negative g caps F at h, and a positive g raises the floor to
  // h.
  double lam = -0.3 / fmax, F;
  double lo = 0, hi = 10000000000.0;
  for (int i = 1; i <= n_; ++i) {
    double g = double(s_.A[i]) * s_.fbar[i] * lam + 1;
    if (g == 0) continue;
    double h = (s_.A[i] - lam * s_.fbar[i]) / g;
    if (g < 0) {
      hi = std::min(hi, h);
    } else {
      lo = std::max(lo, h);
    }
  }
  if (hi >= lo + 0.1) {
    F = lo + 0.1;
  } else if (lo < hi && hi < lo + 0.1) {
    // The gap is narrow, so F takes the midpoint: lo 1.2 and hi 1.25 give F = 1.225.
    F = (lo + hi) / 2;
  } else {
    // The bounds cross, so λ restarts at 0 and F goes just above the largest A·t.
    lam = 0;
    float at_max = 0;
    for (int i = 1; i <= n_; ++i) at_max = std::max(at_max, single(double(s_.A[i]) * s_.t[i]));
    F = at_max + 0.1;
  }

  show("MORGEN STEP = 2  ");
  Eval cur;
  if (!evaluate(lam, F, cur)) return fail("");
  // The weight is (dMdF² + dEdF²) / (dMdL² + dEdL²) and scales M² in the merit phi = E² + w·M². It
  // returns false when both λ derivatives are zero.
  auto weight = [](const Eval& e, float& w) {
    double den = double(e.dMdL) * e.dMdL + double(e.dEdL) * e.dEdL;
    if (den == 0) return false;
    w = single(J_FCL(e.dMdF, e.dEdF, e.dMdL, e.dEdL));
    return std::isfinite(w);
  };
  float w;
  if (!weight(cur, w)) return fail("");
  double phi = cur.E * cur.E + w * cur.M * cur.M;

  for (int j = 1; j <= 20; ++j) {
    show("MORGEN STEP = 3  " + format_picture("    I = ##", j));
    // Solves [dEdL dEdF; dMdL dMdF]·[dl dF] = −[E M] by Cramer's rule.
    double det = double(cur.dEdL) * cur.dMdF - double(cur.dEdF) * cur.dMdL;
    if (det == 0) return fail("");
    float dl = single((-cur.E * cur.dMdF + cur.M * cur.dEdF) / det);
    float dF = single((cur.E * cur.dMdL - cur.M * cur.dEdL) / det);
    if (!std::isfinite(dl) || !std::isfinite(dF)) return fail("");
    if (std::fabs(dl) <= 0.5f && std::fabs(dF) <= 0.5f) {
      show("MORGEN STEP = 4  ");
    } else {
      // Shrinks the step so its larger component is 0.5: dl = 2 and dF = −0.5 give scale 0.25,
      // hence dl = 0.5 and dF = −0.125.
      float scale = single(0.5 / std::max(std::fabs(dl), std::fabs(dF)));
      dl = single(double(dl) * scale);
      dF = single(double(dF) * scale);
    }
    double lam1 = lam + dl, F1 = F + dF;

    int halvings = 0;
    // Halves the step toward the current point until every slice passes positive(); the 20th try
    // stops with the error message.
    while (!positive(lam1, F1)) {
      if (++halvings >= 20) return fail(padded(" ERROR / L+KX", 37));
      lam1 = (lam + lam1) / 2, F1 = (F + F1) / 2;
    }

    show("MORGEN STEP = 5  ");
    if (!weight(cur, w)) return fail("");
    Eval next;
    double phi1 = 0;
    halvings = 0;
    // Backtracking accepts the first trial that evaluates and lowers phi. A failed evaluation also
    // counts as a halving.
    for (;;) {
      bool ok = evaluate(lam1, F1, next);
      if (ok) phi1 = next.E * next.E + w * next.M * next.M;
      if (ok && phi1 < phi) break;
      if (++halvings >= 20) return fail(padded(" ERROR //PHI(L,F)", 39));
      lam1 = (lam + lam1) / 2, F1 = (F + F1) / 2;
    }
    // The point is accepted before the convergence test, so out_ keeps the last improving point
    // even if later steps fail.
    accept(lam1, F1, next);
    show("MORGEN STEP = 7  " + format_picture(" λ=##.###              ", single(lam1)));
    if (converged(next)) return true;
    lam = lam1, F = F1, cur = next, phi = phi1;
  }

  // Newton did not settle: F alone on the moment, then both by their own derivatives.
  show("MORGEN STEP = 6  ");
  // A moment already below eps skips the F-only loop. This test is strict, while converged uses
  // <=.
  bool moment = std::fabs(cur.M) < eps_;
  for (int count = 1; count <= 20 && !moment; ++count) {
    show("MORGEN STEP = 6  " + format_picture("COUNT = ##      ", count));
    if (cur.dMdF == 0) return fail("");
    // A Newton step on F alone, with λ fixed, drives M toward zero.
    F = F - cur.M / cur.dMdF;
    if (!evaluate(lam, F, cur)) return fail("");
    moment = std::fabs(cur.M) < eps_;
  }
  // Prints the failure message and an empty line, then returns false so that F_MORGEN can try its
  // next pass.
  if (!moment) {
    fail(" 未収束");
    win().print("");
    return false;
  }
  for (int count = 1; count <= 20; ++count) {
    if (cur.dEdL == 0 || cur.dMdF == 0) return fail("");
    // Each variable moves by its own diagonal derivative; the cross terms of the Jacobian are
    // ignored here.
    double lam1 = lam - cur.E / cur.dEdL, F1 = F - cur.M / cur.dMdF;
    lam = lam1, F = F1;
    if (!evaluate(lam, F, cur)) return fail("");
    accept(lam, F, cur);
    if (converged(cur)) return true;
  }
  fail(" 未収束");
  win().print("");
  return false;
}

void Solver::write_table(std::vector<std::string>& table) const {
  const std::string rule = [] {
    std::string r;
    for (int i = 0; i < 16; ++i) r += "─";
    return r;
  }();
  table.clear();
  table.push_back(rule);
  table.push_back("   :  FX      XN       EN       YT   ");
  table.push_back(rule);
  table.push_back("");
  // Row i shows 3000 − yT_[i+1] for i < n; the last row repeats the previous value, and with n = 1
  // it shows 3000 − yT_[1]. X and E are taken at boundary i.
  float thrust = single(3000 - yT_[1]);
  for (int i = 1; i <= n_; ++i) {
    if (i < n_) thrust = single(3000 - yT_[i + 1]);
    table.push_back(format_picture(" |###.##", s_.fbar[i]) +
                    format_picture(" ####.###", single(X_[i])) +
                    format_picture(" ####.###", single(E_[i])) +
                    format_picture(" ####.###", thrust));
  }
  table.push_back(rule);
}

}  // namespace

// Makes room for n + 3 entries, so f[i + 1] at i = n + 1 in the rebuild stays in range. A negative
// n counts as 0.
void MorgenSlices::resize(int n) {
  std::size_t size = static_cast<std::size_t>(std::max(n, 0)) + 3;
  for (auto* v : {&fbar, &k, &m, &t, &A, &p, &c, &q, &q2, &yp, &b, &r, &f}) v->assign(size, 0.0f);
}

// Stores one slice's data with its width b, c_i in c and tanphi_i in t. The array f is not set
// here.
void MorgenSlices::set(int i, const MorgenSliceData& d, float width, float c_i, float tanphi_i) {
  fbar[i] = d.fbar, k[i] = d.k, m[i] = d.m, A[i] = d.A, p[i] = d.p, q[i] = d.q, q2[i] = d.q2;
  yp[i] = d.yp, r[i] = d.r, b[i] = width, c[i] = c_i, t[i] = tanphi_i;
}

int F_MORGEN(int n, MorgenSlices& s, MorgenState& st, float eps, std::vector<std::string>& table) {
  show(std::string(42, ' '));
  // The rebuild reads f up to index n + 2, hence the size check.
  if (n < 1 || static_cast<int>(s.f.size()) < n + 3) return -1;
  for (int pass = 1; pass <= 2; ++pass) {
    if (pass == 2) {
      // The rebuilt function stays with the caller for the calls that follow.
      for (int i = 1; i <= n + 1; ++i) {
        // Zero widths become 0.001 before the division below, and they keep that value afterwards.
        if (s.b[i] == 0) s.b[i] = 0.001f;
        s.m[i] = s.f[i];
        // f = 0.2 on the left and 0.6 on the right with b = 2 gives m = 0.2, k = 0.2 and fbar =
        // 0.4.
        s.k[i] = single((double(s.f[i + 1]) - s.f[i]) / s.b[i]);
        s.fbar[i] = single((double(s.f[i]) + s.f[i + 1]) / 2);
      }
    }
    // Each pass gets a fresh Solver, so the boundary arrays restart, while st keeps any point
    // already accepted.
    Solver solver(n, s, st, eps);
    if (solver.pass()) {
      solver.write_table(table);
      return 0;
    }
  }
  show(padded("  //収束不能", 51));
  return -1;
}

MorgenOutcome solve_morgenstern_price(int n, MorgenSlices& s) {
  MorgenOutcome out;
  // Tries tolerance 0.0001, then 0.0005, then 0.001. If all of them fail, the table is cleared and
  // the state keeps the last point any attempt accepted.
  for (float eps : {0.0001f, 0.0005f, 0.001f}) {
    if (F_MORGEN(n, s, out.state, eps, out.table) == 0) {
      out.status = 0;
      out.eps = eps;
      return out;
    }
  }
  out.status = -1;
  out.table.clear();
  return out;
}

// Spans that are too short leave f untouched. Min and max come from boundaries 2..n+1 only, so
// g[1] can map outside 0..1. For example, gmin 0 and gmax 5 map g = 2 to 0.4. Values at or below 0
// become 0, and small positive values are raised to 0.01.
void interslice_function(int n, std::span<const float> g, std::span<float> f) {
  if (n < 1 || static_cast<int>(g.size()) < n + 2 || static_cast<int>(f.size()) < n + 2) return;
  float gmin = g[2], gmax = g[2];
  for (int i = 3; i <= n + 1; ++i) gmin = std::min(gmin, g[i]), gmax = std::max(gmax, g[i]);
  float range = single(double(gmax) - gmin);
  // A flat range divides by 1, so every value at gmin maps to 0.
  if (range == 0) range = 1;
  for (int i = 1; i <= n + 1; ++i) {
    float v = single((double(g[i]) - gmin) / range);
    if (v <= 0) {
      f[i] = 0;
    } else if (v < 0.01f) {
      f[i] = 0.01f;
    } else {
      f[i] = D_CH2(v);
    }
  }
}

MorgenSliceData F_COLUMM(int, const StrataColumn& st, const SliceSides& sd, float wc, float lwl) {
  MorgenSliceData d;
  // Converts heights to y' = 3000 − y; the slope is A = (ypr − ypl) / b.
  float ypl = single(3000 - double(sd.syl)), ypr = single(3000 - double(sd.syr));
  float b = single(double(sd.xr) - sd.xl);
  d.A = single((double(ypr) - ypl) / b);
  double dy = double(sd.syl) - sd.syr;
  float lb = single(std::sqrt(double(b) * b + dy * dy));
  // A zero-length base gives cosa 1000 instead of dividing by zero.
  float cosa = lb == 0 ? 1000.0f : single(double(b) / lb);
  float ym = single((double(sd.syl) + sd.syr) / 2);

  double ql = 0, qr = 0;
  float low_l = sd.syl, low_r = sd.syr, low_c = ym;  // top of the band below: stratum 0 is the slip surface
  for (int s = st.first; s <= st.last; ++s) {
    float tl = st.top_l[s], tr = st.top_r[s];
    float zs = single((double(tl) + tr) / 2);
    // Only strata whose mean top lies above the slip surface's mid height add load. Each adds
    // thickness times weight at both sides: the below-water weight when wholly under lwl, a split
    // at lwl when it straddles, and the wet weight above.
    if (zs > ym) {
      // The band starts at the stratum below when its top lies above the slip surface.
      float bl = low_c > ym ? low_l : sd.syl, br = low_c > ym ? low_r : sd.syr;
      float bc = low_c > ym ? low_c : ym;
      double gt = st.gamma_t[s], gb = st.gamma_below[s];
      if (zs <= lwl) {
        ql = single(ql + (double(tl) - bl) * gb);
        qr = single(qr + (double(tr) - br) * gb);
      } else if (bc <= lwl) {
        ql = single(ql + (double(lwl) - bl) * gb + (double(tl) - lwl) * gt);
        qr = single(qr + (double(lwl) - br) * gb + (double(tr) - lwl) * gt);
      } else {
        ql = single(ql + (double(tl) - bl) * gt);
        qr = single(qr + (double(tr) - br) * gt);
      }
    }
    low_l = tl, low_r = tr, low_c = zs;
  }
  // The load along the slice is q + p·x, with q the left-side load and p its gradient toward the
  // right.
  d.p = single((qr - ql) / b);
  d.q = single(ql);
  d.q2 = 0, d.k = 0, d.m = 1, d.fbar = 1;
  d.yp = ypl;

  float sigma = single((ql + qr) / 2);
  // A zero mean load becomes 1000, so the ratio below never divides by zero.
  if (sigma == 0) sigma = 1000;
  double g = GravityFactor;
  // The head is 0 when wc is at or below lwl. It is wc − lwl when lwl is above the slip midpoint,
  // wc − ym when the water stands above it, and 0 otherwise.
  if (wc <= lwl) {
    d.r = 0;
  } else if (lwl >= ym) {
    d.r = single(g * (double(wc) - lwl) * cosa / sigma);
  } else if (wc > ym) {
    d.r = single(g * (double(wc) - ym) * cosa / sigma);
  } else {
    d.r = 0;
  }
  return d;
}

// K and L multiply the forces in the recurrence, and N and P carry the load and cohesion terms.
// The J_FD*DF and J_FD*DL routines are their partial derivatives by F and by λ.
double J_CULK(double lam, float k, float t, double F, float A) { return lam * k * (t / F + A); }
double J_CULL(double lam, float m, float t, double F, float A) {
  return lam * m * (t / F + A) + 1 - A * t / F;
}
double J_CULN(float p, float t, double F, float A, float r) {
  return p * (t / F + A - r * (1 + double(A) * A) * t / F);
}
double J_CULP(float c, float A, double F, float q, float q2, float t, float r) {
  return c * (1 + double(A) * A) / F + (double(q) + q2) * (t / F + A - r * (1 + double(A) * A) * t / F);
}
double J_FDKDF(double lam, float k, float t, double F) { return lam * k * (-t / (F * F)); }
double J_FDLDF(double lam, float m, float t, double F, float A) {
  return lam * m * (-t / (F * F)) - A * (-t / (F * F));
}
double J_FDNDF(float p, float t, double F, float r, float A) {
  return p * (-t / (F * F) + r * (1 + double(A) * A) * t / (F * F));
}
double J_FDPDF(float c, double F, float A, float q, float t, float r) {
  return -c * (1 + double(A) * A) / (F * F) + q * (-t / (F * F) + r * (1 + double(A) * A) * t / (F * F));
}
double J_FDKDL(float k, float t, double F, float A) { return k * (t / F + A); }
double J_FDLDL(float m, float t, double F, float A) { return m * (t / F + A); }
// Ratio of two sums of squares; the solver checks the denominator before calling it.
double J_FCL(float a, float b, float c, float d) {
  return (double(a) * a + double(b) * b) / (double(c) * c + double(d) * d);
}

}  // namespace kov
