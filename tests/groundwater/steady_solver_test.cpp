// The steady groundwater solver: section routines, whole sections against Dupuit levels
// worked out independently, the iterations and the refusals.
#include "groundwater/steady_solver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "section_fixtures.h"

namespace kov::test {
namespace {

// A Reach lists the two distances and the two base levels, plus the two layer tops for a confined
// reach. The flag stays 0 here because every call can form its value.
TEST(GroundwaterReach, SectionRoutinesFormTheDupuitValues) {
  int flag = 0;
  // Unconfined, base 0 and 1 over 20 m, level 5 at the valley side, 0.58 m3/day, k 8.64:
  // 0.58 = 8.64 * ((5 - 0) + (h - 1)) / 2 * (h - 5) / 20 gives h = 5.289069.
  Reach r{0, 20, 0, 1};
  // The gradient is the level rise over the reach, (5.289069 - 5) / 20 = 0.0144535, and dx is the
  // reach length.
  ReachResult h = FUATU1_H(0.58f, 8.64f, r, 5, flag);
  EXPECT_NEAR(h.value, 5.289069f, 2e-5);
  EXPECT_NEAR(h.gradient, 0.0144535f, 2e-6);
  EXPECT_FLOAT_EQ(h.dx, 20);
  // The flow and the permeability from the same levels come back to 0.58 and 8.64.
  EXPECT_NEAR(FUATU1_Q(8.64f, r, 5, h.value, flag).value, 0.58f, 2e-5);
  EXPECT_NEAR(FUATU1_K(0.58f, r, 5, h.value, flag).value, 8.64f, 3e-4);
  EXPECT_EQ(flag, 0);
  // Confined, 10 m thick: h = 20 + 1.4 * 25 / (1.728 * 10) = 22.025463.
  Reach c{0, 25, 0, 0.5f, 10, 10.5f};
  EXPECT_NEAR(HIATU1_H(1.4f, 1.728f, c, 20, flag).value, 22.025463f, 2e-5);
  EXPECT_NEAR(HIATU1_Q(1.728f, c, 20, 22.025463f, flag).value, 1.4f, 2e-5);
  EXPECT_NEAR(HIATU1_K(1.4f, c, 20, 22.025463f, flag).value, 1.728f, 2e-5);
  EXPECT_EQ(flag, 0);
}

// Each failure must set the flag to -1 and return plain numbers. A level falls back to the start
// level 5, and k or flow to 0. A gradient is still given where the levels allow, as (7 - 5) / 10 =
// 0.2 with no thickness. A Q of -100 gives (h² - 25) / 20 = -100, which has no real root.
TEST(GroundwaterReach, ValuesThatCannotBeFormedRaiseTheFlagWithoutNaN) {
  struct Case {
    const char* what;
    ReachResult (*call)(int&);
    float value, gradient;
  } cases[] = {
      {"unconfined level, k 0", [](int& f) { return FUATU1_H(1, 0, Reach{0, 10, 0, 0}, 5, f); }, 5, 0},
      {"unconfined level, dx 0", [](int& f) { return FUATU1_H(1, 1, Reach{3, 3, 0, 0}, 5, f); }, 5, 0},
      {"unconfined level, negative discriminant",
       [](int& f) { return FUATU1_H(-100, 1, Reach{0, 10, 0, 0}, 5, f); }, 5, 0},
      {"unconfined k, dx 0", [](int& f) { return FUATU1_K(1, Reach{3, 3, 0, 0}, 5, 6, f); }, 0, 0},
      {"unconfined k, equal levels", [](int& f) { return FUATU1_K(1, Reach{0, 10, 0, 0}, 5, 5, f); }, 0, 0},
      {"unconfined k, no thickness", [](int& f) { return FUATU1_K(1, Reach{0, 10, 5, 7}, 5, 7, f); }, 0, 0.2f},
      {"unconfined k, no flow", [](int& f) { return FUATU1_K(0, Reach{0, 10, 0, 0}, 5, 6, f); }, 0, 0.1f},
      {"unconfined flow, dx 0", [](int& f) { return FUATU1_Q(1, Reach{3, 3, 0, 0}, 5, 6, f); }, 0, 0},
      {"confined level, k 0", [](int& f) { return HIATU1_H(1, 0, Reach{0, 10, 0, 0, 5, 5}, 5, f); }, 5, 0},
      {"confined level, no thickness", [](int& f) { return HIATU1_H(1, 1, Reach{0, 10, 2, 2, 2, 2}, 5, f); }, 5, 0},
      {"confined k, equal levels", [](int& f) { return HIATU1_K(1, Reach{0, 10, 0, 0, 5, 5}, 6, 6, f); }, 0, 0},
      {"confined k, no thickness", [](int& f) { return HIATU1_K(1, Reach{0, 10, 0, 0, 0, 0}, 5, 6, f); }, 0, 0.1f},
      {"confined flow, dx 0", [](int& f) { return HIATU1_Q(1, Reach{3, 3, 0, 0, 5, 5}, 5, 6, f); }, 0, 0},
  };
  for (const auto& c : cases) {
    // The flag starts at 7, so the check proves that -1 was written rather than left over.
    int flag = 7;
    ReachResult r = c.call(flag);
    EXPECT_EQ(flag, -1) << c.what;
    // EXPECT_FLOAT_EQ fails on NaN, so these checks also keep NaN out.
    EXPECT_FLOAT_EQ(r.value, c.value) << c.what;
    EXPECT_FLOAT_EQ(r.gradient, c.gradient) << c.what;
  }
}

// The expected levels start at point 1, while H2 is used from index 1, hence i + 1.
void expect_levels(const SteadySolution& s, const std::vector<double>& h2) {
  for (std::size_t i = 0; i < h2.size(); ++i) EXPECT_NEAR(s.v.H2[i + 1], h2[i], 5e-4) << "point " << i + 1;
}

TEST(GroundwaterSolver, UnconfinedSectionWithRechargeAndCollectionMatchesDupuit) {
  SteadySolution s = solve_steady(unconfined_section());
  ASSERT_EQ(s.status, SolveStatus::Ok);
  EXPECT_TRUE(s.converged);
  EXPECT_EQ(s.outer_passes, 1);  // free head, fixed collection: one pass
  // Units: 0.01 cm/s is 8.64 m/day, 0.015 cm/s 12.96; 0.5 l/min is 0.72 m3/day.
  EXPECT_FLOAT_EQ(s.v.k[1], 8.64f);
  EXPECT_FLOAT_EQ(s.v.k[3], 12.96f);
  EXPECT_FLOAT_EQ(s.v.q[3], 0.72f);
  // Recharge 5 mm/day over 20, 30, 40, 50 m; flows gathered towards the valley.
  const float r[] = {0, 0.1f, 0.15f, 0.2f, 0.25f};
  // Q adds each section's recharge to the 0.6 entering at point 5: 0.6 + 0.25 = 0.85 at point 4,
  // on to 1.3 at point 1. Q2 also removes the 0.72 collected at point 3 (1.05 - 0.72 = 0.33),
  // reaching 0.58 at point 1.
  const float q[] = {0, 1.3f, 1.2f, 1.05f, 0.85f, 0.6f}, q2[] = {0, 0.58f, 0.48f, 0.33f, 0.85f, 0.6f};
  // 5 mm/day is 0.005 m, so section 1 receives 0.005 × 20 = 0.1.
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(s.v.r[i], r[i], 1e-6) << i;
  for (int i = 1; i <= 5; ++i) {
    EXPECT_NEAR(s.v.Q[i], q[i], 1e-6) << i;
    EXPECT_NEAR(s.v.Q2[i], q2[i], 1e-6) << i;
  }
  // The first level is the set 5. The second is the reach value checked above, formed from Q2[1] =
  // 0.58.
  expect_levels(s, {5, 5.289069, 5.705993, 6.009335, 7.516805});
  const double g[] = {0, 0.0144535, 0.0138975, 0.0075835, 0.0301494};
  // Each gradient is the rise over its section, for example (5.705993 - 5.289069) / 30 = 0.0138975
  // for section 2.
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(s.v.G[i], g[i], 2e-6) << i;
}

TEST(GroundwaterSolver, ConfinedSectionWithRechargeMatchesDupuit) {
  SteadySolution s = solve_steady(confined_section());
  ASSERT_EQ(s.status, SolveStatus::Ok);
  // 0.002 cm/s times 864 gives 1.728 m/day.
  EXPECT_FLOAT_EQ(s.v.k[1], 1.728f);
  expect_levels(s, {20, 22.025463, 24.658565, 27.34375});
  const double g[] = {0, 0.0810185, 0.0752315, 0.0671296};
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(s.v.G[i], g[i], 2e-6) << i;
  // With 4 mm/day over 25, 35 and 40 m and an inflow of 1, section 1 carries 1 + 0.16 + 0.14 + 0.1
  // = 1.4.
  EXPECT_NEAR(s.v.Q[1], 1.4f, 1e-6);
  // The valley end keeps its set level.
  EXPECT_FLOAT_EQ(s.v.H2[1], s.v.H1[1]);
}

TEST(GroundwaterSolver, NoRainAndNoCollectionCarryTheInflowThroughEverySection) {
  SeepageSection sec = unconfined_section();
  sec.header[4] = "0";
  for (int i = 1; i <= 5; ++i) sec.points(i, seepage_col::CollectionAmount) = "";
  // With R at 0 and empty collection cells, nothing is added or taken along the section.
  SteadySolution s = solve_steady(sec);
  ASSERT_EQ(s.status, SolveStatus::Ok);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_FLOAT_EQ(s.v.Q[i], 0.6f);
    EXPECT_FLOAT_EQ(s.v.Q2[i], 0.6f);
  }
}

TEST(GroundwaterSolver, FixedHeadAdjustsTheInflowUntilTheMountainEndMeetsItsSetLevel) {
  SeepageSection sec = unconfined_section();
  sec.head = kHeadFixed;
  // Collection is cleared so that only the inflow decides the mountain-end level.
  for (int i = 1; i <= 5; ++i) sec.points(i, seepage_col::CollectionAmount) = "";
  SteadySolution s = solve_steady(sec);
  ASSERT_EQ(s.status, SolveStatus::Ok);
  EXPECT_TRUE(s.converged);
  EXPECT_GT(s.outer_passes, 1);
  // With the start inflow 0.6 the mountain end lies above its set 8.3 m, so the inflow
  // shrinks; by bisection, 0.55606 m3/day brings it to 8.3 m.
  EXPECT_NEAR(s.v.H2[5], 8.3f, 0.001);
  EXPECT_NEAR(s.v.Q2[5], 0.55606f, 0.001);
  EXPECT_FLOAT_EQ(s.v.Q[5], 0.6f);  // the flow without collection keeps Q0
}

TEST(GroundwaterSolver, BackCalculatedPermeabilityReproducesTheSetLevels) {
  SeepageSection sec = unconfined_section();
  sec.permeability = kBackCalculatedK;
  for (int i = 1; i <= 5; ++i) sec.points(i, seepage_col::CollectionAmount) = "";
  SteadySolution s = solve_steady(sec);
  ASSERT_EQ(s.status, SolveStatus::Ok);
  // k = Q / mean thickness / gradient: 1.3 / 4.8 / 0.03 = 9.02778 for section 1.
  const double k[] = {0, 9.027778, 10.0, 12.209302, 9.090909};
  // For section 2, 1.2 / 4.5 / (0.8 / 30) = 10.
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(s.v.k[i], k[i], 1e-4) << i;
  // The back-calculated k puts every level back on its set level.
  expect_levels(s, {5, 5.6, 6.4, 7.2, 8.3});

  SeepageSection conf = confined_section();
  conf.permeability = kBackCalculatedK;
  SteadySolution c = solve_steady(conf);
  ASSERT_EQ(c.status, SolveStatus::Ok);
  // In the confined case k = Q / (thickness × gradient), which gives 1.4 / (10 × 2.1 / 25) =
  // 1.6666667 for section 1.
  const double kc[] = {0, 1.6666667, 1.6851852, 1.7185185};
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(c.v.k[i], kc[i], 1e-5) << i;
  expect_levels(c, {20, 22.1, 24.8, 27.5});
}

TEST(GroundwaterSolver, FreeCollectionIteratesToTheLevelsItDrainsFrom) {
  SeepageSection sec = unconfined_section();
  sec.collection = kFreeCollection;
  sec.points(3, seepage_col::CollectionLevel) = "4";
  sec.points(4, seepage_col::CollectionLevel) = "4";
  sec.points(3, seepage_col::CollectionSection) = "50";  // 0.005 m2
  SteadySolution s = solve_steady(sec);
  ASSERT_EQ(s.status, SolveStatus::Ok);
  EXPECT_TRUE(s.converged);
  EXPECT_NEAR(s.v.a[3], 0.005f, 1e-9);
  // Only point 3 has a section area, and q[3] is what it drains at the levels found. Point 1,
  // which has no collection level, takes nothing.
  EXPECT_NEAR(s.v.q[3], 0.173175, 1e-4);
  EXPECT_FLOAT_EQ(s.v.q[1], 0);
  // The smaller collection, 0.173 against the fixed 0.72 m3/day, leaves more flow and so higher
  // levels than the fixed case.
  expect_levels(s, {5, 5.546462, 6.348153, 6.996752, 8.197365});
}

TEST(GroundwaterSolver, SectionsThatCannotBeSolvedStopWithTheirSection) {
  struct Case {
    const char* what;
    void (*change)(SeepageSection&);
    SolveStatus status;
    int section;
    const char* message;
  } cases[] = {
      {"k 0", [](SeepageSection& s) { s.points(2, 4) = "0"; }, SolveStatus::ZeroPermeability, 2,
       "透水係数が０になります"},
      {"k empty, confined", [](SeepageSection& s) { s.aquifer = kConfined; s.points(1, 4) = ""; },
       SolveStatus::ZeroPermeability, 1, "透水係数が０になります"},
      {"zero length", [](SeepageSection& s) { s.points(3, 1) = "20"; }, SolveStatus::ZeroLength, 2,
       "区間 2 の長さが０になります"},
      {"no confined layer", [](SeepageSection& s) { s.aquifer = kConfined; s.points(2, 7) = "1"; }, SolveStatus::ZeroThickness, 1,
       "区間 1 の被圧層の厚さが０になります"},
      {"flat set levels", [](SeepageSection& s) { s.permeability = kBackCalculatedK; s.points(4, 3) = "6.4"; },
       SolveStatus::BackCalculation, 3, "区間 3 の透水係数が逆算できません"},
      {"one point", [](SeepageSection& s) { s.header[2] = "1"; }, SolveStatus::PointCount, 0,
       "Ｘ分割数は２～９９の範囲で入力して下さい"},
      {"100 points", [](SeepageSection& s) { s.header[2] = "100"; }, SolveStatus::PointCount, 0,
       "Ｘ分割数は２～９９の範囲で入力して下さい"},
      {"no number", [](SeepageSection& s) { s.header[2] = "1e9"; }, SolveStatus::PointCount, 0,
       "Ｘ分割数は２～９９の範囲で入力して下さい"},
      {"overflowing level", [](SeepageSection& s) { s.aquifer = kConfined; for (int i = 1; i <= 5; ++i) s.points(i, 7) = "10", s.points(i, 4) = "1e-44"; },
       SolveStatus::Diverged, 0, "計算が発散しました"},
  };
  // Each case reports the failing section. Point 2's k of 0 stops section 2. Moving point 3 to 20
  // m leaves section 2 with no length. Point 4's level of 6.4 equals point 3's, so section 3 has
  // no gradient to back-calculate from. A k of 1e-44 cm/s makes Q L / (k D) overflow. Point-count
  // and divergence failures report section 0.
  for (const auto& c : cases) {
    SeepageSection sec = unconfined_section();
    c.change(sec);
    SteadySolution s = solve_steady(sec);
    EXPECT_EQ(s.status, c.status) << c.what;
    EXPECT_EQ(s.section, c.section) << c.what;
    // solve_failure_message writes the section number into the messages that name one.
    EXPECT_EQ(solve_failure_message(s), c.message) << c.what;
  }
}

TEST(GroundwaterSolver, AFixedHeadThatCannotBeReachedStopsAfter101Passes) {
  // Negative inflow cannot raise the mountain end: the ratio update flips the flow's sign
  // back and forth and never meets the set level.
  SeepageSection sec = confined_section();
  sec.head = kHeadFixed;
  // The mountain end is set to -5 m, below the valley level of 20.
  sec.points(4, 3) = "-5";
  SteadySolution s = solve_steady(sec);
  ASSERT_EQ(s.status, SolveStatus::Ok);
  // Failing to converge still gives status Ok, with converged set to false.
  EXPECT_FALSE(s.converged);
  EXPECT_EQ(s.outer_passes, 101);
  // Even after the unfinished passes, every level must stay finite.
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(std::isfinite(s.v.H2[i])) << i;
}

}  // namespace
}  // namespace kov::test
