// The slope model: one cross-section with its strata, groundwater line, fill and cut
// shapes and slip cases, as the input pages edit it and its file holds it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/plane_geometry.h"

namespace kov {

inline constexpr int kMaxPoints = 600;    // points of a line before its terminator
inline constexpr int kMaxLayers = 5;      // natural strata
inline constexpr int kMaxStrata = 6;      // natural strata and the fill
inline constexpr int kMaxCases = 10;
inline constexpr int kMaxSegments = 20;   // as entered
inline constexpr int kMaxStrengthSets = 3;

// A point list: points 1..n in increasing x, then the terminator entry whose x is NoValue
// (its y is whatever the entry holds). Entry 0 is working space for the slicing.
struct Polyline {
  static constexpr int kEntries = kMaxPoints + 2;  // 0, points 1..600, terminator
  std::array<float, kEntries> x{}, y{};

  Polyline() { x[1] = NoValue; }
  // Number of points before the terminator.
  int count() const;
  // Appends a point before the terminator; false when the line is full.
  bool push(float px, float py);
  // Empties the line (the terminator first, its y 0).
  void clear();
  Pt at(int i) const { return {x[i], y[i]}; }
  std::vector<Pt> points() const;
  // Empties the line and takes the points; false (line empty) when there are too many.
  bool assign(const std::vector<Pt>& pts);
  bool operator==(const Polyline&) const = default;
};

// Stratum lines indexed 1..N (index 0 unused).
using StrataLines = std::array<Polyline, kMaxStrata + 1>;

// Generated stepped profile of a fill or a cut. Fields are named because the procedures
// take them in different orders.
struct FillCutShape {
  float toe_x = 0, toe_y = 0;
  float gradient = 0;     // n of 1:n, run per unit rise of a slope face
  float berm_width = 0;   // W
  float steps = 0;        // number of steps (whole steps up to it are built)
  float step_height = 0;  // h of one step
  bool operator==(const FillCutShape&) const = default;
};

struct StrengthSet {
  float c = 0, phi = 0;            // cohesion, friction angle in degrees
  std::array<float, 8> reserved{}; // read and written unchanged
  bool operator==(const StrengthSet&) const = default;
};

struct Stratum {
  float gamma_t = 0, gamma_w = 0, gamma_sat = 0;  // wet, submerged, saturated unit weights
  std::array<StrengthSet, kMaxStrengthSets + 1> sets{};  // 1..3
  Polyline top;                                          // top-surface line
  bool operator==(const Stratum&) const = default;
};

// Shape codes of a slip segment.
namespace shape {
inline constexpr int Straight = 1;     // P1 to P3
inline constexpr int FrontArc = -1;    // P1 to P2, tangent at P2 to the line P2-P3
inline constexpr int RearArc = -2;     // P2 to P3, tangent at P2 to the line P1-P2
inline constexpr int ThreePoint = -3;  // P1 through P2 to P3
}  // namespace shape

struct SlipSegment {
  int shape = 0;
  int strength_set = 0;  // 1..3: the set of the base stratum under this segment
  Pt p1, p2, p3;
  bool operator==(const SlipSegment&) const = default;
};

struct SlipCase {
  float target_fs = 0;        // back-calculation target; 0 none
  float basis = 0;            // 1 C fixed (phi found), 2 phi fixed (C found)
  float fixed_value = 0;
  float pfs = 0;              // planned safety factor
  float restraint_p = 0;      // resistance already in the ground
  float external_q = 0;       // horizontal external force
  float alpha = 0;            // seismic resistance correction; 0 none
  float uplift_switch = 0;    // 1 no, 2 yes
  float uplift_start = 0;     // 1 on the slip surface, 2 on the ground
  float uplift_x = 0;
  float uplift_strength = 0;  // strength set whose phi sets the uplift angles
  std::vector<SlipSegment> segments;
  bool operator==(const SlipCase&) const = default;
};

struct SlopeModel {
  std::string comment;
  std::string name;  // file name without extension
  // Unit information as the file holds it: the writer puts the program's unit flag and
  // selector; the calculation range and the two carried reals pass through.
  std::string unit_flag, unit_selector;
  std::string calc_range;  // "1" slip-surface basis, "2" ground-line basis, "" none
  float carried1 = 0, carried2 = 0;
  float xmax = 0, ymax = 0, xmin = 0, ymin = 0;  // graph window
  int cases = 0;
  int pore_model = 0;  // 0 u*d, 1 u*l, 2 u*d*cos
  int fill_switch = 0, cut_switch = 0;  // 1 yes, 2 no
  std::string formula;  // "F", "D", "Y", "M"
  std::string hwl, lwl, residual_ratio;
  std::string seismic_flag, seismic_coef;
  std::string slice_interval = "2";
  std::string residual_cond2;  // "0" or "1"
  int residual_cond1 = 0;      // 0 top surface with fill; k: top of stratum k
  int first_stratum = 1;
  int strata = 0;              // N: layers, plus 1 with the fill on
  int layers = 0;              // natural strata 1..5
  FillCutShape fill, cut;
  std::array<Stratum, kMaxStrata + 1> stratum{};  // 1..N
  Polyline water;    // groundwater line
  Polyline surface;  // ground surface after fill and cut
  std::array<SlipCase, kMaxCases + 1> slip{};  // 1..cases

  bool fill_on() const { return fill_switch == 1; }
  bool cut_on() const { return cut_switch == 1; }
  // N as the fill switch gives it.
  int strata_count() const { return layers + (fill_on() ? 1 : 0); }
  bool operator==(const SlopeModel&) const = default;
};

}  // namespace kov
