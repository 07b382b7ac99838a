// The modified Janbu method. Arithmetic runs in double; the values kept are singles.
#include "engine/janbu_method.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/slice_kit.h"
#include "platform/window.h"
#include "screen/number_text.h"

namespace kov {

namespace {

float single(double v) { return static_cast<float>(v); }

void show_step(int m, float sumR, float sumD, float dF) {
  win().print_at(1, 4, "step=" + printed_number_text(m) +
                          format_using("R=###### T=###### dl=##.#### ", {sumR, sumD, dF}));
}

}  // namespace

JanbuResult F_JANBU(int n, float Q, float P, float F, const JanbuSlices& s, int kind) {
  JanbuResult r;
  auto fail = [&r]() {
    r.status = -1;
    r.Fs = 0;
    return r;
  };
  // The last index every span can supply; n must lie in 2..last so that all indices 1..n exist.
  int last = static_cast<int>(std::min({s.D.size(), s.S.size(), s.x.size(), s.y.size(),
                                        s.theta.size(), s.t.size()})) - 1;
  if (n < 2 || n > last) return fail();

  // The chord runs from point 1 to point n; a vertical chord fails, otherwise beta is its slope
  // angle.
  double dx = double(s.x[n]) - s.x[1], dy = double(s.y[n]) - s.y[1];
  if (dx == 0) return fail();
  r.Lc = single(std::sqrt(dx * dx + dy * dy));
  float beta = single(std::atan(dy / dx));

  float deepest = 0, chord = 0;
  // Depth of each point below the chord value that F_HNT2 writes for x[i]; starting at 0, points
  // above the chord add nothing, and d is that depth times cos beta.
  for (int i = 2; i <= n; ++i) {
    F_HNT2(s.x[1], s.x[n], s.y[1], s.y[n], s.x[i], chord);
    deepest = std::max(deepest, single(double(chord) - s.y[i]));
  }
  r.d = single(double(deepest) * std::cos(double(beta)));

  float ratio = single(double(r.d) / r.Lc);
  // Example: d/Lc = 0.1 with kind 0: 50·0.1 = 5, 5^0.02976 ≈ 1.049, so f0 ≈ 1.049; kind 1 scales
  // the excess by 0.61, kind 2 by 1.44.
  if (ratio <= 0.002f) {
    r.f0 = 1;
  } else {
    double b = kind == 1 ? 0.61 : kind == 2 ? 1.44 : 1.0;
    r.f0 = single(1 + b * (std::pow(50.0 * ratio, 0.029761907) - 1));
  }

  float prev = F, dF = 0;
  // Each pass recomputes ΣR with the previous Fs, then Fs = (f0·ΣR + P) / (ΣD + Q); it stops when
  // the change is below 0.00001, and the dF shown on screen is the change of the preceding pass.
  for (int m = 1; m <= 200; ++m) {
    if (prev == 0) return fail();
    double sumD = 0, sumR = 0;
    for (int i = 1; i <= n; ++i) {
      sumD = single(sumD + s.D[i]);
      double c = std::cos(double(s.theta[i]));
      float ma = single(c * c * (1 + std::tan(double(s.theta[i])) * s.t[i] / prev));
      if (ma == 0) return fail();
      sumR = single(sumR + single(double(s.S[i]) / ma));
    }
    r.sumD = single(sumD);
    r.sumR = single(sumR);
    show_step(m, r.sumR, r.sumD, dF);
    double den = double(r.sumD) + Q;
    if (den == 0) return fail();
    float next = single((double(r.f0) * r.sumR + P) / den);
    if (!std::isfinite(next)) return fail();
    dF = single(std::fabs(double(next) - prev));
    r.iterations = m;
    r.Fs = next;
    if (dF < 0.00001f) {
      r.status = 0;
      return r;
    }
    prev = next;
  }
  r.status = 1;
  return r;
}

}  // namespace kov
