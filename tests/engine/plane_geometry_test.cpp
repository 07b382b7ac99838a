// Plane geometry: lines, circles of slip segments, circle crossings and the section view.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/plane_geometry.h"
#include "platform/headless/headless.h"
#include "platform/window.h"

using namespace kov;

TEST(PlaneGeometry, LineThroughTwoPoints) {
  LineAB l{7, 8};
  EXPECT_EQ(F_LINE_AB({0, 0}, {2, 4}, l), 1);
  EXPECT_FLOAT_EQ(l.a, 2);
  EXPECT_FLOAT_EQ(l.b, 0);

  LineAB v{7, 8};
  EXPECT_EQ(F_LINE_AB({1, 3}, {1, 7}, v), 0);  // vertical: untouched
  EXPECT_EQ(v.a, 7);
  EXPECT_EQ(v.b, 8);

  LineAB h{7, 8};
  EXPECT_EQ(F_LINE_AB({0, 5}, {3, 5}, h), -1);  // horizontal: usable line y = 5
  EXPECT_EQ(h.a, 0);
  EXPECT_EQ(h.b, 5);
  EXPECT_EQ(F_LEVELY(h, 42), 5);
  EXPECT_EQ(F_LEVELX(h, 5), NoValue);
  EXPECT_FLOAT_EQ(F_LEVELX({2, 1}, 7), 3);
}

TEST(PlaneGeometry, CrossingOfTwoLines) {
  float x = 99, y = 99;
  EXPECT_EQ(F_LINE_XY({1, 0}, {-1, 4}, x, y), 1);
  EXPECT_FLOAT_EQ(x, 2);
  EXPECT_FLOAT_EQ(y, 2);
  EXPECT_EQ(F_LINE_XY({1, 3}, {-2, 3}, x, y), -1);  // same intercept: meets at x = 0
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 3);
  x = y = 99;
  EXPECT_EQ(F_LINE_XY({2, 3}, {2, 5}, x, y), 0);
  EXPECT_EQ(x, 99);
  EXPECT_EQ(y, 99);
}

TEST(PlaneGeometry, ValuesOnALineThroughTwoPoints) {
  LineValue v = F_LINE_KOTENY({0, 0}, {2, 4}, 3);
  EXPECT_EQ(v.status, 1);
  EXPECT_FLOAT_EQ(v.y, 6);
  v = F_LINE_KOTENY({1, 3}, {1, 7}, 5);  // vertical: y1
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.y, 3);

  float x = -1;
  EXPECT_EQ(F_LINE_KOTENX({0, 0}, {2, 4}, x, 6), 1);
  EXPECT_FLOAT_EQ(x, 3);
  x = -1;
  EXPECT_EQ(F_LINE_KOTENX({0, 5}, {3, 5}, x, 6), -1);  // horizontal: x untouched
  EXPECT_EQ(x, -1);
}

TEST(PlaneGeometry, LowerHalfOfACircle) {
  Circle c{10, 20, 5};
  EXPECT_EQ(F_LEVELY2(c, 15), 20);  // at xc + r: yc
  EXPECT_EQ(F_LEVELY2(c, 15.001f), NoValue);
  EXPECT_EQ(F_LEVELY2(c, 4.99f), NoValue);
  EXPECT_EQ(F_LEVELY2(c, 10), 15);
  EXPECT_FLOAT_EQ(F_LEVELY2(c, 13), 16);
  EXPECT_FLOAT_EQ(F_LEVELX2(c, 17), 14);  // right-hand point
  EXPECT_EQ(F_LEVELX2(c, 26), NoValue);
}

TEST(PlaneGeometry, CircleTangentAtTheMiddlePoint) {
  struct Case {
    const char* what;
    Pt a, b, c;
    int status;
    Circle circle;
  };
  const Case cases[] = {
      // Horizontal tangent at B, A on the circle: centre on B's vertical.
      {"front arc onto a flat line", {0, 10}, {10, 0}, {20, 0}, 1, {10, 10, 10}},
      {"B-C horizontal, A above B", {0, 10}, {0, 0}, {5, 0}, 1, {0, 5, 5}},
      // Circle (10, 0) r 10: A and B on its upper half, C on the tangent at B.
      {"arc bulging upward", {2, 6}, {16, 8}, {20, 5}, -4, {10, 0, 10}},
      {"all on one horizontal", {0, 0}, {5, 0}, {10, 0}, -1, {}},
      // Normal slope 20000 counts as the vertical through B.
      {"nearly flat tangent", {0, 10}, {0, 0}, {1, -0.00005f}, 1, {0, 5, 5}},
      // Circle (10, 10) r 10 on its lower half, C on the tangent at B.
      {"sloped tangent", {2, 4}, {16, 2}, {20, 5}, 1, {10, 10, 10}},
      {"sloped tangent, A level with B", {10, 0}, {0, 0}, {5, -5}, 1, {5, 5, std::sqrt(50.0f)}},
  };
  for (const Case& k : cases) {
    CircleFit f = F_CIRCLE2_XYR(k.a, k.b, k.c);
    EXPECT_EQ(f.status, k.status) << k.what;
    if (k.status == -1) continue;
    EXPECT_NEAR(f.circle.xc, k.circle.xc, 1e-4) << k.what;
    EXPECT_NEAR(f.circle.yc, k.circle.yc, 1e-4) << k.what;
    EXPECT_NEAR(f.circle.r, k.circle.r, 1e-4) << k.what;
  }
}

TEST(PlaneGeometry, CircleThroughThreePoints) {
  struct Case {
    const char* what;
    Pt p1, p2, p3;
    int status;
    Circle circle;
  };
  const Case cases[] = {
      {"symmetric arc", {0, 10}, {10, 0}, {20, 10}, 1, {10, 10, 10}},
      {"first bisector vertical", {0, 0}, {10, 0}, {10, 10}, 1, {5, 5, std::sqrt(50.0f)}},
      {"second bisector vertical", {0, 10}, {0, 0}, {10, 0}, 1, {5, 5, std::sqrt(50.0f)}},
      {"on a sloped straight line", {0, 0}, {1, 1}, {2, 2}, -1, {}},
      {"on a horizontal line", {0, 3}, {4, 3}, {9, 3}, -1, {}},
      {"on a vertical line", {1, 0}, {1, 4}, {1, 9}, -1, {}},
      // Upper-half points are no concern here: no status -4.
      {"upper half", {2, 6}, {10, 10}, {16, 8}, 1, {10, 0, 10}},
  };
  for (const Case& k : cases) {
    CircleFit f = F_CIRCLE3_XYR(k.p1, k.p2, k.p3);
    EXPECT_EQ(f.status, k.status) << k.what;
    if (k.status == -1) continue;
    EXPECT_NEAR(f.circle.xc, k.circle.xc, 1e-4) << k.what;
    EXPECT_NEAR(f.circle.yc, k.circle.yc, 1e-4) << k.what;
    EXPECT_NEAR(f.circle.r, k.circle.r, 1e-4) << k.what;
  }
}

TEST(PlaneGeometry, CircleCrossingBySearch) {
  Circle c{0, 0, 10};
  // Horizontal segment: the right-hand point at its height.
  Crossing k = F_CIR_LINE({-10, 10}, {-20, -8}, {20, -8}, c);
  EXPECT_EQ(k.flag, 1);
  EXPECT_FLOAT_EQ(k.x, 6);
  EXPECT_FLOAT_EQ(k.y, -8);
  EXPECT_EQ(F_CIR_LINE({-10, 5}, {-20, -8}, {20, -8}, c).flag, 0);
  // Vertical segment: the lower circle at its x.
  k = F_CIR_LINE({0, 10}, {3, 5}, {3, -20}, c);
  EXPECT_EQ(k.flag, 1);
  EXPECT_NEAR(k.y, -std::sqrt(91.0), 1e-5);
  EXPECT_EQ(F_CIR_LINE({4, 10}, {3, 5}, {3, -20}, c).flag, 0);

  // y = 0.5x - 8 meets the lower half at x = -3.0482 and 9.4482; the search from the left
  // takes the first, within its tolerance of 0.01 (second pass).
  k = F_CIR_LINE({-10, 10}, {0, -8}, {2, -7}, c);
  EXPECT_EQ(k.flag, 1);
  EXPECT_NEAR(k.x, -3.0482, 0.01);
  EXPECT_EQ(k.y, F_LEVELY2(c, k.x));
  EXPECT_NEAR(k.y - (0.5 * k.x - 8), 0, 0.01);

  // Tangent at (6, -8): found within the tolerance.
  k = F_CIR_LINE({-10, 10}, {0, -12.5f}, {10, -5}, c);
  EXPECT_EQ(k.flag, 1);
  EXPECT_NEAR(k.x, 6, 0.05);
  EXPECT_NEAR(k.y, -8, 0.05);

  // Far above the circle: no bracket in the first pass.
  EXPECT_EQ(F_CIR_LINE({-10, 10}, {0, 20}, {1, 21}, c).flag, -2);
}

TEST(PlaneGeometry, CircleCrossingClosedForm) {
  Circle c{0, 0, 10};
  const float h = float(std::sqrt(50.0));
  // A chord through the lower and the upper arc: the lower crossing.
  Crossing k = F_CIR_LINE2({-10, 10}, {-5, -5}, {5, 5}, c);
  EXPECT_EQ(k.flag, 1);
  EXPECT_NEAR(k.x, -h, 1e-4);
  EXPECT_NEAR(k.y, -h, 1e-4);
  // The same crossing outside the range, and a range ending at it (half open).
  EXPECT_EQ(F_CIR_LINE2({0, 10}, {-5, -5}, {5, 5}, c).flag, -1);
  EXPECT_EQ(F_CIR_LINE2({-10, -7.5f}, {-5, -5}, {5, 5}, c).flag, -1);
  // Sloping the other way.
  k = F_CIR_LINE2({-10, 10}, {-5, 5}, {5, -5}, c);
  EXPECT_EQ(k.flag, 1);
  EXPECT_NEAR(k.x, h, 1e-4);
  EXPECT_NEAR(k.y, -h, 1e-4);
  // Missing the circle: flag 0, nothing set.
  k = F_CIR_LINE2({-10, 10}, {0, 20}, {1, 21}, c);
  EXPECT_EQ(k.flag, 0);
}

TEST(PlaneGeometry, ThreePointsOfASlipCircle) {
  ThreePoints t = ENKO_3XY_CALC({10, 10, 5});
  EXPECT_EQ(t.status, 1);
  EXPECT_FLOAT_EQ(t.p1.x, 5.5f);
  EXPECT_FLOAT_EQ(t.p2.x, 10);
  EXPECT_FLOAT_EQ(t.p3.x, 14.5f);
  EXPECT_NEAR(t.p1.y, 10 - std::sqrt(4.75), 1e-5);
  EXPECT_FLOAT_EQ(t.p2.y, 5);
  EXPECT_NEAR(t.p3.y, 10 - std::sqrt(4.75), 1e-5);

  t = ENKO_3XY_CALC({10, 10, 0.2f});
  EXPECT_EQ(t.status, 0);
  EXPECT_FLOAT_EQ(t.p1.x, 10.3f);
  EXPECT_FLOAT_EQ(t.p3.x, 9.7f);
}

TEST(SectionWindow, OneScaleWidensTheOtherExtent) {
  float xmax = 100, ymax = 50;
  EXPECT_FLOAT_EQ(G_CHG(xmax, ymax, 0, 0, {-10, 190, 0, 161}), 2);
  EXPECT_FLOAT_EQ(xmax, 100);
  EXPECT_FLOAT_EQ(ymax, 80.5f);

  xmax = 100, ymax = 100;
  EXPECT_FLOAT_EQ(G_CHG(xmax, ymax, 0, 0, {-10, 190, 0, 161}), 1.61f);
  EXPECT_NEAR(xmax, 124.2236, 1e-3);
  EXPECT_FLOAT_EQ(ymax, 100);

  // A window of no height does not divide by zero.
  xmax = 100, ymax = 5;
  float s = G_CHG(xmax, ymax, 0, 5, {-10, 190, 0, 161});
  EXPECT_TRUE(std::isfinite(s));
}

TEST(SectionWindow, ClipsAtTheWindow) {
  GraphXMax = 100;
  GraphYMax = 50;
  SectionWindow v{0, 0, -10, 0, 2};
  struct Case {
    const char* what;
    Pt p1, p2;
    bool drawn;
    Pt s1, s2;
  };
  const Case cases[] = {
      {"inside", {10, 10}, {20, 30}, true, {10, 20}, {30, 60}},
      {"crossing xmin", {-10, 0}, {10, 10}, true, {-10, 10}, {10, 20}},
      {"crossing both sides: cut at xmin only", {-10, 0}, {110, 12}, true, {-10, 2}, {210, 24}},
      {"crossing GraphXMax", {90, 0}, {110, 10}, true, {170, 0}, {190, 10}},
      {"below ymin", {10, -10}, {30, 10}, true, {30, 0}, {50, 20}},
      {"above GraphYMax", {10, 40}, {30, 60}, true, {10, 80}, {30, 100}},
      {"both left", {-10, 0}, {-5, 10}, false, {}, {}},
      {"both right", {101, 0}, {120, 10}, false, {}, {}},
      {"vertical, unclipped", {50, -10}, {50, 60}, true, {90, -20}, {90, 120}},
      {"horizontal, unclipped", {-5, 10}, {20, 10}, true, {-20, 20}, {30, 20}},
  };
  for (const Case& k : cases) {
    Pt s1, s2;
    ASSERT_EQ(section_segment(k.p1, k.p2, v, s1, s2), k.drawn) << k.what;
    if (!k.drawn) continue;
    EXPECT_NEAR(s1.x, k.s1.x, 1e-4) << k.what;
    EXPECT_NEAR(s1.y, k.s1.y, 1e-4) << k.what;
    EXPECT_NEAR(s2.x, k.s2.x, 1e-4) << k.what;
    EXPECT_NEAR(s2.y, k.s2.y, 1e-4) << k.what;
  }
  GraphXMax = GraphYMax = 0;
}

TEST(PlaneGeometry, PointInPolygon) {
  const std::vector<Pt> square{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  const std::vector<Pt> notch{{0, 0}, {0, 10}, {3, 10}, {3, 3}, {7, 3}, {7, 10}, {10, 10}, {10, 0}};
  const std::vector<Pt> diamond{{0, 5}, {5, 10}, {10, 5}, {5, 0}};
  struct Case {
    const char* what;
    const std::vector<Pt>* polygon;
    Pt p;
    int result;
  };
  const Case cases[] = {
      {"inside the square", &square, {5, 5}, 1},
      {"outside the box", &square, {15, 5}, 0},
      {"on an edge", &square, {0, 5}, 2},
      {"on a vertex", &square, {10, 10}, 2},
      {"beside a vertical edge", &square, {0.0005f, 5}, 1},
      {"in the notch", &notch, {5, 5}, 0},
      {"under the notch", &notch, {5, 1}, 1},
      {"in a prong", &notch, {1.5f, 8}, 1},
      {"through two vertices", &diamond, {5, 5}, 1},
      {"through edges", &diamond, {2, 5}, 1},
      {"in the box, outside", &diamond, {1, 1}, 0},
  };
  for (const Case& k : cases) {
    Bounds box;  // first call: computed
    EXPECT_EQ(INCA_NEW(k.p, *k.polygon, box), k.result) << k.what;
  }
  Bounds held{0, 1, 0, 1};  // a box the caller holds is used as it is
  EXPECT_EQ(INCA_NEW({5, 5}, square, held), 0);

  std::vector<double> v{1, 5, 3, 5, -2};
  INCA_SORT(v);
  EXPECT_EQ(v, (std::vector<double>{5, 5, 3, 1, -2}));
}

TEST(SectionWindow, DrawsThroughThePlottingKit) {
  HeadlessWindow hw;
  GraphXMax = 100;
  GraphYMax = 50;
  SectionWindow v{0, 0, -10, 0, 1.5f};
  G_LINE({10, 10}, {20, 20}, 0, 4, v);
  G_LINE({-10, 0}, {-5, 10}, 0, 4, v);  // left of the window: nothing
  std::size_t lines = 0;
  for (const Primitive& p : win().primitives()) lines += p.kind == Primitive::Kind::Line;
  EXPECT_EQ(lines, 1u);
  GraphXMax = GraphYMax = 0;
}
