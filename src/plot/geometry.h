// Plane geometry of the plotting kit: line equations y = a*x + b, crossings of lines with
// outlines and polylines, point sorting, the cubic spline and the compact integer code.
// Point lists use indices 1..n (index 0 unused). Comparisons are exact, ranges include ends.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace kov {

// Line through two points. flag 1 ordinary, 0 vertical (a, b untouched), -1 horizontal.
void PP_LINE_AB(float x1, float y1, float x2, float y2, double& a, double& b, int& flag);
// Crossing of two lines. flag 1 crossing, 0 equal slopes (x, y untouched), -1 equal intercepts.
void PP_LINE_XY(double a1, double b1, double a2, double b2, float& x, float& y, int& flag);
// Whether two segments cross (1) or not (0); a vertical segment never crosses.
void PP_CLOSS(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
              int& flag);
// The line of slope 1000 through the midpoint of a segment; flag is always 1.
void PP_LINE_C(float x1, float y1, float x2, float y2, double& a, double& b, int& flag);
// Crossings of y = a*x + b with the closed outline 1..n. Point 1 is copied to index n + 1
// (the arrays grow when they are shorter); cxs/cys are sized to hold every crossing.
void PP_ALL_C(std::vector<float>& xs, std::vector<float>& ys, int n, double a, double b,
              std::vector<float>& cxs, std::vector<float>& cys, int& count);
// Crossings of the vertical line x = x0 with the closed outline 1..n.
void PP_ALL_C2(std::vector<float>& xs, std::vector<float>& ys, int n, float x0,
               std::vector<float>& cxs, std::vector<float>& cys, int& count);
// The piece of the polyline 1..n (ascending x, n >= 2) that spans x; the outs keep their
// values when no piece qualifies.
void PP_INTER(std::span<const float> xs, std::span<const float> ys, int n, float x, float& x1,
              float& y1, float& x2, float& y2);

// Stable sort of points 1..n by x (order 1 descending, else ascending), then repeated
// neighbours (equal x and y) are dropped and n lowered.
void PP_SORT(std::span<float> X, std::span<float> Y, int& n, int order);
// Value at x of the cubic spline through 1..n (3..500 points, strictly rising x).
// status 999 when the list is refused; y and status untouched when x lies outside.
void PP_SPLINT(std::span<const float> X, std::span<const float> Y, int n, float x, float& y,
               float& status);
// Interval widths h(2..n) and second derivatives M(1..n) of the spline (no checks).
void PP_SUBSPL(std::span<const float> X, std::span<const float> Y, int n, int n1,
               std::span<float> h, std::span<float> M);

// One to three printable bytes carrying the integer part of value with its sign.
std::string P_INTC(float value);

}  // namespace kov
