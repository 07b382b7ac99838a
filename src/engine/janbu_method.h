// The modified Janbu method (F_JANBU): simplified Janbu iteration with the correction
// factor f0 from the depth of the slip surface under its chord. Slice arrays are indexed
// 1..n (entry 0 unused).
#pragma once

#include <span>

namespace kov {

struct JanbuSlices {
  std::span<const float> D;      // W·tanθ
  std::span<const float> S;      // C·b + (W - u·b)·tanφ
  std::span<const float> x, y;   // chord points: 1 left end of slice 1, i >= 2 right end of slice i
  std::span<const float> ys;     // slip surface at the left side (not used)
  std::span<const float> theta;  // base angle, radians
  std::span<const float> t;      // tanφ
};

// Soil kind for the correction factor: 0 cohesion and friction, 1 no cohesion, 2 no
// friction.
struct JanbuResult {
  float f0 = 1, sumD = 0, sumR = 0, Fs = 0, Lc = 0, d = 0;
  // 0 converged; 1 not converged in 200 iterations (Fs is the last value); -1 no result
  // (fewer than two chord points, a vertical chord, a zero divisor or a value that is not
  // finite), Fs is then 0.
  int status = 0;
  int iterations = 0;
};

// Q enters the driving side, P the resisting side; F is the starting factor of safety.
JanbuResult F_JANBU(int n, float Q, float P, float F, const JanbuSlices& s, int soil_kind);

}  // namespace kov
