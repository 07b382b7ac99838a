// The slice kit: elevations on a line (F_HNT2), the slice's place against the ground
// (F_HNT1, CIRCLE_CLOSS, CIRCLE_CLOSS2), its geometry, water levels and weight (F_COLUM,
// F_COLUMD) and its forces (F_COLUMJ, F_COLUMB, F_COLUMD2). Per-stratum tables are
// indexed by the stratum number 1..N (entry 0 unused).
#pragma once

#include <span>
#include <string>

#include "engine/plane_geometry.h"

namespace kov {

// Area of the current slice, set by F_COLUM and F_COLUMD.
inline float SliceArea = 0;

// Elevation at x of the segment (x1, y1)-(x2, y2): 1 and y when x1 <= x <= x2 (a zero
// width segment gives y1), else 0 with y unchanged.
inline int F_HNT2(float x1, float x2, float y1, float y2, float x, float& y) {
  if (!(x1 <= x && x <= x2)) return 0;
  y = x1 == x2 ? y1
               : static_cast<float>(double(y1) + (double(y2) - y1) * (double(x) - x1) /
                                                     (double(x2) - x1));
  return 1;
}

// Ground (top line) and slip-surface elevations at the two edges of a slice.
struct SliceEdges {
  float xl = 0, xr = 0;
  float gl = 0, gr = 0;  // ground
  float sl = 0, sr = 0;  // slip surface
};

// Place of a slice against the ground: 0 outside the mass, 1 the slip surface enters the
// ground inside it, 2 inside the mass, 3 it leaves the ground inside it, 4 no slice;
// 11 and 13 are 1 and 3 whose meeting point could not be found on the arc.
struct SlicePlace {
  int code = 0;
  float x = 0, y = 0;  // meeting point for codes 1 and 3
};
// kind 1: the slip surface is straight across the slice; 0: the lower arc of `circle`.
SlicePlace F_HNT1(const SliceEdges& e, Circle circle, int kind);

// Crossing of the lower half circle with the segment p1-p2 (p1.x < p2.x): 1 found, 0 not.
Crossing CIRCLE_CLOSS(Circle c, Pt p1, Pt p2);
// 0 when the two points coincide, otherwise F_CIR_LINE over [p1.x, p2.x].
Crossing CIRCLE_CLOSS2(Circle c, Pt p1, Pt p2);

// The slice's edges: x, slip surface and groundwater line at both sides.
struct SliceSides {
  float xl = 0, xr = 0;
  float syl = 0, syr = 0;  // slip surface
  float wyl = 0, wyr = 0;  // groundwater line
};

// The strata at a slice, numbered first..last (1..N). The top elevations are lowered in
// place to the lowest top of the strata above them.
struct StrataColumn {
  int first = 1, last = 0;
  std::span<float> top_l, top_r;               // top-line elevations at xl and xr
  std::span<const float> gamma_t;              // wet unit weight
  std::span<const float> gamma_below;          // below the water: γw, or γsat (fill dam)
  std::span<float> weight;                     // out: weight per stratum (may be empty)
};

// Reservoir levels before and after a drawdown and the residual ratio μ.
struct ReservoirLevels {
  float hwl = 0, lwl = 0;
};

struct ColumResult {
  float b = 0, L = 0, W = 0, Wt = 0, theta = 0;
  float ub = 0, uL = 0;       // pore forces u·b and u·L
  float hm = 0, hl = 0, hr = 0;  // water levels at the middle and the edges
};
// Slice geometry, water levels, pore forces and weight (simplified, Janbu, M-P). μ is set
// to 1 when HWL = LWL; `base` (the stratum at the base) is left as it is when no stratum
// holds the base middle.
ColumResult F_COLUM(int residual1, const StrataColumn& strata, const SliceSides& s,
                    ReservoirLevels lv, float& mu, int residual2, int& base);

struct ColumDResult {
  float b = 0, L = 0, W = 0, theta = 0;
  float U = 0;            // pore force on the base
  float pl = 0, pr = 0;   // water forces on the left and right side
  float ww = 0;           // weight of water standing above the ground
  float hm = 0, hl = 0, hr = 0;
};
// The same for the fill-dam method (saturated weight below the water level).
ColumDResult F_COLUMD(int residual1, const StrataColumn& strata, const SliceSides& s,
                      ReservoirLevels lv, float& mu, int residual2, int& base);

// Seismic forces: flag exactly "Y" gives K = VAL(text), Te = K W cosθ, Ne = K W sinθ.
struct SeismicForces {
  float k = 0, te = 0, ne = 0;
};
SeismicForces F_COLUMJ(const std::string& flag, const std::string& coefficient, float W,
                       float theta);

// Strength sets 1..3 of every stratum: c[set][stratum], phi in degrees. Set 0 and strata
// outside the table give zero strength.
struct StrengthTable {
  std::span<const float> c[4];
  std::span<const float> phi[4];
  float cohesion(int set, int stratum) const;
  float friction(int set, int stratum) const;
};

// Base forces and resistance of one slice.
struct BaseForces {
  float T = 0, N = 0, U = 0, R = 0, net = 0;  // net = R - (T + Te)
  float C = 0, phi = 0, tanphi = 0;
  float w_tan_theta = 0;  // W·tanθ (Janbu)
  float janbu_s = 0;      // C·b + (W - u·b)·tanφ (Janbu)
  float te = 0, ne = 0;
};

// What F_COLUMB and F_COLUMD2 take of the slice.
struct BaseInput {
  int base = 0;  // stratum at the base
  float W = 0, theta = 0, b = 0, L = 0;
  float ub = 0, uL = 0;  // F_COLUMB: pore forces u·b and u·L
  float U = 0;           // F_COLUMD2: pore force from F_COLUMD
};

// Simplified, Janbu and M-P forces; `set` outside 0..3 becomes 1.
BaseForces F_COLUMB(int pore_model, int& set, const BaseInput& in, const StrengthTable& st,
                    float te, float ne);
// Fill-dam forces with the side water forces and the water standing on the slice.
BaseForces F_COLUMD2(const std::string& flag, float k, float ww, int pore_model, int& set,
                     const BaseInput& in, const StrengthTable& st, float pl, float pr);

// π as the engines take it.
inline constexpr double kPi = 3.141592654;

}  // namespace kov
