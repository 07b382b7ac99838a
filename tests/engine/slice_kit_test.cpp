// The slice kit: elevations, the slice's place against the ground, geometry, water
// levels, pore forces, weights and base forces.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/slice_kit.h"
#include "platform/program_state.h"

namespace kov {
namespace {

TEST(SliceKit, ElevationOnASegment) {
  float y = -1;
  EXPECT_EQ(F_HNT2(0, 10, 0, 5, 4, y), 1);
  EXPECT_FLOAT_EQ(y, 2);
  EXPECT_EQ(F_HNT2(0, 10, 0, 5, 11, y), 0);
  EXPECT_FLOAT_EQ(y, 2);  // unchanged
  EXPECT_EQ(F_HNT2(3, 3, 7, 9, 3, y), 1);
  EXPECT_FLOAT_EQ(y, 7);
}

TEST(SliceKit, PlaceOfASliceAgainstTheGround) {
  const Circle none{};
  struct Row {
    SliceEdges e;
    int code;
  } rows[] = {
      {{2, 2, 10, 10, 5, 5}, 4},        // no width
      {{0, 2, 10, 10, 12, 8}, 1},       // enters
      {{0, 2, 10, 10, 8, 9}, 2},        // inside
      {{0, 2, 10, 10, 8, 12}, 3},       // leaves
      {{0, 2, 10, 10, 12, 12}, 0},      // above
      {{0, 2, 10, 10, 12, 10.0005f}, 4},  // touches within 1 mm at the right
  };
  for (const Row& r : rows) EXPECT_EQ(F_HNT1(r.e, none, 1).code, r.code) << r.code;

  // Straight entry: where the chords cross.
  SlicePlace p = F_HNT1({0, 2, 10, 10, 12, 8}, none, 1);
  EXPECT_FLOAT_EQ(p.x, 1);
  EXPECT_FLOAT_EQ(p.y, 10);
  // A slip chord parallel to the ground chord: no crossing.
  EXPECT_EQ(F_HNT1({0, 2, 10, 12, 10.5f, 11.9f}, none, 1).code, 1);
  EXPECT_EQ(F_HNT1({0, 2, 10, 10, 10, 9}, none, 1).code, 1);

  // Arc exit: circle centre (30, 35), radius √850 leaves y = 20 at x = 55.
  Circle c{30, 35, std::sqrt(850.0f)};
  float sl = 35 - std::sqrt(850.0f - 24 * 24), sr = 35 - std::sqrt(850.0f - 26 * 26);
  p = F_HNT1({54, 56, 20, 20, sl, sr}, c, 0);
  EXPECT_EQ(p.code, 3);
  EXPECT_NEAR(p.x, 55, 0.002);
  // An arc that misses the ground chord: the meeting point falls back to the edge.
  Circle small{100, 100, 1};
  EXPECT_EQ(F_HNT1({0, 2, 10, 10, 12, 8}, small, 0).code, 11);
  EXPECT_EQ(F_HNT1({0, 2, 10, 10, 8, 12}, small, 0).code, 13);
}

TEST(SliceKit, CircleAndSegmentCrossing) {
  Circle c{0, 10, 10};
  // The lower arc crosses y = 5 at x = ±√75.
  Crossing x = CIRCLE_CLOSS(c, {2, 5}, {12, 5});
  EXPECT_EQ(x.flag, 1);
  EXPECT_NEAR(x.x, std::sqrt(75.0), 0.002);
  // The circle's rightmost point lies on a rising segment through it.
  x = CIRCLE_CLOSS(c, {5, 5}, {15, 15});
  EXPECT_EQ(x.flag, 1);
  EXPECT_FLOAT_EQ(x.x, 10);
  EXPECT_FLOAT_EQ(x.y, 10);
  // Both ends outside the circle: no crossing.
  EXPECT_EQ(CIRCLE_CLOSS(c, {-20, -5}, {20, -5}).flag, 0);
  EXPECT_EQ(CIRCLE_CLOSS2(c, {1, 1}, {1, 1}).flag, 0);
}

// One stratum, flat top at `top`, a slice of width 2 from x = 0 on a flat base.
struct OneStratum {
  std::vector<float> tl, tr, gt{0, 18}, gb{0, 8}, w{0, 0};
  explicit OneStratum(float top) : tl{0, top}, tr{0, top} {}
  StrataColumn column() { return {1, 1, tl, tr, gt, gb, w}; }
};

class SliceColumns : public ::testing::Test {
 protected:
  void SetUp() override { GravityFactor = 9.8f; }
  void TearDown() override { reset_program_state(); }
};

TEST_F(SliceColumns, DrawdownWaterLevelAndPoreForces) {
  OneStratum s(16);
  float mu = 0.5f;
  int base = 0;
  // Residual surface 16 above the groundwater line at 8: Hm = (16 - 10)·0.5 + 10 = 13.
  ColumResult r = F_COLUM(0, s.column(), {0, 2, 5, 5, 8, 8}, {20, 10}, mu, 0, base);
  EXPECT_FLOAT_EQ(r.hm, 13);
  EXPECT_FLOAT_EQ(r.hl, 13);
  EXPECT_FLOAT_EQ(r.b, 2);
  EXPECT_FLOAT_EQ(r.L, 2);
  EXPECT_FLOAT_EQ(r.theta, 0);
  EXPECT_FLOAT_EQ(SliceArea, 22);
  // The base lies below the LWL: u·b = b·(Hm - LWL).
  EXPECT_FLOAT_EQ(r.ub, 2 * 3 * 9.8f);
  EXPECT_FLOAT_EQ(r.uL, 2 * 3 * 9.8f);
  // Submerged below the LWL, wet above it.
  EXPECT_FLOAT_EQ(r.W, 2 * 5 * 8 + 2 * 6 * 18);
  EXPECT_FLOAT_EQ(r.Wt, 2 * 11 * 18);
  EXPECT_EQ(base, 1);
  EXPECT_FLOAT_EQ(mu, 0.5f);

  // Groundwater below the base: the slip surface is the lower reference with residual
  // condition 2 = 1, the groundwater line with 0.
  OneStratum s2(16);
  r = F_COLUM(0, s2.column(), {0, 2, 5, 5, 2, 2}, {20, 0}, mu, 1, base);
  EXPECT_FLOAT_EQ(r.hm, 10.5f);
  OneStratum s3(16);
  r = F_COLUM(0, s3.column(), {0, 2, 5, 5, 2, 2}, {20, 0}, mu, 0, base);
  EXPECT_FLOAT_EQ(r.hm, 9);
}

TEST_F(SliceColumns, ResidualRatioOfEveryDrawdownBranch) {
  // μ = 0.25 (1 - μ would give other levels). Top 15 | 17 (middle 16), groundwater
  // 7 | 9 (middle 8), base 5; H = (upper - lower)·μ + lower at the middle and each edge.
  struct Case {
    float hwl, lwl, hm, hl, hr, ub;
  };
  const Case cases[] = {
      {20, 10, 11.5f, 11.25f, 11.75f, 2 * 1.5f * 9.8f},  // HWL above the top, LWL above the water
      {20, 0, 10, 9, 11, 2 * 5 * 9.8f},                 // HWL above the top, LWL below the water
      {14, 10, 11, 11, 11, 2 * 1 * 9.8f},               // HWL under the top, LWL above the water
      {14, 0, 9.5f, 8.75f, 10.25f, 2 * 4.5f * 9.8f},     // HWL under the top, LWL below the water
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hwl << " -> " << c.lwl);
    std::vector<float> tl{0, 15}, tr{0, 17}, gt{0, 18}, gb{0, 8}, w(2, 0);
    float mu = 0.25f;
    int base = 0;
    ColumResult r = F_COLUM(0, {1, 1, tl, tr, gt, gb, w}, {0, 2, 5, 5, 7, 9}, {c.hwl, c.lwl}, mu, 0, base);
    EXPECT_FLOAT_EQ(r.hm, c.hm);
    EXPECT_FLOAT_EQ(r.hl, c.hl);
    EXPECT_FLOAT_EQ(r.hr, c.hr);
    // Pore force from the head over the LWL (base below it) or over the base.
    EXPECT_FLOAT_EQ(r.ub, c.ub);
    EXPECT_FLOAT_EQ(mu, 0.25f);
  }
}

TEST_F(SliceColumns, PoreForcesOfASlopedBaseBelowTheLowWaterLevel) {
  // Base from (0, 5) to (2, 6): b = 2, L = √5. Reservoir at 9 (μ 1), groundwater at 11: the
  // head counts from the LWL, u·b = 2·2·9.8 = 39.2 and u·L = √5·2·9.8 = 43.826932.
  OneStratum s(12);
  float mu = 0;
  int base = 0;
  ColumResult r = F_COLUM(0, s.column(), {0, 2, 5, 6, 11, 11}, {9, 9}, mu, 0, base);
  EXPECT_FLOAT_EQ(r.hm, 11);
  EXPECT_NEAR(r.ub, 39.2, 1e-4);
  EXPECT_NEAR(r.uL, 43.826932, 1e-4);
}

TEST_F(SliceColumns, NoDrawdown) {
  OneStratum s(16);
  float mu = 0.3f;
  int base = 0;
  // HWL = LWL = 0, groundwater at 8 above the base at 5.
  ColumResult r = F_COLUM(0, s.column(), {0, 2, 5, 5, 8, 8}, {0, 0}, mu, 0, base);
  EXPECT_FLOAT_EQ(mu, 1);
  EXPECT_FLOAT_EQ(r.hm, 8);
  EXPECT_FLOAT_EQ(r.ub, 2 * 3 * 9.8f);
  EXPECT_FLOAT_EQ(r.W, 2 * 11 * 18);
  // A base below LWL = 0 counts the head from 0.
  OneStratum low(6);
  r = F_COLUM(0, low.column(), {0, 2, -2, -2, 3, 3}, {0, 0}, mu, 0, base);
  EXPECT_FLOAT_EQ(r.ub, 2 * 3 * 9.8f);
}

TEST_F(SliceColumns, CrossingStrataAreCutToTheUpperOne) {
  std::vector<float> tl{0, 6, 5}, tr{0, 4, 7}, gt{0, 18, 20}, gb{0, 8, 10}, w(3, 0);
  float mu = 1;
  int base = 0;
  ColumResult r = F_COLUM(0, {1, 2, tl, tr, gt, gb, w}, {0, 2, 0, 0, -9, -9}, {0, 0}, mu, 0, base);
  EXPECT_FLOAT_EQ(tl[1], 5);  // lowered to the stratum above at the left edge
  EXPECT_FLOAT_EQ(tr[1], 4);
  // Stratum 1 from 0 to 4.5, stratum 2 from 4.5 to 6.
  EXPECT_FLOAT_EQ(w[1], 2 * 4.5f * 18);
  EXPECT_FLOAT_EQ(w[2], 2 * 1.5f * 20);
  EXPECT_FLOAT_EQ(r.W, w[1] + w[2]);
  EXPECT_EQ(base, 1);
  // A base above every stratum keeps the base stratum as it was.
  base = 7;
  r = F_COLUM(0, {1, 2, tl, tr, gt, gb, w}, {0, 2, 9, 9, -9, -9}, {0, 0}, mu, 0, base);
  EXPECT_EQ(base, 7);
  EXPECT_FLOAT_EQ(r.W, 0);
}

TEST_F(SliceColumns, FillDamWithWaterAboveTheGround) {
  std::vector<float> tl{0, 10}, tr{0, 10}, gt{0, 18}, gsat{0, 20}, w(2, 0);
  float mu = 1;
  int base = 0;
  ColumDResult r = F_COLUMD(0, {1, 1, tl, tr, gt, gsat, w}, {0, 2, 4, 4, 12, 12}, {0, 0}, mu, 0, base);
  EXPECT_FLOAT_EQ(r.ww, 2 * 2 * 9.8f);
  EXPECT_FLOAT_EQ(r.hm, 12);
  EXPECT_FLOAT_EQ(r.hl, 12);
  EXPECT_FLOAT_EQ(r.U, 2 * 8 * 9.8f);
  EXPECT_FLOAT_EQ(r.pl, 8 * 8 / 2.0f * 9.8f);
  EXPECT_FLOAT_EQ(r.W, 2 * 6 * 20);  // all below the water: saturated
}

TEST_F(SliceColumns, FillDamWithTheReservoirAboveTheGround) {
  // Ground 10, groundwater 8 below it, base 4; the reservoir falls from 14 to 12, which
  // still stands 2 m over the ground: that water weighs on the slice.
  std::vector<float> tl{0, 10}, tr{0, 10}, gt{0, 18}, gsat{0, 20}, w(2, 0);
  float mu = 0.5f;
  int base = 0;
  ColumDResult r = F_COLUMD(0, {1, 1, tl, tr, gt, gsat, w}, {0, 2, 4, 4, 8, 8}, {14, 12}, mu, 0, base);
  EXPECT_FLOAT_EQ(r.ww, 2 * (12 - 10) * 9.8f);
  EXPECT_FLOAT_EQ(r.hm, 12);
  EXPECT_FLOAT_EQ(r.hl, 12);
  EXPECT_FLOAT_EQ(r.hr, 12);
  EXPECT_FLOAT_EQ(r.U, 2 * (12 - 4) * 9.8f);
  EXPECT_FLOAT_EQ(r.pl, (12 - 4) * (12 - 4) / 2.0f * 9.8f);
  EXPECT_FLOAT_EQ(r.W, 2 * 6 * 20);
}

TEST(SliceForcesKit, StrengthSetsPoreModelsAndSeismicFlag) {
  std::vector<float> c1{0, 10}, p1{0, 30}, c2{0, 20}, p2{0, 0};
  StrengthTable st;
  st.c[1] = c1, st.phi[1] = p1, st.c[2] = c2, st.phi[2] = p2, st.c[3] = c2, st.phi[3] = p2;
  BaseInput in{1, 100, 0.5f, 2, 2.2f, 5, 6, 0};
  int set = 0;
  BaseForces f = F_COLUMB(0, set, in, st, 0, 0);
  EXPECT_EQ(f.C, 0);
  EXPECT_EQ(f.R, 0);
  for (int bad : {4, -1}) {
    set = bad;
    f = F_COLUMB(1, set, in, st, 0, 0);
    EXPECT_EQ(set, 1);
    EXPECT_FLOAT_EQ(f.C, 10);
  }
  set = 1;
  float t = std::tan(3.141592654f / 6);
  f = F_COLUMB(0, set, in, st, 1, 2);
  EXPECT_FLOAT_EQ(f.U, 5);
  EXPECT_NEAR(f.R, 10 * 2.2 + (100 * std::cos(0.5) - 5 - 2) * t, 1e-4);
  EXPECT_NEAR(f.net, f.R - (100 * std::sin(0.5) + 1), 1e-4);
  EXPECT_NEAR(f.janbu_s, 10 * 2 + (100 - 5) * t, 1e-4);
  EXPECT_NEAR(f.w_tan_theta, 100 * std::tan(0.5), 1e-4);
  EXPECT_FLOAT_EQ(F_COLUMB(1, set, in, st, 0, 0).U, 6);
  EXPECT_NEAR(F_COLUMB(2, set, in, st, 0, 0).U, 5 * std::cos(0.5), 1e-6);

  SeismicForces s = F_COLUMJ("Y", "0.15", 100, 0.5f);
  EXPECT_FLOAT_EQ(s.k, 0.15f);
  EXPECT_NEAR(s.te, 15 * std::cos(0.5), 1e-5);
  EXPECT_NEAR(s.ne, 15 * std::sin(0.5), 1e-5);
  s = F_COLUMJ("y", "0.15", 100, 0.5f);
  EXPECT_EQ(s.te, 0);
  EXPECT_EQ(s.k, 0);

  // Fill dam: side water forces turn the slice's weight.
  set = 1;
  BaseInput d{1, 100, 0.5f, 2, 2.2f, 0, 0, 4};
  f = F_COLUMD2("Y", 0.1f, 10, 0, set, d, st, 3, 1);
  EXPECT_NEAR(f.N, 110 * std::cos(0.5) + 2 * std::sin(0.5), 1e-4);
  EXPECT_NEAR(f.T, 110 * std::sin(0.5) - 2 * std::cos(0.5), 1e-4);
  EXPECT_NEAR(f.te, 10 * std::cos(0.5), 1e-5);  // the water on top is not shaken
  EXPECT_FLOAT_EQ(f.U, 4);
}

}  // namespace
}  // namespace kov
