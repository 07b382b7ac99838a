// Plane geometry of the engines on single-precision reals: lines through two points,
// their crossings, values on a line or on the lower half of a circle, the circles of a
// slip segment, circle-line crossings, and the scaled, clipped section drawing of the
// engines' progress view.
#pragma once

#include <vector>

namespace kov {

// The value of a function that has no answer; also the x that ends every point list.
inline constexpr float NoValue = -9999.0f;

// Right and top of the clipping window of G_LINE; set by every work-file writer.
inline float GraphXMax = 0;
inline float GraphYMax = 0;

struct Pt {
  float x = 0, y = 0;
  bool operator==(const Pt&) const = default;
};

// Circle of a slip arc; arcs use its lower half.
struct Circle {
  float xc = 0, yc = 0, r = 0;
  bool operator==(const Circle&) const = default;
};

// y = a * x + b
struct LineAB {
  float a = 0, b = 0;
};

// Status 1 ordinary line; 0 vertical (line untouched); -1 horizontal (a = 0, b = y1).
int F_LINE_AB(Pt p1, Pt p2, LineAB& line);
// Status 1 crossing; 0 equal slopes (x, y untouched); -1 equal intercepts (x = 0, y = b1).
int F_LINE_XY(LineAB l1, LineAB l2, float& x, float& y);

struct LineValue {
  float y = 0;
  int status = 0;  // that of F_LINE_AB
};
// y on the line through p1 and p2 at x; a vertical line (status 0) gives y1.
LineValue F_LINE_KOTENY(Pt p1, Pt p2, float x);
// x on the line through p1 and p2 at y; x is written only when the status is 1.
int F_LINE_KOTENX(Pt p1, Pt p2, float& x, float y);

float F_LEVELY(LineAB line, float x);
// (y - b) / a; a = 0 gives NoValue.
float F_LEVELX(LineAB line, float y);
// Lower half of the circle at x; NoValue outside it.
float F_LEVELY2(Circle c, float x);
// Right-hand point of the circle at y; NoValue when the circle does not reach y.
float F_LEVELX2(Circle c, float y);

struct CircleFit {
  Circle circle;
  int status = 0;  // 1 circle; -1 none; -4 (F_CIRCLE2_XYR) the points lie on the upper half
};
// Circle through a and b, tangent at b to the line b-c.
CircleFit F_CIRCLE2_XYR(Pt a, Pt b, Pt c);
// Circle through three points.
CircleFit F_CIRCLE3_XYR(Pt p1, Pt p2, Pt p3);

// The x range a crossing is searched or accepted in.
struct XRange {
  float xl = 0, xr = 0;
};

struct Crossing {
  float x = 0, y = 0;
  int flag = 0;
};
// Crossing of the lower half circle with the line through p1-p2, searched in the range:
// flag 1 found, 0 not found, -2 the first search found no bracket.
Crossing F_CIR_LINE(XRange range, Pt p1, Pt p2, Circle c);
// Closed-form crossing of the circle with the line through p1-p2 (never vertical), the
// lower of the two roots: flag 1 when xl <= x < xr, -1 outside, 0 no crossing.
Crossing F_CIR_LINE2(XRange range, Pt p1, Pt p2, Circle c);

struct ThreePoints {
  Pt p1, p2, p3;
  int status = 0;  // 1 all set; 0 only the x values
};
// Three points of a slip circle for a three-point-arc segment.
ThreePoints ENKO_3XY_CALC(Circle c);

// Screen box of the section drawing, in paper millimetres.
struct ScreenBox {
  float sx1 = 0, sx2 = 0, sy1 = 0, sy2 = 0;
};
// One scale for both axes; widens xmax or ymax so the data window takes the box's shape.
float G_CHG(float& xmax, float& ymax, float xmin, float ymin, ScreenBox box);

// Mapping of section metres to paper millimetres.
struct SectionWindow {
  float xmin = 0, ymin = 0;  // data origin
  float sx0 = 0, sy0 = 0;    // screen origin
  float scale = 0;
};
// The segment clipped to xmin..GraphXMax, ymin..GraphYMax as the progress view does it,
// in paper millimetres; false when nothing is drawn.
bool section_segment(Pt p1, Pt p2, const SectionWindow& v, Pt& s1, Pt& s2);
// Draws the clipped segment with P_LINE.
void G_LINE(Pt p1, Pt p2, int line_type, int colour, const SectionWindow& v);

// Bounding box held by the caller of INCA_NEW; computed when xmin = xmax.
struct Bounds {
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};
// Point in polygon: 1 inside, 0 outside, 2 on a vertex or an edge.
int INCA_NEW(Pt p, const std::vector<Pt>& polygon, Bounds& box);
// Sorts descending by neighbour exchanges.
void INCA_SORT(std::vector<double>& values);

}  // namespace kov
