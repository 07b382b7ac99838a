// Slip-surface and uplift-line geometry: which stratum holds a point, elevations of a
// stratum line and of the slip surface, crossings of a ray with them, the uplift line at
// the toe of a slide (from the slip surface or from the ground) and the case it is
// spliced into.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/slope_model.h"

namespace kov {

inline constexpr int kMaxUpliftPoints = 50;

// phi(strength set 1..3, stratum 1..N) in degrees.
using PhiTable = std::array<std::array<float, kMaxStrata + 1>, kMaxStrengthSets + 1>;
PhiTable phi_table(const SlopeModel& m);

// The stratum lines a construction works on: lines 1..n; entry 0 of each is working space.
struct StrataView {
  int n = 0;
  StrataLines* lines = nullptr;
  const Polyline& line(int s) const { return (*lines)[s]; }
};

// Uplift line: points in increasing x from its end on the ground to its end on the slip
// surface; segment = the case's segment it meets; empty when it could not be built.
struct UpliftLine {
  std::vector<Pt> points;
  int segment = 0;
  int count() const { return static_cast<int>(points.size()); }
};

// A horizontal step d towards the valley (negative: towards the mountain) along the
// uplift direction 45 - phi/2 degrees.
Pt HANE_AGE(float phi, Pt from, float d);

struct Elevation {
  float y = 0;
  int flag = 0;
};
// Elevation of line s at x on the first segment holding it: flag 1, or -1 outside the line.
Elevation CHIHYOU_XY(const StrataView& v, int s, float x);

struct Location {
  int stratum = 0;
  int flag = 0;  // 1 found; 0 at or above the top line; -1 a line does not reach x
};
// The stratum whose band holds p. Sets entry 0 of every line.
Location LOCATION_XY(const StrataView& v, Pt p);

struct RayCrossing {
  float x = 0, y = 0;
  int segment = 0;  // slip crossings: the case's segment, count + 1 when none
  int flag = 0;     // 1 found
};
// First segment of line s (from point 1) that the segment a-b crosses.
RayCrossing KOUTEN_XY(const StrataView& v, int s, Pt a, Pt b);

// Elevation of the slip surface at x. Mode 1 extends the first and last segments.
RayCrossing SLIP_XY(const std::vector<SlipSegment>& segments, int mode, float x);
// Crossing of the line through a-b with the slip surface. Mode 1 as SLIP_XY; mode 2 lets
// the first segment begin at a.x.
RayCrossing SLIP_KOTEN(const std::vector<SlipSegment>& segments, int mode, Pt a, Pt b);

// Uplift line rising from the slip surface at x towards the valley.
UpliftLine HANE_SO(float x, const StrataView& v, int strength_set, const PhiTable& phi,
                   const std::vector<SlipSegment>& segments);
// Uplift line descending from the ground at x towards the mountain; sets mode to 2.
UpliftLine HANE_CO(float x, int& mode, const StrataView& v, int strength_set, const PhiTable& phi,
                   const std::vector<SlipSegment>& segments);
// The case with the uplift line spliced in: one straight segment per pair of line points,
// then the case's segments from the one the line meets, that one starting at the line's end.
std::vector<SlipSegment> CORD_CO(const std::vector<SlipSegment>& segments, int strength_set, const UpliftLine& line);

// Per-case coordinate lines: every stratum's own line, the top one replaced by the ground
// surface after fill and cut when either is on.
void AUTOCHANGE_CXY(const SlopeModel& m, StrataLines& out);

// The x-range hint of the slip pages over the ground line (the surface after fill and cut
// when either is on): "Ｘは( 10.00 ～ 120.00 )の範囲です".
std::string HANI_XX(const SlopeModel& m);

// The uplift line of a case as the work-file writer builds it (from the slip surface, or
// from the ground when the uplift start is 2), on the per-case lines of the model.
UpliftLine case_uplift_line(const SlopeModel& m, const SlipCase& c);

// Areas of the stratum bands, sampled at every metre of the first line's x range.
std::array<float, kMaxStrata + 1> FS_VOLUME_CALC(const StrataView& v);

}  // namespace kov
