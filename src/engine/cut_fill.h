// Cut and fill surfaces: the stepped profile of a fill or a cut merged with the ground
// line (upper envelope for a fill, lower for a cut), and the segment helpers they use.
#pragma once

#include <string>
#include <vector>

#include "engine/slope_model.h"

namespace kov {

inline constexpr int kFill = 1;
inline constexpr int kCut = -1;
inline constexpr int kMaxProfilePoints = 1000;

// Shown by the drivers when a surface cannot be built within the point capacity.
inline const char* const kSurfaceTooLongMessage =
    "盛土・切土後の地表面が６００点を超えます。形状を確認して下さい。";

enum class SurfaceStatus { Built, TooManyPoints };

// The surface of a fill (kind kFill) or a cut (kCut) over the window's x range, built on
// the ground line. On TooManyPoints the surface is left empty.
SurfaceStatus F_CB_IN(XRange window, const FillCutShape& shape, const Polyline& ground, Polyline& surface,
                      int kind);
// The stepped profile from the window's left edge to its right edge.
std::vector<Pt> fill_cut_profile(XRange window, const FillCutShape& shape);
// The envelope of ground and profile at every ground, profile and crossing x.
std::vector<Pt> F_CB(const std::vector<Pt>& ground, const std::vector<Pt>& profile, int kind);
// For each ground segment the first profile segment crossing it gives one crossing.
std::vector<Pt> F_CLOSS(const std::vector<Pt>& ground, const std::vector<Pt>& profile);
// The three lists of x in one ascending list without repeats.
std::vector<float> F_XSORT(const std::vector<float>& a, const std::vector<float>& b, const std::vector<float>& c);
// Sorts ascending by neighbour exchanges, then drops repeated values.
void Q_INSSORT4(std::vector<float>& list);

struct Segment {
  Pt p1, p2;
};
struct SegmentCrossing {
  float x = 0, y = 0;
  int flag = 0;  // 1 within the x range of both segments
};
// Crossing of two segments; a vertical segment counts as its whole vertical line.
SegmentCrossing F_HANTEI9(Segment s1, Segment s2);

struct SegmentValue {
  int flag = 0;  // 1 when the segment holds x
  float y = 0;
};
// Elevation at x of the segment p1-p2 (p1.x <= x <= p2.x); a zero-width segment gives y1.
SegmentValue F_HANTEI5(Pt p1, Pt p2, float x);

// The ground surface after fill and cut of the model, as the drivers compose it: the
// fill on the top natural stratum, then the cut on that; a copy of the top natural line
// when neither is built. On TooManyPoints the surface is that copy.
SurfaceStatus build_ground_surface(SlopeModel& m);

}  // namespace kov
