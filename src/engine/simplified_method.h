// The simplified slice method: sums of the slice forces and Fs (F_FELLENIUS), the
// required restraint force (F_PR) and the result step that the engines report for the
// simplified and fill-dam methods. Slice arrays are indexed 1..n (entry 0 unused).
#pragma once

#include <span>

namespace kov {

// The per-slice forces the sums are taken over.
struct SliceForces {
  std::span<const float> L, T, Te, N, Ne, U, R;
};

struct ForceSums {
  float L = 0, T = 0, Te = 0, N = 0, Ne = 0, U = 0, R = 0;
};

// Sums of slices 1..n (each kept as a single) and Fs = (ΣR + P - Q) / (ΣT + ΣTe), or -1
// when ΣT + ΣTe is 0.
float F_FELLENIUS(int n, float P, float Q, const SliceForces& f, ForceSums& sums);

// Required restraint force for the planned safety factor: (PFs - Fs)(ΣT + ΣTe) raised to
// the next multiple of 0.001. P and Q are accepted and not used.
float F_PR(float PFs, float Fs, float sumT, float sumTe, float P = 0, float Q = 0);

// Case inputs of the result step.
struct CaseLoads {
  float P = 0;      // restraint force already acting (resistance side)
  float Q = 0;      // external force (driving side)
  float PFs = 0;    // planned safety factor
  float alpha = 0;  // seismic correction; 0 = none
};

struct FsResult {
  ForceSums sums;   // truncated to two decimals
  float sumW = 0;   // truncated
  float Fs = 0;     // truncated to four decimals
  float Pr = 0;
};

// The case result of the simplified and fill-dam methods from the untruncated sums.
FsResult simplified_result(const ForceSums& sums, float sumW, const CaseLoads& loads);

}  // namespace kov
