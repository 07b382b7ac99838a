// Sums and Fs of the fill-dam method with its closed-form back-calculation.
#include "engine/fill_dam_method.h"

#include "engine/back_calculation.h"

namespace kov {

float F_FILLDAM(int n, float P, float Q, const SliceForces& f, ForceSums& sums,
                const BackCalcTarget& target, float& result, int& status) {
  float fs = F_FELLENIUS(n, P, Q, f, sums);
  status = 0;
  if (target.fs != 0) status = F_GYK_F(target, P, Q, sums, result);
  return fs;
}

}  // namespace kov
