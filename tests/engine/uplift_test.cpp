// Slip-surface and uplift-line geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/uplift.h"
#include "platform/headless/headless.h"
#include "model_fixture.h"

using namespace kov;
using kov::test::line_of;

namespace {

// Stratum 1 up to y = 5, stratum 2 (the ground) up to y = 10, both from x 0 to 100; a
// horizontal straight slip surface at y = 0 from 20 to 80. phi: set 1 30 in stratum 1,
// 0 in stratum 2.
struct TwoStrata {
  StrataLines lines;
  StrataView view{2, &lines};
  PhiTable phi{};
  std::vector<SlipSegment> slip{{shape::Straight, 1, {20, 0}, {}, {80, 0}}};
  TwoStrata() {
    lines[1] = line_of({{0, 5}, {100, 5}});
    lines[2] = line_of({{0, 10}, {100, 10}});
    phi[1][1] = 30;
    phi[1][2] = 0;
  }
};

void expect_line(const UpliftLine& l, const std::vector<Pt>& pts, const char* what) {
  ASSERT_EQ(l.count(), static_cast<int>(pts.size())) << what;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    EXPECT_NEAR(l.points[i].x, pts[i].x, 1e-3) << what << " point " << i + 1;
    EXPECT_NEAR(l.points[i].y, pts[i].y, 1e-3) << what << " point " << i + 1;
  }
}

}  // namespace

TEST(Uplift, StepAlongTheUpliftDirection) {
  Pt p = HANE_AGE(30, {10, 0}, 1);  // 45 - 15 degrees: rise tan 30 per metre
  EXPECT_FLOAT_EQ(p.x, 9);
  EXPECT_NEAR(p.y, 0.57735, 1e-5);
  p = HANE_AGE(0, {10, 0}, -2);  // 45 degrees, towards the mountain and down
  EXPECT_FLOAT_EQ(p.x, 12);
  EXPECT_NEAR(p.y, -2, 1e-6);
}

TEST(Uplift, StratumOfAPoint) {
  TwoStrata t;
  struct Case {
    Pt p;
    Location where;
  };
  const Case cases[] = {
      {{50, -50}, {1, 1}}, {{50, 4.99f}, {1, 1}}, {{50, 5}, {2, 1}},
      {{50, 10}, {0, 0}},  {{150, 5}, {0, -1}},
  };
  for (const Case& k : cases) {
    Location l = LOCATION_XY(t.view, k.p);
    EXPECT_EQ(l.stratum, k.where.stratum) << k.p.x << "," << k.p.y;
    EXPECT_EQ(l.flag, k.where.flag) << k.p.x << "," << k.p.y;
  }
  EXPECT_EQ(t.lines[1].x[0], 0);  // working point 0 set
  EXPECT_EQ(t.lines[1].y[0], 5);
  EXPECT_EQ(CHIHYOU_XY(t.view, 2, 30).y, 10);
  EXPECT_EQ(CHIHYOU_XY(t.view, 2, 101).flag, -1);
}

TEST(Uplift, SlipSurfaceElevation) {
  // Front arc on the circle (10, 10) r 10 from (0, 10) to (10, 0), then straight to (30, 0).
  std::vector<SlipSegment> s{{shape::FrontArc, 1, {0, 10}, {10, 0}, {30, 0}},
                             {shape::Straight, 2, {10, 0}, {}, {30, 0}}};
  RayCrossing r = SLIP_XY(s, 0, 2);
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.segment, 1);
  EXPECT_NEAR(r.y, 10 - std::sqrt(36.0), 1e-5);
  r = SLIP_XY(s, 0, 20);
  EXPECT_EQ(r.segment, 2);
  EXPECT_EQ(r.y, 0);
  r = SLIP_XY(s, 0, 40);
  EXPECT_EQ(r.flag, 0);
  EXPECT_EQ(r.segment, 3);
  r = SLIP_XY(s, 1, 40);  // mode 1 extends the last straight segment
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.segment, 2);
  EXPECT_EQ(SLIP_XY(s, 0, -1).flag, 0);
  EXPECT_EQ(SLIP_XY(s, 1, -0.5f).flag, 0);  // the first arc reaches only to xc - r = 0

  // y = 10 - 2x meets the arc's circle at (0, 10) and (4, 2): the lower one.
  r = SLIP_KOTEN(s, 0, {0, 10}, {5, 0});
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.segment, 1);
  EXPECT_NEAR(r.x, 4, 1e-4);
  EXPECT_NEAR(r.y, 2, 1e-4);
  // y = 20 - x meets the circle's lower half right of the arc: the straight part is met.
  r = SLIP_KOTEN(s, 0, {15, 5}, {25, -5});
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.segment, 2);
  EXPECT_FLOAT_EQ(r.x, 20);
  EXPECT_FLOAT_EQ(r.y, 0);
  // A vertical ray takes the elevation at its x.
  r = SLIP_KOTEN(s, 0, {25, 5}, {25, -5});
  EXPECT_EQ(r.flag, 1);
  EXPECT_FLOAT_EQ(r.x, 25);
  EXPECT_FLOAT_EQ(r.y, 0);
}

TEST(Uplift, LineFromTheSlipSurface) {
  TwoStrata t;
  UpliftLine l = HANE_SO(40, t.view, 1, t.phi, t.slip);
  // phi 30 in stratum 1: tan 30 per metre up to y = 5, then 45 degrees up to the ground.
  expect_line(l, {{26.3397f, 10}, {31.3397f, 5}, {40, 0}}, "from the slip surface");
  EXPECT_EQ(l.segment, 1);

  // Beyond the lines' x range the probe lies in no stratum.
  EXPECT_EQ(HANE_SO(150, t.view, 1, t.phi, t.slip).count(), 0);
  // No slip surface at x without the mode-1 extension's reach: a single arc.
  std::vector<SlipSegment> arc{{shape::ThreePoint, 1, {20, 5}, {30, 0}, {40, 5}}};
  EXPECT_EQ(HANE_SO(70, t.view, 1, t.phi, arc).count(), 0);
}

TEST(Uplift, LineFromTheGround) {
  TwoStrata t;
  int mode = 0;
  UpliftLine l = HANE_CO(30, mode, t.view, 1, t.phi, t.slip);
  EXPECT_EQ(mode, 2);
  expect_line(l, {{30, 10}, {35, 5}, {43.6603f, 0}}, "from the ground");
  EXPECT_EQ(l.segment, 1);

  // Within 0.2 of the lines' right end every probe lies outside: fails once d passes 10.
  EXPECT_EQ(HANE_CO(99.9f, mode, t.view, 1, t.phi, t.slip).count(), 0);
  // The slip surface lies only to the left.
  std::vector<SlipSegment> left{{shape::Straight, 1, {0, 0}, {}, {10, 0}}};
  EXPECT_EQ(HANE_CO(30, mode, t.view, 1, t.phi, left).count(), 0);
}

TEST(Uplift, SplicedCase) {
  TwoStrata t;
  UpliftLine l = HANE_SO(40, t.view, 1, t.phi, t.slip);
  std::vector<SlipSegment> s = CORD_CO(t.slip, 3, l);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].shape, shape::Straight);
  EXPECT_EQ(s[0].strength_set, 3);
  EXPECT_NEAR(s[0].p1.x, 26.3397, 1e-3);
  EXPECT_NEAR(s[0].p3.x, 31.3397, 1e-3);
  EXPECT_NEAR(s[1].p3.x, 40, 1e-6);
  EXPECT_EQ(s[2].shape, shape::Straight);
  EXPECT_EQ(s[2].strength_set, 1);
  EXPECT_FLOAT_EQ(s[2].p1.x, 40);
  EXPECT_FLOAT_EQ(s[2].p3.x, 80);

  // A rear arc on the circle (20, 10) r 10 met at (24, y) becomes a three-point arc through
  // that point, the arc at the middle x 27 and its old end.
  std::vector<SlipSegment> rear{{shape::Straight, 1, {10, 0}, {}, {20, 0}},
                                {shape::RearArc, 2, {10, 0}, {20, 0}, {30, 10}}};
  const float ye = float(10 - std::sqrt(84.0));
  UpliftLine met{{{20, 5}, {24, ye}}, 2};
  s = CORD_CO(rear, 1, met);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[1].shape, shape::ThreePoint);
  EXPECT_EQ(s[1].strength_set, 2);
  EXPECT_FLOAT_EQ(s[1].p1.x, 24);
  EXPECT_FLOAT_EQ(s[1].p2.x, 27);
  EXPECT_NEAR(s[1].p2.y, 10 - std::sqrt(51.0), 1e-4);
  EXPECT_EQ(s[1].p3.x, 30);
  EXPECT_EQ(s[1].p3.y, 10);

  // A front arc keeps its tangency with the new start point.
  std::vector<SlipSegment> front{{shape::FrontArc, 1, {0, 10}, {10, 0}, {30, 0}},
                                 {shape::Straight, 1, {10, 0}, {}, {30, 0}}};
  UpliftLine at_arc{{{0, 8}, {3, 2.8586f}}, 1};
  s = CORD_CO(front, 1, at_arc);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[1].shape, shape::FrontArc);
  EXPECT_EQ(s[1].p1.x, 3);
  CircleFit f = F_CIRCLE2_XYR(s[1].p1, s[1].p2, s[1].p3);
  EXPECT_EQ(f.status, 1);
  EXPECT_NEAR(f.circle.xc, 10, 1e-3);  // still tangent to the flat line at (10, 0)

  // A three-point arc starting at the line's end keeps P2 and P3.
  std::vector<SlipSegment> three{{shape::ThreePoint, 1, {3, 2}, {10, 0}, {17, 2}}};
  UpliftLine at_start{{{0, 5}, {3, 2}}, 1};
  s = CORD_CO(three, 1, at_start);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[1], three[0]);
}

TEST(Uplift, PerCaseLinesAndVolumes) {
  SlopeModel m;
  m.layers = 2;
  m.fill_switch = 2;
  m.cut_switch = 1;
  std::vector<Pt> full;
  for (int i = 0; i < kMaxPoints; ++i) full.push_back({float(i), 1});
  m.stratum[1].top = line_of(full);
  m.stratum[2].top = line_of({{0, 3}, {10, 3}});
  m.surface = line_of({{0, 2}, {10, 2}});
  StrataLines out;
  AUTOCHANGE_CXY(m, out);
  EXPECT_EQ(out[1].count(), kMaxPoints);  // 600 points and the terminator
  EXPECT_EQ(out[1].x[kMaxPoints + 1], NoValue);
  EXPECT_EQ(out[2], m.surface);
  m.cut_switch = 2;
  AUTOCHANGE_CXY(m, out);
  EXPECT_EQ(out[2], m.stratum[2].top);

  StrataLines bands;
  bands[1] = line_of({{0, 0}, {10, 0}});
  bands[2] = line_of({{0, 2}, {10, 2}});
  bands[3] = line_of({{0, 1}, {10, 5}});
  auto area = FS_VOLUME_CALC({3, &bands});
  EXPECT_FLOAT_EQ(area[2], 22);  // 11 samples of 2
  // Line 3 above line 2 from x 3 on: 0.2, 0.6, ... 3.0 at x 3..10 (the negative ones skipped)
  EXPECT_NEAR(area[3], 0.2 + 0.6 + 1.0 + 1.4 + 1.8 + 2.2 + 2.6 + 3.0, 1e-4);
  EXPECT_EQ(FS_VOLUME_CALC({1, &bands})[2], 0);
}

TEST(Uplift, RangeHint) {
  SlopeModel m;
  m.layers = 2;
  m.fill_switch = m.cut_switch = 2;
  m.stratum[2].top = line_of({{10, 5}, {50, 6}, {120, 7}});
  EXPECT_EQ(HANI_XX(m), "Ｘは( 10.00 ～ 120.00 )の範囲です");
  m.fill_switch = 1;  // the surface after fill and cut
  m.surface = line_of({{-5.5f, 0}, {99.125f, 1}});
  EXPECT_EQ(HANI_XX(m), "Ｘは( -5.50 ～ 99.13 )の範囲です");
}
