// Strength back-calculation: the closed form of the simplified method (F_GYK_F) and the
// secant searches of the modified Janbu (F_GYK_Y) and Morgenstern-Price (F_GYK_M) methods
// with their step (C_FAI_GS). Slice arrays are indexed 1..n.
#pragma once

#include <span>

#include "engine/fill_dam_method.h"
#include "engine/janbu_method.h"
#include "engine/morgenstern_price.h"

namespace kov {

// Status of a back-calculation: the result was found, or it was left as it was.
inline constexpr int kBackCalcFound = 0;
inline constexpr int kBackCalcNotFound = -1;

// φ in degrees for basis "C", C otherwise, from the case sums; kBackCalcNotFound (result
// untouched) when the divisor is 0 or the value is not finite.
int F_GYK_F(const BackCalcTarget& target, float P, float Q, const ForceSums& sums, float& result);

// One secant step towards the target: x2 = x1 - (x0 - x1)(f1 - F*)/(f0 - f1); status 0,
// or -1 (x2 untouched) when f0 = f1.
int C_FAI_GS(float target, float x0, float x1, float f0, float f1, float& x2);

// The slices as the Janbu back-calculation takes them; D, S and t are overwritten with the
// values of the last trial.
struct JanbuTrialSlices {
  std::span<float> D, S, t;
  std::span<const float> x, y, ys, theta;
  std::span<const float> ub, W, b;
};

// `result` holds the start value on entry; it is overwritten only when a trial strength
// meets the target within 0.0001 (or the secant cannot go on). Returns kBackCalcFound or
// kBackCalcNotFound (no trial met the target, or a trial could not be computed).
int F_GYK_Y(const BackCalcTarget& target, float start, int n, float Q, float P,
            const JanbuTrialSlices& s, int soil_kind, float& result);
// c and t of the slices are overwritten with the last trial; the solver may rebuild the
// interslice function arrays.
int F_GYK_M(const BackCalcTarget& target, float start, int n, MorgenSlices& s, float& result);

}  // namespace kov
