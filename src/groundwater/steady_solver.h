// The steady one-dimensional (Dupuit) groundwater solution along a section, from the valley
// end (point 1) to the mountain end (point N), and its section routines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "groundwater/seepage_section.h"

namespace kov {

// One section between its valley-side point (1) and its mountain-side point (2).
struct Reach {
  float x1 = 0, x2 = 0;  // distances (m)
  float b1 = 0, b2 = 0;  // elevations of the impermeable base (m)
  float t1 = 0, t2 = 0;  // tops of the confined layer (m; confined routines only)
};

// What a section routine forms: dx = x2 - x1, the value (level h, permeability k or flow Q)
// and the gradient of the water table.
struct ReachResult {
  float dx = 0, value = 0, gradient = 0;
};

// Each routine sets flag to -1 when its value cannot be formed and leaves it unchanged
// otherwise. A level that cannot be formed stays at H with gradient 0; a permeability or a
// flow that cannot be formed is 0.
// Unconfined: level h at point 2 from the level H at point 1 and the flow Q (m3/day per metre).
ReachResult FUATU1_H(float Q, float k, const Reach& r, float H, int& flag);
// Unconfined: permeability from the flow and the levels h1, h2.
ReachResult FUATU1_K(float Q, const Reach& r, float h1, float h2, int& flag);
// Unconfined: flow from the permeability and the levels.
ReachResult FUATU1_Q(float k, const Reach& r, float h1, float h2, int& flag);
// Confined (thickness between base and confined top): the same three.
ReachResult HIATU1_H(float Q, float k, const Reach& r, float H, int& flag);
ReachResult HIATU1_K(float Q, const Reach& r, float h1, float h2, int& flag);
ReachResult HIATU1_Q(float k, const Reach& r, float h1, float h2, int& flag);

// The per-point and per-section values of a solution, indices 1..N (0 unused). Section i
// lies between points i and i + 1; Q(N) and Q2(N) are the inflow at the mountain end.
struct SteadyArrays {
  std::vector<float> x, b, H1, H2, k, q, z, a, t;  // points (k, q: of the section starting there)
  std::vector<float> L, r, Q, Q2, G, Gset;         // sections
  void resize(int n);
};

enum class SolveStatus {
  Ok,
  PointCount,        // N outside 2..99
  ZeroLength,        // a section of zero length
  ZeroPermeability,  // k = 0 where a level is formed
  ZeroThickness,     // confined layer of no thickness
  BackCalculation,   // a permeability that cannot be back-calculated
  Diverged,          // a value grew beyond single precision
};

struct SteadySolution {
  SolveStatus status = SolveStatus::Ok;
  int section = 0;         // the section where the solution stopped
  bool converged = true;   // false when the last pass was ended by its count
  int outer_passes = 0;
  int n = 0;
  float m = 0, R = 0, Q0 = 0;
  SteadyArrays v;
};

// Progress lines for the screen: (row, text).
using SolverProgress = std::function<void(int row, const std::string& text)>;

// The whole solution of a section (no screen, no file).
SteadySolution solve_steady(const SeepageSection& s, const SolverProgress& progress = {});

// The message a failed solution shows, "" for SolveStatus::Ok.
std::string solve_failure_message(const SteadySolution& sol);

// Solves with its progress on the cleared screen and writes the report
// folder + header text 1 + ".PRN". A failure is shown, a key awaited, and false returned
// (no report); an unconverged solution is told before its report is written.
bool STED_ANL(const std::string& folder, const SeepageSection& s);

}  // namespace kov
