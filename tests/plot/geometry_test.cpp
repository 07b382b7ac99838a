// Line equations, outline crossings, sorting, spline and the integer code.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plot/geometry.h"

namespace kov {
namespace {

// The defaulted == lets EXPECT_EQ compare whole vectors of points element by element.
struct Pt {
  float x, y;
  bool operator==(const Pt&) const = default;
};

// Collects entries 1..n and skips slot 0, because the operations index their arrays from 1. n is
// the count an operation returned.
std::vector<Pt> points(const std::vector<float>& xs, const std::vector<float>& ys, int n) {
  std::vector<Pt> out;
  for (int i = 1; i <= n; ++i) out.push_back({xs[i], ys[i]});
  return out;
}

// Arrays indexed from 1, as the operations take them.
void load(const std::vector<Pt>& pts, std::vector<float>& xs, std::vector<float>& ys) {
  // Slot 0 holds a zero, so the first real point lands at index 1.
  xs.assign(1, 0.0f);
  ys.assign(1, 0.0f);
  for (auto p : pts) xs.push_back(p.x), ys.push_back(p.y);
}

// The flag is 1 for a sloped line, -1 for a horizontal one (a = 0) and 0 for a vertical one. For
// example, (1,1)-(3,5) gives a = 4/2 = 2 and b = 1 - 2 = -1.
TEST(LineEquations, LineThroughTwoPoints) {
  struct Case { float x1, y1, x2, y2; int flag; double a, b; } cases[] = {
      {0, 0, 2, 4, 1, 2, 0},
      {1, 3, 1, 7, 0, 77, 88},  // vertical: a, b untouched
      {0, 5, 3, 5, -1, 0, 5},
      {2, 2, 2, 2, 0, 77, 88},  // equal points count as vertical
      {1, 1, 3, 5, 1, 2, -1},
  };
  for (auto c : cases) {
    // The sentinel values 77 and 88 reveal whether a and b were left untouched.
    double a = 77, b = 88;
    int flag = 9;
    PP_LINE_AB(c.x1, c.y1, c.x2, c.y2, a, b, flag);
    EXPECT_EQ(flag, c.flag) << c.x1 << "," << c.y1;
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
  }
}

// Solves a1·x + b1 = a2·x + b2. The first case gives x + 0 = -x + 4, so x = 2 and y = 2 with flag
// 1. The third case, with its crossing at (0, 3), expects flag -1.
TEST(LineEquations, CrossingOfTwoLines) {
  struct Case { double a1, b1, a2, b2; int flag; float x, y; } cases[] = {
      {1, 0, -1, 4, 1, 2, 2},
      {2, 3, 2, 5, 0, -7, -8},  // parallel: x, y untouched
      {1, 3, -2, 3, -1, 0, 3},
      {0.5, 1, 0, 2, 1, 2, 2},
  };
  for (auto c : cases) {
    float x = -7, y = -8;
    int flag = 9;
    PP_LINE_XY(c.a1, c.b1, c.a2, c.b2, x, y, flag);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

// The flag is 1 only when the pieces cross or share an end point. Every other case listed expects
// 0.
TEST(LineEquations, SegmentsCross) {
  struct Case { float v[8]; int flag; } cases[] = {
      {{0, 0, 2, 2, 0, 2, 2, 0}, 1},
      {{0, 0, 1, 1, 1, 1, 2, 0}, 1},  // touch at a shared end
      {{1, 0, 1, 2, 0, 1, 2, 1}, 0},  // vertical never crosses
      {{0, 1, 2, 1, 1, 0, 1, 2}, 0},  // second vertical
      {{0, 0, 2, 2, 1, 1, 3, 3}, 0},  // collinear overlap
      {{0, 0, 1, 1, 2, 0, 3, -1}, 0}, // lines cross outside the segments
      {{3, 3, 3, 3, 0, 0, 5, 5}, 0},  // zero-length piece
  };
  for (auto& c : cases) {
    int flag = 9;
    PP_CLOSS(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5], c.v[6], c.v[7], flag);
    EXPECT_EQ(flag, c.flag) << c.v[0] << "," << c.v[1] << "-" << c.v[2] << "," << c.v[3];
  }
}

// The expected values fit slope 1000 through the midpoint. Midpoint (1,1) gives b = 1 - 1000 =
// -999, and midpoint (2,3) of the second pair gives b = 3 - 2000 = -1997.
TEST(LineEquations, SteepLineThroughMidpoint) {
  double a = 0, b = 0;
  int flag = 0;
  PP_LINE_C(0, 0, 2, 2, a, b, flag);
  EXPECT_EQ(a, 1000);
  EXPECT_EQ(b, -999);
  EXPECT_EQ(flag, 1);
  PP_LINE_C(1, 1, 3, 5, a, b, flag);
  EXPECT_EQ(b, -1997);
}

const std::vector<Pt> kSquare = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
// The C shape is open on the right: its notch runs from x 2 to 10 between y 2 and y 8.
const std::vector<Pt> kCOutline = {{0, 0}, {0, 10}, {10, 10}, {10, 8},
                                   {2, 8}, {2, 2},  {10, 2},  {10, 0}};

// PP_ALL_C returns the crossings of y = a·x + b with the closed outline in edge order. For
// kCOutline, 10x - 45 meets y = 0, 2, 8 and 10 at x = 4.5, 4.7, 5.3 and 5.5.
TEST(OutlineCrossings, SlantedLine) {
  struct Case { std::vector<Pt> outline; double a, b; std::vector<Pt> want; } cases[] = {
      {kSquare, 1, 5, {{0, 5}, {5, 10}}},
      {kSquare, 1, 0, {{0, 0}, {10, 10}}},         // two corners, repeats dropped
      {kSquare, 1, 10, {{0, 10}, {0, 10}}},        // one corner, two crossings kept
      {kSquare, 0, 10, {{0, 10}, {10, 10}}},       // along the top edge
      {kSquare, 1, 11, {}},
      {kCOutline, 10, -45, {{4.5, 0}, {4.7, 2}, {5.3, 8}, {5.5, 10}}},
  };
  for (auto& c : cases) {
    std::vector<float> xs, ys, cx, cy;
    load(c.outline, xs, ys);
    int count = -1;
    PP_ALL_C(xs, ys, static_cast<int>(c.outline.size()), c.a, c.b, cx, cy, count);
    EXPECT_EQ(points(cx, cy, count), c.want) << "a=" << c.a << " b=" << c.b;
    // After the call, point 1 is copied into slot n + 1, which closes the outline.
    int n = static_cast<int>(c.outline.size());
    EXPECT_EQ(xs[n + 1], xs[1]);
    EXPECT_EQ(ys[n + 1], ys[1]);
  }
}

// For x = x0, the crossings also follow edge order. On the square, the top edge (5,10) comes
// before the bottom edge (5,0).
TEST(OutlineCrossings, VerticalLine) {
  struct Case { std::vector<Pt> outline; float x0; std::vector<Pt> want; } cases[] = {
      {kSquare, 5, {{5, 10}, {5, 0}}},
      {kSquare, 0, {{0, 10}, {0, 0}}},
      {kSquare, 12, {}},
      {kCOutline, 5, {{5, 0}, {5, 2}, {5, 8}, {5, 10}}},
  };
  for (auto& c : cases) {
    std::vector<float> xs, ys, cx, cy;
    load(c.outline, xs, ys);
    int count = -1;
    PP_ALL_C2(xs, ys, static_cast<int>(c.outline.size()), c.x0, cx, cy, count);
    EXPECT_EQ(points(cx, cy, count), c.want) << "x0=" << c.x0;
  }
}

TEST(OutlineCrossings, ArraysAreGrownNotOverrun) {
  // The caller's arrays end at point n: the copy of point 1 and the crossings still fit.
  std::vector<float> xs = {0, 0, 0, 10, 10}, ys = {0, 0, 10, 10, 0};
  // xs holds slot 0 plus four points, so there is no room for the closing copy until the call
  // grows it.
  std::vector<float> cx, cy;
  int count = 0;
  PP_ALL_C(xs, ys, 4, 1, 5, cx, cy, count);
  ASSERT_EQ(xs.size(), 6u);
  EXPECT_EQ(xs[5], 0);
  EXPECT_EQ(count, 2);
  // A count larger than the arrays is limited to the points they hold.
  PP_ALL_C2(xs, ys, 40, 5, cx, cy, count);
  EXPECT_EQ(count, 2);
  // n = 0 gives no crossing.
  PP_ALL_C(xs, ys, 0, 1, 5, cx, cy, count);
  EXPECT_EQ(count, 0);
}

// The polyline points are (0,0), (1,5) and (3,6). An x left of the first piece or at the joint x =
// 1 picks the first piece, while an x of 2 or more picks the second.
TEST(OutlineCrossings, PieceOfPolyline) {
  std::vector<float> xs = {0, 0, 1, 3}, ys = {0, 0, 5, 6};
  struct Case { float x; Pt p1, p2; } cases[] = {
      {-1, {0, 0}, {1, 5}}, {1, {0, 0}, {1, 5}}, {2, {1, 5}, {3, 6}},
      {3, {1, 5}, {3, 6}},  {4, {1, 5}, {3, 6}}, {0.5f, {0, 0}, {1, 5}},
  };
  for (auto c : cases) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    PP_INTER(xs, ys, 3, c.x, x1, y1, x2, y2);
    EXPECT_EQ((Pt{x1, y1}), c.p1) << c.x;
    EXPECT_EQ((Pt{x2, y2}), c.p2) << c.x;
  }
  // Two points in any order give the one piece.
  std::vector<float> bx = {0, 5, 1}, by = {0, 1, 2};
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  PP_INTER(bx, by, 2, 3, x1, y1, x2, y2);
  EXPECT_EQ((Pt{x1, y1}), (Pt{5, 1}));
  // No piece qualifies (x is not a number): outs keep their values.
  x1 = 42;
  PP_INTER(xs, ys, 3, std::nanf(""), x1, y1, x2, y2);
  EXPECT_EQ(x1, 42);
}

// Order 1 sorts by descending x, and any other value sorts ascending. Equal x keep their input
// order, only adjacent equal points are merged, and n is reduced to the count left.
TEST(PointSorting, OrdersAndDropsRepeats) {
  struct Case { std::vector<Pt> in; int order; std::vector<Pt> want; } cases[] = {
      {{{4, 4}}, 0, {{4, 4}}},
      {{{1, 1}, {1, 1}}, 0, {{1, 1}}},
      {{{1, 5}, {1, 5}, {0, 2}}, 0, {{0, 2}, {1, 5}}},
      {{{2, 1}, {2, 3}, {2, 1}}, 0, {{2, 1}, {2, 3}, {2, 1}}},
      {{{1, 10}, {3, 30}, {2, 20}}, 1, {{3, 30}, {2, 20}, {1, 10}}},
      {{{1, 10}, {3, 30}, {2, 20}}, 0, {{1, 10}, {2, 20}, {3, 30}}},
      {{{1, 10}, {3, 30}, {2, 20}}, 2, {{1, 10}, {2, 20}, {3, 30}}},
      {{{1, 10}, {3, 30}, {2, 20}}, -1, {{1, 10}, {2, 20}, {3, 30}}},
      {{{5, 3}, {5, 1}, {5, 1}, {5, 2}}, 0, {{5, 3}, {5, 1}, {5, 2}}},  // stable on equal x
      {{{-1, -1}, {-1, -1}, {2, 0}}, 0, {{-1, -1}, {2, 0}}},          // -1 is an ordinary value
  };
  for (auto& c : cases) {
    std::vector<float> xs, ys;
    load(c.in, xs, ys);
    int n = static_cast<int>(c.in.size());
    PP_SORT(xs, ys, n, c.order);
    EXPECT_EQ(points(xs, ys, n), c.want);
  }
  // Entries after the new count keep what they held.
  std::vector<float> xs = {0, 1, 1, 0}, ys = {0, 5, 5, 2};
  int n = 3;
  PP_SORT(xs, ys, n, 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ((Pt{xs[3], ys[3]}), (Pt{1, 5}));
  // Counts outside the arrays are limited, below 1 nothing happens.
  n = 0;
  PP_SORT(xs, ys, n, 0);
  EXPECT_EQ(n, 0);
  // Slot 0 leaves three points, so the count of 99 shrinks to 3.
  xs = {0, 3, 1, 2}, ys = {0, 0, 0, 0};
  n = 99;
  PP_SORT(xs, ys, n, 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 3}));
}

struct SplineCase {
  std::vector<Pt> pts;
  float x, y;
};

// The end second derivatives equal their neighbours (see SecondDerivatives). Three points are
// therefore fitted by one parabola, here y = 2x - x², and x = .5 gives .75.
TEST(CubicSpline, Values) {
  SplineCase cases[] = {
      {{{0, 0}, {1, 1}, {2, 0}}, 0.5f, 0.75f},
      {{{0, 0}, {1, 1}, {2, 0}}, 1, 1},
      {{{0, 0}, {1, 1}, {2, 0}}, 1.5f, 0.75f},
      {{{0, 0}, {1, 1}, {2, 0}}, 0, 0},
      {{{0, 0}, {1, 1}, {2, 0}}, 2, 0},
      {{{0, 0}, {1, 1}, {3, -3}}, 2, 0},
      {{{0, 0}, {1, 1}, {2, 0}, {3, 1}}, 0.5f, 0.875f},
      {{{0, 0}, {1, 1}, {2, 0}, {3, 1}}, 1.5f, 0.5f},
      {{{0, 0}, {1, 1}, {2, 0}, {3, 1}}, 2.5f, 0.125f},
      {{{0, 1}, {1, 3}, {3, 7}, {4, 9}}, 2, 5},
  };
  for (auto& c : cases) {
    std::vector<float> xs, ys;
    load(c.pts, xs, ys);
    // The sentinels show that a successful call sets y and clears status to 0.
    float y = -77, status = -1;
    PP_SPLINT(xs, ys, static_cast<int>(c.pts.size()), c.x, y, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(y, c.y, 2e-7f) << "x=" << c.x;
  }
}

TEST(CubicSpline, SecondDerivatives) {
  // With points (0,0), (1,1), (2,0), (3,1), the interior values are -3 and 3, and each end copies
  // its neighbour.
  std::vector<float> xs = {0, 0, 1, 2, 3}, ys = {0, 0, 1, 0, 1};
  std::vector<float> h(501), M(501);
  PP_SUBSPL(xs, ys, 4, 3, h, M);
  EXPECT_FLOAT_EQ(M[1], -3);
  EXPECT_FLOAT_EQ(M[2], -3);
  EXPECT_FLOAT_EQ(M[3], 3);
  EXPECT_FLOAT_EQ(M[4], 3);
  EXPECT_EQ(h[1], 0);
  EXPECT_EQ(h[4], 1);
  // These points all lie on y = 2x + 1, so every second derivative is zero.
  std::vector<float> lx = {0, 0, 1, 3, 4}, ly = {0, 1, 3, 7, 9};
  PP_SUBSPL(lx, ly, 4, 3, h, M);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(M[i], 0);
}

TEST(CubicSpline, RefusedListsAndOutsideRange) {
  std::vector<float> xs, ys;
  load({{0, 0}, {1, 1}}, xs, ys);
  float y = -5, status = 0;
  PP_SPLINT(xs, ys, 2, 0.5f, y, status);
  EXPECT_EQ(status, 999);
  EXPECT_EQ(y, -5);
  load({{0, 0}, {0, 1}, {2, 0}}, xs, ys);
  status = 0;
  PP_SPLINT(xs, ys, 3, 0.5f, y, status);
  EXPECT_EQ(status, 999);
  // 502 entries hold slot 0 plus 501 points. The test expects 999 for 501 points, while 500 points
  // are accepted.
  std::vector<float> many(502), vals(502);
  for (int i = 1; i <= 501; ++i) many[i] = static_cast<float>(i);
  status = 0;
  PP_SPLINT(many, vals, 501, 3, y, status);
  EXPECT_EQ(status, 999);
  status = 0;
  PP_SPLINT(many, vals, 500, 3, y, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(y, 0);
  load({{0, 0}, {1, 1}, {2, 0}}, xs, ys);
  // An x outside the first to last point leaves both y and status as they were.
  for (float x : {-0.1f, 2.1f}) {
    y = -5, status = -3;
    PP_SPLINT(xs, ys, 3, x, y, status);
    EXPECT_EQ(y, -5);
    EXPECT_EQ(status, -3);
  }
}

// Fractions are dropped before coding: 2.7 codes like 2, and -0.5 codes like -1. 65536 codes like
// 0.
TEST(IntegerCode, Table) {
  struct Case { float v; std::string code; } cases[] = {
      {0, "0"},      {5, "5"},       {15, "?"},          {-1, "!"},         {-5, "%"},
      {2.7f, "2"},   {-2.7f, "#"},   {-0.5f, "!"},       {16, "A0"},        {-16, "A "},
      {100, "F4"},   {-100, "F$"},   {1023, "\x7f?"},    {1024, "A@0"},     {5000, "Dx8"},
      {-5000, "Dx("}, {65535, "\x7f\x7f?"}, {65536, "0"}, {-70000, " "},
  };
  for (auto c : cases) EXPECT_EQ(P_INTC(c.v), c.code) << c.v;
}

}  // namespace
}  // namespace kov
