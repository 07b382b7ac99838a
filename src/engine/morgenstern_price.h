// The Morgenstern-Price method: slice data in the depth coordinate y' = 3000 - y
// (F_COLUMM), the interslice function from the cumulative net resistance, the solver
// F_MORGEN with its term routines J_*, and the three attempts with widening tolerance.
// Slice arrays are indexed 1..n, boundary values 1..n+1 (entry 0 unused).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/slice_kit.h"

namespace kov {

// What F_COLUMM gives for one slice.
struct MorgenSliceData {
  float k = 0, m = 1;   // interslice function inside the slice, f = m + k·x
  float A = 0;          // slope of the slip surface in y'
  float p = 0, q = 0;   // load intensity q + p·x from the left side
  float q2 = 0;         // additional load intensity (always 0)
  float yp = 0;         // y' of the slip surface at the left side
  float r = 0;          // pore-pressure ratio
  float fbar = 1;       // mean of the interslice function over the slice
};

// The slice's M-P data from its sides, the strata (tops as lowered by F_COLUM, the wet and
// below-water weights), the water level wc at the centre and the LWL. The residual value
// is accepted and not used.
MorgenSliceData F_COLUMM(int residual, const StrataColumn& strata, const SliceSides& sides,
                         float wc, float lwl);

// The solver's slice arrays. The solver's second pass rebuilds fbar, k, m (and b where it
// is 0) from the boundary values f; the arrays keep the rebuilt values afterwards.
struct MorgenSlices {
  std::vector<float> fbar, k, m, t, A, p, c, q, q2, yp, b, r;
  std::vector<float> f;  // boundaries 1..n+1
  // Zero-filled room for n slices and the entries the rebuild touches.
  void resize(int n);
  void set(int i, const MorgenSliceData& d, float width, float c_i, float tanphi_i);
};

// λ, F and the residuals E and M of the last accepted point.
struct MorgenState {
  double lambda = 0, E = 0, M = 0, F = 0;
};

// One solver call: status 0 converged (table filled), -1 failed; `st` keeps its values
// when no point is accepted.
int F_MORGEN(int n, MorgenSlices& s, MorgenState& st, float eps, std::vector<std::string>& table);

// The attempts with EPS 0.0001, 0.0005 and 0.001: the first success ends them.
struct MorgenOutcome {
  MorgenState state;
  int status = -1;  // 0 converged, -1 no attempt converged ("NG")
  float eps = 0;    // tolerance of the attempt that converged
  std::vector<std::string> table;
};
MorgenOutcome solve_morgenstern_price(int n, MorgenSlices& s);

// Interslice function at the boundaries 1..n+1 from the raw values g (g[1] = 0, g[i + 1]
// the cumulative R - (T + Te) after slice i), normalised to 0..1 and cut to two decimals.
void interslice_function(int n, std::span<const float> g, std::span<float> f);

// Term routines of the solver.
double J_CULK(double lambda, float k, float t, double F, float A);
double J_CULL(double lambda, float m, float t, double F, float A);
double J_CULN(float p, float t, double F, float A, float r);
double J_CULP(float c, float A, double F, float q, float q2, float t, float r);
double J_FDKDF(double lambda, float k, float t, double F);
double J_FDLDF(double lambda, float m, float t, double F, float A);
double J_FDNDF(float p, float t, double F, float r, float A);
double J_FDPDF(float c, double F, float A, float q, float t, float r);
double J_FDKDL(float k, float t, double F, float A);
double J_FDLDL(float m, float t, double F, float A);
double J_FCL(float a, float b, float c, float d);

}  // namespace kov
