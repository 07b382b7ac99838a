// Sums, Fs, required restraint force and the reported result of the simplified method.
#include "engine/simplified_method.h"

#include <algorithm>
#include <cmath>

#include "engine/rounding.h"

namespace kov {

namespace {

float single(double v) { return static_cast<float>(v); }

// at returns 0 for an index outside the span, so a span shorter than n + 1 adds nothing for the
// missing slices instead of reading past its end.
float at(std::span<const float> v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : 0.0f;
}

}  // namespace

float F_FELLENIUS(int n, float P, float Q, const SliceForces& f, ForceSums& s) {
  s = ForceSums{};
  for (int i = 1; i <= n; ++i) {
    // Each partial sum is brought back to a single after every slice, so the totals match a
    // running single accumulator, not a double sum rounded once.
    s.L = single(double(s.L) + at(f.L, i));
    s.T = single(double(s.T) + at(f.T, i));
    s.Te = single(double(s.Te) + at(f.Te, i));
    s.N = single(double(s.N) + at(f.N, i));
    s.Ne = single(double(s.Ne) + at(f.Ne, i));
    s.U = single(double(s.U) + at(f.U, i));
    s.R = single(double(s.R) + at(f.R, i));
  }
  float d = single(double(s.T) + s.Te);
  if (d == 0) return -1;
  return single((double(s.R) + P - Q) / d);
}

float F_PR(float PFs, float Fs, float sumT, float sumTe, float, float) {
  float x = single((double(PFs) - Fs) * (double(sumT) + sumTe));
  // Adding 0.999 before the floor raises x·1000 to the next integer unless it is already within
  // 0.001 of one; e.g. x = 1.2341 gives 1234.1 + 0.999 = 1235.099, floor 1235, Pr = 1.235, while x
  // = 1.234 stays 1.234.
  return single(std::floor(double(x) * 1000 + 0.999) / 1000);
}

FsResult simplified_result(const ForceSums& s, float sumW, const CaseLoads& c) {
  FsResult r;
  r.sums = {D_CH2(s.L), D_CH2(s.T), D_CH2(s.Te), D_CH2(s.N), D_CH2(s.Ne), D_CH2(s.U), D_CH2(s.R)};
  r.sumW = D_CH2(sumW);
  float d = single(double(r.sums.T) + r.sums.Te);
  // When the truncated ΣT + ΣTe is 0 the result takes Fs = 1000, not the -1 that F_FELLENIUS
  // returns.
  float f = d == 0 ? 1000.0f : single((double(r.sums.R) + c.P - c.Q) / d);
  if (c.alpha != 0) f = single(double(c.alpha) * f);
  r.Fs = D_CH4(f);
  r.Pr = F_PR(c.PFs, r.Fs, r.sums.T, r.sums.Te);
  return r;
}

}  // namespace kov
