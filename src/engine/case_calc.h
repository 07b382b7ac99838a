// The engine's own slicing of one slip case from in-memory tables: the boundary list, the
// slice loop with its entry and exit states, the slice properties, and the chosen method
// with its back-calculation. The calculation run builds its report lines and drawing on
// it through a CaseObserver. Slice tables are indexed 1..n (entry 0 unused).
#pragma once

#include <string>
#include <vector>

#include "engine/back_calculation.h"
#include "engine/fill_dam_method.h"
#include "engine/janbu_method.h"
#include "engine/morgenstern_price.h"
#include "engine/simplified_method.h"
#include "engine/slice_boundaries.h"
#include "engine/slice_kit.h"
#include "engine/slope_model.h"

namespace kov {

inline constexpr int kMaxSlices = kMaxBoundaries - 1;

// "M" and "YM" become "M", "Y" and "D" stay, anything else becomes "F".
std::string normalise_method(const std::string& method);

// The data of a run that every case uses.
struct CalcModel {
  std::string method = "F";  // normalised
  int pore_model = 0;        // 0 u·b, 1 u·L, 2 u·b·cosθ
  float slice_interval = 2;
  float calc_range = 1;      // 1 slip-surface basis, 2 ground-line basis
  float hwl = 0, lwl = 0, mu = 0;
  int residual1 = 0;         // stratum whose top bounds the residual water; 0 the top one
  int residual2 = 0;         // 1: residual water from the slip surface
  std::string seismic_flag = "N";
  std::string seismic_coefficient;  // K as typed
  // Strata 1..N (entry 0 unused): top lines, unit weights (below the water: γw, or γsat for
  // the fill-dam method) and strength sets c[set][stratum], phi[set][stratum] (sets 1..3).
  int strata = 0;
  std::vector<LineTable> lines;
  std::vector<float> gamma_t, gamma_below;
  std::vector<float> c[4], phi[4];
  LineTable water;

  // Room for n strata, all zero.
  void set_strata(int n);
};

// Replaces a water line of at most one point by the flat line y = -9 from the first to the
// last point of the top line: a water table far below the section.
void substitute_water_line(LineTable& water, const LineTable& top);

// One slip case.
struct CalcCase {
  std::vector<SlipSegment> segments;
  BackCalcTarget target;  // target.fs 0: none; basis "C" or "F"
  CaseLoads loads;        // P, Q, PFs, α
};

// Per-slice data of a case, slices 1..n.
struct SliceTable {
  int n = 0;
  std::vector<float> xl, xr, ysl, ysr, wl, wr, gl, gr;
  std::vector<float> b, L, W, theta, ub, uL, T, Te, N, Ne, U, R, net, C, phi, tanphi;
  std::vector<float> w_tan_theta, janbu_s;  // Janbu terms D and S
  std::vector<float> hm, hl, hr;            // water levels at the middle and the edges
  std::vector<float> pl, pr, ww;            // fill dam: side water forces, water on top
  std::vector<float> area;
  std::vector<int> base, set;
  std::vector<float> chord_x, chord_y;      // Janbu chord points 1..n
  std::vector<float> ys;                    // slip surface at the left side, 1..n+1
  std::vector<float> g;                     // raw interslice values at boundaries 1..n+1

  void reset(int capacity);
  SliceForces forces() const;
};

// What the calculation run sees of each accepted slice (for its report rows and drawing).
struct SliceView {
  int n = 0;                              // slice number; its row in the table
  const SliceTable* table = nullptr;
  std::span<const float> top_l, top_r;    // stratum tops 1..N at the edges (as lowered)
  float drive_sum = 0, resist_sum = 0, net_sum = 0;  // running Σ(T+Te), ΣR, Σ(R-(T+Te))
};

class CaseObserver {
 public:
  virtual ~CaseObserver() = default;
  // Before each boundary step j with the current slice count.
  virtual void step(int /*j*/, int /*n*/) {}
  // A false exit near the head: the slices so far are dropped and counting restarts.
  virtual void restart() {}
  virtual void slice(const SliceView&) {}
};

enum class CaseStatus {
  Ok,
  InvalidModel, // no stratum, no segment, or tables shorter than the strata
  NoInterval,   // slice interval 0 or less: no boundary list
  InvalidArc,   // a front, rear or three-point arc has no circle (invalid_shape says which)
};

struct CaseOutcome {
  CaseStatus status = CaseStatus::Ok;
  int invalid_shape = 0;
  BoundaryList boundaries;
  SliceTable slices;
  float sumW = 0, area = 0, net_min = 0, net_max = 0, max_c = 0, max_phi = 0;
  int soil_kind = 0;
  ForceSums sums;       // untruncated
  float fs_simple = 0;  // Fs of the simplified (or fill-dam) sums, -1 when ΣT + ΣTe = 0
  FsResult fd;          // result step of methods "F" and "D"
  JanbuResult janbu;    // method "Y"
  MorgenOutcome mp;     // method "M"
  // Back-calculation (target.fs not 0): the closed form, and the method's own result.
  float back_simple = 0;
  int back_simple_status = kBackCalcNotFound;
  float back_value = 0;
  int back_status = kBackCalcNotFound;
  // CaseResults: Fs and Pr ("F", "D": the result step; "Y", "M": the simplified Fs, 0).
  float result_fs = 0, result_pr = 0;
};

// Slices one case and applies the model's method. Sets point 0 of every stratum line of
// the model (XX_ADDITION).
CaseOutcome calc_case(CalcModel& model, const CalcCase& c, CaseObserver* observer = nullptr);

}  // namespace kov
