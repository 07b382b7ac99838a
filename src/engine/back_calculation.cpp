// Strength back-calculation for a target factor of safety.
#include "engine/back_calculation.h"

#include <cmath>
#include <functional>

#include "engine/slice_kit.h"

namespace kov {

namespace {

// Each intermediate result is rounded from double to float.
float single(double v) { return static_cast<float>(v); }

// The strength pair of a trial: the unknown is φ for basis "C", C otherwise.
struct Trial {
  float c = 0, phi = 0;
};
Trial trial(const BackCalcTarget& target, float x) {
  // For basis "C", given is c and the unknown x is φ. For any other basis, given is φ and x is c.
  return target.basis == "C" ? Trial{target.given, x} : Trial{x, target.given};
}

// Secant search on Fs(x) = F*; `fs` returns false when a trial cannot be computed.
int secant(const BackCalcTarget& target, float start, const std::function<bool(float, float&)>& fs,
           float& result) {
  const float goal = target.fs;
  // A trial meets the goal when its Fs is within 0.0001 of the target.
  auto met = [goal](float f) { return std::fabs(double(f) - goal) < 0.0001; };
  float x0 = start, f0;
  if (!fs(x0, f0)) return kBackCalcNotFound;
  if (met(f0)) {
    result = x0;
    return kBackCalcFound;
  }
  // The second point steps 5 for φ or 0.5 for c, upward when Fs is below the goal. For example,
  // start 20 with f0 1.1 and goal 1.2 gives x1 = 25.
  float step = target.basis == "C" ? 5.0f : 0.5f;
  float x1 = single(double(x0) + (f0 < goal ? step : -step)), f1;
  if (!fs(x1, f1)) return kBackCalcNotFound;
  if (met(f1)) {
    result = x1;
    return kBackCalcFound;
  }
  float x2 = 0;  // f0 = f1 gives no point: the search goes on from 0
  C_FAI_GS(goal, x0, x1, f0, f1, x2);
  float xa = x0, fa = f0;
  for (int i = 0; i < 100; ++i) {
    float x = x2, f;
    if (!fs(x, f)) return kBackCalcNotFound;
    // The search ends on a met Fs, or when C_FAI_GS returns -1 because two Fs values are equal. In
    // that case the latest x is returned as found.
    if (met(f) || C_FAI_GS(goal, xa, x, fa, f, x2) != 0) {
      result = x;
      return kBackCalcFound;
    }
    // The newest point replaces the older one, so each secant step uses the last two trials.
    xa = x, fa = f;
  }
  // If 100 iterations pass without meeting the goal, the result is not found.
  return kBackCalcNotFound;
}

}  // namespace

int F_GYK_F(const BackCalcTarget& target, float P, float Q, const ForceSums& s, float& result) {
  double pq = double(P) - Q;
  double drive = double(target.fs) * (double(s.T) + s.Te);
  double effective = double(s.N) - s.Ne - s.U;
  double value;
  if (target.basis == "C") {
    if (effective == 0) return kBackCalcNotFound;
    // φ = atan((F*(T+Te) - cL - (P-Q)) / (N-Ne-U)) in degrees. With drive 120, cL 20, P = Q and
    // effective 100, φ = atan(1) = 45°.
    value = std::atan((drive - double(target.given) * s.L - pq) / effective) * 180 / kPi;
  } else {
    if (s.L == 0) return kBackCalcNotFound;
    // c = (F*(T+Te) - tanφ (N-Ne-U) - (P-Q)) / L, with φ given in degrees.
    value = (drive - std::tan(double(target.given) * kPi / 180) * effective - pq) / s.L;
  }
  // An overflowing or NaN value counts as not found.
  if (!std::isfinite(value)) return kBackCalcNotFound;
  result = single(value);
  return kBackCalcFound;
}

int C_FAI_GS(float target, float x0, float x1, float f0, float f1, float& x2) {
  if (f0 == f1) return -1;
  // With x0 = 20, f0 = 1.0, x1 = 25, f1 = 1.2 and target 1.1, x2 = 25 - (-5)(0.1)/(-0.2) = 22.5.
  x2 = single(double(x1) - (double(x0) - x1) * (double(f1) - target) / (double(f0) - f1));
  return 0;
}

int F_GYK_Y(const BackCalcTarget& target, float start, int n, float Q, float P,
            const JanbuTrialSlices& s, int soil_kind, float& result) {
  for (std::size_t size : {s.D.size(), s.S.size(), s.t.size(), s.theta.size(), s.ub.size(),
                           s.W.size(), s.b.size()}) {
    // Every array must hold index n, and n must be at least 1.
    if (n < 1 || static_cast<int>(size) <= n) return kBackCalcNotFound;
  }
  auto fs = [&](float x, float& f) {
    Trial tr = trial(target, x);
    float tanphi = single(std::tan(double(tr.phi) * kPi / 180));
    for (int i = 1; i <= n; ++i) {
      // Each trial writes t, D and S for slices 1..n through s, replacing what the caller passed.
      s.t[i] = tanphi;
      // θ is used here as radians, while φ is converted from degrees.
      s.D[i] = single(double(s.W[i]) * std::tan(double(s.theta[i])));
      s.S[i] = single(double(tr.c) * s.b[i] + (double(s.W[i]) - s.ub[i]) * tanphi);
    }
    JanbuResult j = F_JANBU(n, Q, P, target.fs, {s.D, s.S, s.x, s.y, s.ys, s.theta, s.t}, soil_kind);
    f = j.Fs;
    // A negative F_JANBU status makes the trial fail, and the search returns not found.
    return j.status >= 0;
  };
  return secant(target, start, fs, result);
}

int F_GYK_M(const BackCalcTarget& target, float start, int n, MorgenSlices& s, float& result) {
  // f must hold at least n + 3 entries.
  if (n < 1 || static_cast<int>(s.f.size()) < n + 3) return kBackCalcNotFound;
  auto fs = [&](float x, float& f) {
    Trial tr = trial(target, x);
    float tanphi = single(std::tan(double(tr.phi) * kPi / 180));
    // Every slice gets the same c and tanφ.
    for (int i = 1; i <= n; ++i) s.c[i] = tr.c, s.t[i] = tanphi;
    MorgenOutcome o = solve_morgenstern_price(n, s);
    f = single(o.state.F);
    // Only status 0 counts as a computed trial.
    return o.status == 0;
  };
  return secant(target, start, fs, result);
}

}  // namespace kov
