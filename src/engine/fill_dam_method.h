// The fill-dam method: sums of the slice forces, Fs and the closed-form strength
// back-calculation (F_FILLDAM). Slice arrays are indexed 1..n.
#pragma once

#include <string>

#include "engine/simplified_method.h"

namespace kov {

// A strength back-calculation request: the target Fs (0 = none), the basis ("C": the
// cohesion is given and φ found; anything else: φ is given and C found) and the given
// value (C, or φ in degrees).
struct BackCalcTarget {
  float fs = 0;
  std::string basis;
  float given = 0;
};

// Fs as F_FELLENIUS. When the target is not 0 the back-calculated value (φ in degrees for
// basis "C", else C) is written to `result`; `status` is 0, or -1 when the closed form
// has a zero divisor (result untouched). Without a target status is 0.
float F_FILLDAM(int n, float P, float Q, const SliceForces& f, ForceSums& sums,
                const BackCalcTarget& target, float& result, int& status);

}  // namespace kov
