// The trial arc search FS_MAIN_ECALC: a grid of circle centres and, for every centre, a
// descending series of radii, each arc sliced with the slice kit and evaluated by the
// simplified method (standard water surface) or the fill-dam method, keeping the minimum
// Fs or the maximum required restraint force Pr. Also the radius limits of a centre
// (ECALC_DISTANCE, DIS_R1..DIS_R5, RDIST), the centre grid (FXY_R) and FRMAX.
#pragma once

#include <string>
#include <vector>

#include "engine/plane_geometry.h"
#include "engine/report_lines.h"

namespace kov {

inline constexpr int kMaxTrialLines = 1100;       // header and result lines each
inline constexpr int kMaxCandidates = 9000;
inline constexpr int kOptimumSlot = 9001;         // Xc, Yc, R and Fs of the optimum
inline constexpr int kOptimumPrSlot = 9002;       // FsPr only: the optimum's Pr
inline constexpr int kMaxCentreValues = 600;      // values of each axis of the centre grid

// The circles found: slots 1..count in the order found (FsPr their Fs, or their Pr in the
// maximum-Pr modes), slot 9001 the optimum and FsPr slot 9002 its Pr. A slot whose Xc, Yc
// and R are all 0 ends the list.
struct CandidateCircles {
  std::vector<float> xc, yc, r, fspr;
  int count = 0;
  bool overflow = false;  // more circles qualified than the 9000 slots hold
  CandidateCircles();
  void clear();
  // False (and overflow set) when the slots are full.
  bool add(float x, float y, float radius, float value);
};

// What the search did, beside its report lines and circles.
struct TrialArcOutcome {
  bool ok = false;     // the work files could be read
  std::string error;   // Japanese, when !ok
  bool found = false;  // an arc with a positive Fs was found (the optimum slots are set)
  bool lines_full = false;  // result lines were left out at the 1100-line limit
  int centres = 0;     // centres evaluated
  long long arcs = 0;    // arcs sliced
  long long slices = 0;  // slices computed
};

// Runs the search from FSBAK.$$1, FSBAK.$$2 and FSBAK.$$E of the folder. The header lines
// are appended to `header`; `result` and the circles are filled afresh. Draws its progress
// on the screen and asks for a hard copy at the end.
TrialArcOutcome FS_MAIN_ECALC(const std::string& folder, ReportLines& header, ReportLines& result,
                              CandidateCircles& circles);

// ---- Radius limits of one centre ----

// A stratum line, points 1..n without the terminator.
using GroundLine = std::vector<Pt>;

struct RadiusLimits {
  float rmax = 0, rmin = 0;
  int status = 0;  // 0 evaluate; -1 not above the never line; -2 below the ground
};
RadiusLimits ECALC_DISTANCE(float xc, float yc, float el, const GroundLine& ground);
float DIS_R1(float xc, float yc, float el);
float DIS_R2(float xc, float yc, const GroundLine& ground);
float DIS_R3(float xc, float yc, const GroundLine& ground);
float DIS_R4(float xc, float yc, const GroundLine& ground);
float DIS_R5(float xc, float yc, const GroundLine& ground);
float RDIST(float x1, float y1, float x2, float y2);
// The smallest of the distance to (xp, yp), to the last point of the line and |yc - e|.
float FRMAX(float e, const GroundLine& line, float xc, float yc, float xp, float yp);

// ---- Centre grid ----
// Widens xd and yd to INT(range / 20 + 1) when they are smaller, then lists each axis from
// its minimum by the step, the first value at or past the maximum replaced by the maximum.
void FXY_R(float& xd, float& yd, float xmin, float xmax, float ymin, float ymax, std::vector<float>& xs,
           std::vector<float>& ys);

// The lower half of the circle at x; NoValue outside it.
float arc_height(Circle c, float x);
// The chords that draw an arc from x1 to x2: from x1 in steps of 1 m, the last ending at x2,
// each end on the lower half of the circle. A chord whose left end lies outside the circle
// is skipped; a right end outside it takes the centre's height.
template <class Chord>
void arc_chords(Circle c, float x1, float x2, Chord chord) {
  for (int k = 0; k < 100000; ++k) {
    const float a = static_cast<float>(double(x1) + k), b0 = static_cast<float>(double(x1) + k + 1);
    if (!(a < x2)) break;
    const float b = b0 < x2 ? b0 : x2;
    const float ya = arc_height(c, a);
    if (ya == NoValue) continue;
    const float yb = arc_height(c, b);
    chord(Pt{a, ya}, Pt{b, yb == NoValue ? c.yc : yb});
  }
}

// The first two crossings of the circle with the line (segments from the first, at most
// max_segments); false when there are fewer than two.
bool arc_ground_crossings(Circle c, const GroundLine& ground, int max_segments, float& x1, float& x2);

}  // namespace kov
