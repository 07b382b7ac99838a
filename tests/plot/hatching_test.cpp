// Hatching with lines and marks, and the smooth curve, as the display list records them.
#include <cmath>

#include "plot_fixture.h"
#include "screen/number_text.h"

namespace kov::test {
namespace {

using Lines = std::vector<std::string>;

// x and y carry a dummy slot 0, and n counts the real points.
struct Outline {
  std::vector<float> x, y;
  int n;
};

Outline outline(std::initializer_list<std::pair<float, float>> pts) {
  // The vectors start with one zero, so the points index from 1. They can grow when a hatch call
  // appends the closing copy of point 1.
  Outline o{{0}, {0}, 0};
  for (auto [x, y] : pts) o.x.push_back(x), o.y.push_back(y), ++o.n;
  return o;
}

// Each test opens the PRINTER device, so every stroke becomes a record in GRAPH.$$$, and lines()
// reads the point fields of the "L" records.
class Hatching : public PlotTest {
 protected:
  void SetUp() override { P_OPEN("PRINTER"); }
  Lines lines() { return points_of("L"); }
};

// Pitch 3 steps x down from 50 to 11, which gives 14 lines. Each line runs from the top edge y =
// 30 to the bottom edge y = 10.
TEST_F(Hatching, VerticalLinesFromRightToLeft) {
  auto o = outline({{10, 10}, {10, 30}, {50, 30}, {50, 10}});
  float angle = 90;
  P_AHATCH(o.x, o.y, o.n, 3, angle, 2, 1);
  Lines want;
  for (int x = 50; x >= 11; x -= 3) want.push_back(std::to_string(x) + ",30," + std::to_string(x) + ",10");
  EXPECT_EQ(lines(), want);
  EXPECT_EQ(want.size(), 14u);
  EXPECT_EQ(o.x[o.n + 1], 10);  // point 1 copied behind the last
  for (auto& r : records()) EXPECT_EQ(r.style_pen, "2,0");
}

TEST_F(Hatching, RectangleAtFortyFiveDegrees) {
  P_BHATCH(50, 30, 10, 10, 3, 1);  // corners in either order
  auto pieces = lines();
  ASSERT_EQ(pieces.size(), 15u);
  double previous_b = 0;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    auto v = numbers(pieces[k]);
    for (int e = 0; e < 4; e += 2) {
      bool on_edge = std::fabs(v[e] - 10) < 1e-3 || std::fabs(v[e] - 50) < 1e-3 ||
                     std::fabs(v[e + 1] - 10) < 1e-3 || std::fabs(v[e + 1] - 30) < 1e-3;
      EXPECT_TRUE(on_edge) << pieces[k];
    }
    EXPECT_NEAR(v[3] - v[1], v[2] - v[0], 1e-3);  // slope 1
    // b is the intercept of y = x + b. Successive pieces must differ in b by 3 / sin 45°.
    double b = v[1] - v[0];
    // Lines 3 mm apart, their anchors on y = 0 4.2426 mm apart, swept from right to left.
    if (k > 0) {
      EXPECT_NEAR(b - previous_b, 4.2426, 1e-3);
    }
    previous_b = b;
  }
}

// Each of these angles must be rewritten in the caller's variable to 0.001. The 20 mm height then
// holds 7 nearly flat lines, 3 apart, while 45 is kept as it is.
TEST_F(Hatching, AngleOutsideRangeBecomesNearlyHorizontal) {
  for (float a : {0.0f, -30.0f, 180.0f, 200.0f}) {
    auto o = outline({{10, 10}, {10, 30}, {50, 30}, {50, 10}});
    float angle = a;
    P_OPEN("PRINTER");
    P_AHATCH(o.x, o.y, o.n, 3, angle, 0, 1);
    EXPECT_EQ(angle, 0.001f) << a;
    auto pieces = lines();
    EXPECT_EQ(pieces.size(), 7u) << a;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      auto v = numbers(pieces[k]);
      EXPECT_NEAR(v[1], v[3], 1e-3);
      if (k > 0) {
        EXPECT_NEAR(std::fabs(numbers(pieces[k - 1])[1] - v[1]), 3, 1e-2);  // p apart
      }
    }
  }
  float angle = 45;
  auto o = outline({{10, 10}, {10, 30}, {50, 30}, {50, 10}});
  P_AHATCH(o.x, o.y, o.n, 3, angle, 0, 1);
  EXPECT_EQ(angle, 45);
}

TEST_F(Hatching, MouthOfConcaveOutlineIsHatched) {
  auto o = outline({{20, 20}, {20, 50}, {50, 50}, {50, 40}, {30, 40}, {30, 30}, {50, 30}, {50, 20}});
  float angle = 45;
  P_AHATCH(o.x, o.y, o.n, 3, angle, 0, 1);
  // The test requires at least one piece whose midpoint lies in the notch region x 30..50, y
  // 30..40. Every piece must also stay within x 20..50.
  bool across_mouth = false;
  for (auto& p : lines()) {
    auto v = numbers(p);
    double mx = (v[0] + v[2]) / 2, my = (v[1] + v[3]) / 2;
    if (mx > 30 && mx < 50 && my > 30 && my < 40) across_mouth = true;
    EXPECT_GE(std::min(v[0], v[2]), 20 - 1e-3);
    EXPECT_LE(std::max(v[0], v[2]), 50 + 1e-3);
  }
  EXPECT_TRUE(across_mouth);
}

TEST_F(Hatching, LinesTouchingACornerOnly) {
  // Vertical: a line of zero length at the corner.
  auto tri = outline({{50, 20}, {60, 10}, {60, 30}});
  float angle = 90;
  P_AHATCH(tri.x, tri.y, tri.n, 3, angle, 0, 1);
  auto pieces = lines();
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces.back(), "50,20,50,20");
  // Slanted: the first line of the sweep meets a corner only and draws nothing.
  float r = static_cast<float>(3.1415927 * 45 / 180.0);
  // d ≈ -4.2426 is minus the anchor spacing for pitch 3 at 45°. c adds it to 290 twice, one float
  // addition at a time.
  float d = static_cast<float>(-3 / std::sin(static_cast<double>(r)));
  float c = 290.0f + d;
  c = c + d;
  P_OPEN("PRINTER");
  auto corner = outline({{c, 0}, {c + 10, -1}, {c + 10, 1}});
  angle = 45;
  P_AHATCH(corner.x, corner.y, corner.n, 3, angle, 0, 1);
  EXPECT_TRUE(lines().empty());
}

TEST_F(Hatching, NothingWithoutPaperScale) {
  // Only the state is reset and no P_OPEN runs. Neither hatch call may create the display list.
  PlotDevice = "PRINTER";
  reset_plot_state();
  delete_file("GRAPH.$$$");
  auto o = outline({{10, 10}, {10, 30}, {50, 30}, {50, 10}});
  float angle = 45;
  P_AHATCH(o.x, o.y, o.n, 3, angle, 0, 1);
  P_MHATCH(o.x, o.y, o.n, 5, 10, 1, 1);
  EXPECT_FALSE(path_exists("GRAPH.$$$"));
}

TEST_F(Hatching, EndlessSweepsAreBounded) {
  auto o = outline({{10, 10}, {10, 30}, {50, 30}, {50, 10}});
  // Zero, negative, NaN and tiny pitches, a NaN angle, and the spacings below must all return
  // without writing any record.
  for (float pitch : {0.0f, -3.0f, std::nanf(""), 1e-6f}) {
    float angle = 45;
    P_AHATCH(o.x, o.y, o.n, pitch, angle, 0, 1);
    angle = 90;
    P_AHATCH(o.x, o.y, o.n, pitch, angle, 0, 1);
  }
  float angle = std::nanf("");
  P_AHATCH(o.x, o.y, o.n, 3, angle, 0, 1);
  P_MHATCH(o.x, o.y, o.n, 0.5f, 10, 1, 1);
  P_MHATCH(o.x, o.y, o.n, -5, 10, 1, 1);
  P_MHATCH(o.x, o.y, o.n, std::nanf(""), 10, 1, 1);
  EXPECT_TRUE(records().empty());
}

TEST_F(Hatching, OutlineLongerThanTheCrossingLists) {
  // 150 points on a circle: more crossings than a fixed probe list of 10 would hold.
  Outline o{{0}, {0}, 150};
  for (int i = 0; i < 150; ++i) {
    double t = 2 * 3.14159265358979 * i / 150;
    // Odd points sit at radius 23 and even points at radius 20, so each hatch line crosses many
    // zigzag edges. All ends must stay within 23 mm of the centre.
    o.x.push_back(static_cast<float>(100 + 20 * std::cos(t) + (i % 2) * 3 * std::cos(t)));
    o.y.push_back(static_cast<float>(80 + 20 * std::sin(t) + (i % 2) * 3 * std::sin(t)));
  }
  float angle = 30;
  P_AHATCH(o.x, o.y, o.n, 2, angle, 0, 1);
  auto pieces = lines();
  EXPECT_GT(pieces.size(), 10u);
  for (auto& p : pieces) {
    auto v = numbers(p);
    EXPECT_LE(std::hypot(v[0] - 100, v[1] - 80), 23.01);
    EXPECT_LE(std::hypot(v[2] - 100, v[3] - 80), 23.01);
  }
}

TEST_F(Hatching, MarkFillOnAStaggeredGrid) {
  // Columns are 5 apart from x 10 to 50. The rows alternate between y 15 and 25 and y 20, and
  // spacing 5.9 must give the same grid as 5.
  Lines want = {"10,15,0,1", "10,25,0,1", "15,20,0,1", "20,15,0,1", "20,25,0,1",
                "25,20,0,1", "30,15,0,1", "30,25,0,1", "35,20,0,1", "40,15,0,1",
                "40,25,0,1", "45,20,0,1", "50,15,0,1", "50,25,0,1"};
  for (float spacing : {5.0f, 5.9f}) {
    P_OPEN("PRINTER");
    auto o = outline({{10, 10}, {10, 30}, {50, 30}, {50, 10}});
    P_MHATCH(o.x, o.y, o.n, spacing, 10, 1, 1);
    EXPECT_EQ(points_of("C"), want) << spacing;
  }
}

TEST_F(Hatching, MarkFillUsesTheTwoLowestCrossings) {
  // The outline's lowest bar lies between y 0 and y 10. Marks in column x = 20 must fall strictly
  // inside it.
  auto o = outline({{0, 0}, {0, 40}, {40, 40}, {40, 30}, {10, 30}, {10, 10}, {40, 10}, {40, 0}});
  P_MHATCH(o.x, o.y, o.n, 2, 10, 1, 1);
  int in_column = 0;
  for (auto& p : points_of("C")) {
    auto v = numbers(p);
    if (v[0] == 20) {
      ++in_column;
      EXPECT_LT(v[1], 9);
      EXPECT_GT(v[1], 1);
    }
  }
  EXPECT_GT(in_column, 0);
}

TEST_F(Hatching, SplineInStepsOfOneMillimetre) {
  // Slot 0 is ignored, so the points are (5,2.5), (0,0) and (3,3). Sorting them ascending gives 1
  // mm pieces from x 0 to 5, five in all.
  std::vector<float> x = {0, 5, 0, 3}, y = {0, 2.5f, 0, 3};
  int n = 3;
  P_SPLINE(x, y, n, 0, 1);
  auto pieces = lines();
  ASSERT_EQ(pieces.size(), 5u);
  double expect_x = 0;
  for (auto& p : pieces) {
    auto v = numbers(p);
    EXPECT_EQ(v[0], expect_x);
    EXPECT_EQ(v[2], expect_x + 1);
    expect_x += 1;
  }
  EXPECT_EQ(pieces.back().substr(pieces.back().rfind(',', pieces.back().rfind(',') - 1) + 1), "5,2.5");
  EXPECT_EQ(x[1], 0);  // sorted in the caller's arrays
  EXPECT_EQ(x[2], 3);
}

TEST_F(Hatching, PointsWithoutASplineAreJoinedByLines) {
  // Two points, and two points at one x: straight pieces instead of a curve along y = 0.
  std::vector<float> x = {0, 2, 0}, y = {0, 7, 5};
  int n = 2;
  P_SPLINE(x, y, n, 0, 1);
  EXPECT_EQ(lines(), (Lines{"0,5,2,7"}));
  P_OPEN("PRINTER");
  // Two points share x = 1 here.
  std::vector<float> cx = {0, 0, 1, 1}, cy = {0, 0, 1, 3};
  n = 3;
  P_SPLINE(cx, cy, n, 0, 1);
  EXPECT_EQ(lines(), (Lines{"0,0,1,1", "1,1,1,3"}));
}

TEST_F(Hatching, SplineDropsRepeatsAndEndsAtVeryLargeX) {
  // The repeated (0,0) is merged, so n drops to 3, and x 0..2 then gives two 1 mm pieces.
  std::vector<float> x = {0, 0, 0, 1, 2}, y = {0, 0, 0, 1, 0};
  int n = 4;
  P_SPLINE(x, y, n, 0, 1);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(lines().size(), 2u);
  P_OPEN("PRINTER");
  // Near 1e9 the float spacing is 64, so adding 1 leaves x unchanged. The test expects a single
  // piece straight to the last point.
  std::vector<float> bx = {0, 1e9f, 1.1e9f, 1.2e9f}, by = {0, 0, 1, 0};
  n = 3;
  P_SPLINE(bx, by, n, 0, 1);
  auto pieces = lines();
  ASSERT_EQ(pieces.size(), 1u);
  auto v = numbers(pieces[0]);
  EXPECT_EQ(v[0], 1e9f);
  EXPECT_EQ(v[2], 1.2e9f);
  EXPECT_NEAR(v[3], 0, 1e-6);
}

}  // namespace
}  // namespace kov::test
