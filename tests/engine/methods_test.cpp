// The methods' own rules: truncation, sums and result step, restraint force, the Janbu
// correction and iteration, the Morgenstern-Price interslice function and solver limits,
// and the back-calculation steps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/back_calculation.h"
#include "engine/morgenstern_price.h"
#include "engine/rounding.h"
#include "platform/program_state.h"

namespace kov {
namespace {

TEST(Rounding, TruncatesTowardMinusInfinity) {
  EXPECT_FLOAT_EQ(D_CH4(1.23456f), 1.2345f);
  EXPECT_FLOAT_EQ(D_CH2(-0.001f), -0.01f);
  EXPECT_FLOAT_EQ(D_CH2(-1.234f), -1.24f);
  EXPECT_FLOAT_EQ(D_CH2(0.29f), 0.28f);  // the single nearest 0.29 lies below it
  EXPECT_FLOAT_EQ(D_CH1(2.99f), 2.9f);
  EXPECT_FLOAT_EQ(D_CH3(5.0f), 5.0f);
}

TEST(SimplifiedMethod, RestraintForce) {
  EXPECT_FLOAT_EQ(F_PR(1.2f, 1.0f, 10, 0), 2.0f);
  EXPECT_FLOAT_EQ(F_PR(1.2f, 1.3f, 10, 0), -1.0f);
  EXPECT_FLOAT_EQ(F_PR(1.5f, 1.0f, 3.0001f, 0), 1.501f);  // raised to the next 0.001
}

TEST(SimplifiedMethod, SumsFsAndResultStep) {
  std::vector<float> L{0, 2, 3}, T{0, 10, 20}, Te{0, 1, 2}, N{0, 30, 40}, Ne{0, 0.5f, 0.5f},
      U{0, 3, 4}, R{0, 25, 35};
  SliceForces f{L, T, Te, N, Ne, U, R};
  ForceSums s;
  EXPECT_FLOAT_EQ(F_FELLENIUS(2, 5, 2, f, s), (60.0f + 5 - 2) / 33);
  EXPECT_FLOAT_EQ(s.T, 30);
  EXPECT_FLOAT_EQ(s.Ne, 1);

  // No slices: Fs -1 from the sums; the result step gives 1000 (× α) and no force.
  EXPECT_FLOAT_EQ(F_FELLENIUS(0, 0, 0, f, s), -1);
  FsResult r = simplified_result(s, 0, {0, 0, 1.2f, 0});
  EXPECT_FLOAT_EQ(r.Fs, 1000);
  EXPECT_FLOAT_EQ(r.Pr, 0);
  EXPECT_FLOAT_EQ(simplified_result(s, 0, {0, 0, 0, 1.2f}).Fs, 1200);

  ForceSums sums{1, 8, 0, 0, 0, 0, 12.345f};
  EXPECT_FLOAT_EQ(simplified_result(sums, 0, {}).Fs, 1.5425f);  // ΣR cut to 12.34 first
  EXPECT_EQ(simplified_result(sums, 0, {0, 0, 0, 1}).Fs, simplified_result(sums, 0, {}).Fs);
  EXPECT_FLOAT_EQ(simplified_result(sums, 0, {0, 0, 0, 1.2f}).Fs, D_CH4(1.2f * 1.5425f));
  EXPECT_FLOAT_EQ(simplified_result(sums, 55.555f, {}).sumW, 55.55f);
}

TEST(BackCalculation, ClosedForm) {
  // C·ΣL + PQ = F*(ΣT + ΣTe) gives φ = 0.
  ForceSums s{10, 40, 10, 100, 5, 15, 0};
  float phi = -1;
  EXPECT_EQ(F_GYK_F({1.2f, "C", 5}, 20, 10, s, phi), kBackCalcFound);
  EXPECT_NEAR(phi, 0, 1e-4);
  float c = -1;
  EXPECT_EQ(F_GYK_F({1.2f, "F", 0}, 20, 10, s, c), kBackCalcFound);
  EXPECT_NEAR(c, 5, 1e-5);
  // A zero divisor leaves the result as it was.
  ForceSums flat{0, 40, 10, 20, 5, 15, 0};
  float kept = 7;
  EXPECT_EQ(F_GYK_F({1.2f, "C", 5}, 0, 0, flat, kept), kBackCalcNotFound);
  EXPECT_EQ(F_GYK_F({1.2f, "F", 30}, 0, 0, flat, kept), kBackCalcNotFound);
  EXPECT_EQ(kept, 7);
  // The fill-dam sums carry the same closed form.
  std::vector<float> L{0, 10}, T{0, 40}, Te{0, 10}, N{0, 100}, Ne{0, 5}, U{0, 15}, R{0, 60};
  ForceSums fs;
  int status = 1;
  float value = 0;
  F_FILLDAM(1, 20, 10, {L, T, Te, N, Ne, U, R}, fs, {1.2f, "F", 0}, value, status);
  EXPECT_EQ(status, kBackCalcFound);
  EXPECT_NEAR(value, 5, 1e-5);

  float x2 = 3;
  EXPECT_EQ(C_FAI_GS(1.5f, 1, 2, 1.2f, 1.2f, x2), -1);
  EXPECT_EQ(x2, 3);
  EXPECT_EQ(C_FAI_GS(1.5f, 1, 2, 1.0f, 2.0f, x2), 0);
  EXPECT_FLOAT_EQ(x2, 1.5f);
}

// Chord points (0, 0), (5, -depth), (10, 0); one row per point.
struct JanbuData {
  std::vector<float> D, S, x, y, ys, th, t;
  explicit JanbuData(float depth)
      : D{0, 10, 10, 10}, S{0, 8, 8, 8}, x{0, 0, 5, 10}, y{0, 0, -depth, 0}, ys(5, 0),
        th{0, 0.3f, 0.2f, 0.1f}, t{0, 0.5f, 0.5f, 0.5f} {}
  JanbuSlices slices() const { return {D, S, x, y, ys, th, t}; }
};

TEST(JanbuMethod, CorrectionFactor) {
  struct Row {
    float depth;
    int kind;
    double f0;
  } rows[] = {
      {2, 0, 1.0709}, {2, 1, 1.0432}, {2, 2, 1.1021},  // d/Lc = 0.2
      {0.2f, 0, 1}, {0.2f, 2, 1},                      // d/Lc = 0.02: (1)^x = 1
      {0.02f, 2, 1},                                   // d/Lc = 0.002
      {-3, 0, 1},                                      // all points above the chord
  };
  for (const Row& r : rows) {
    JanbuData d(r.depth);
    JanbuResult j = F_JANBU(3, 0, 0, 1.5f, d.slices(), r.kind);
    EXPECT_NEAR(j.f0, r.f0, 1e-4) << r.depth << " " << r.kind;
    EXPECT_FLOAT_EQ(j.Lc, 10);
    EXPECT_EQ(j.status, 0);
  }
}

TEST(JanbuMethod, IterationStartAndLimits) {
  JanbuData d(0);
  JanbuResult first = F_JANBU(3, 0, 0, 1.5f, d.slices(), 0);
  ASSERT_EQ(first.status, 0);
  // Started at its converged value it stops after one iteration.
  JanbuResult again = F_JANBU(3, 0, 0, first.Fs, d.slices(), 0);
  EXPECT_EQ(again.iterations, 1);
  EXPECT_NEAR(again.Fs, first.Fs, 1e-5);

  // F' = F / (F - 1) alternates 3, 1.5, 3, ...: after 200 iterations the last value.
  std::vector<float> D{0, -1, -1}, S{0, -0.5f, -0.5f}, x{0, 0, 2}, y{0, 0, 0}, ys(4, 0),
      th{0, -0.785398163f, -0.785398163f}, t{0, 1, 1};
  JanbuResult cyc = F_JANBU(2, 0, 0, 3, {D, S, x, y, ys, th, t}, 0);
  EXPECT_EQ(cyc.status, 1);
  EXPECT_EQ(cyc.iterations, 200);
  EXPECT_NEAR(cyc.Fs, 3, 1e-3);

  // No chord: fewer than two points, or both at the same x.
  EXPECT_EQ(F_JANBU(1, 0, 0, 1.5f, d.slices(), 0).status, -1);
  std::vector<float> same{0, 4, 4, 4};
  EXPECT_EQ(F_JANBU(3, 0, 0, 1.5f, {D, S, same, y, ys, th, t}, 0).status, -1);
  // A driving sum of 0.
  std::vector<float> zero{0, 0, 0, 0};
  JanbuResult z = F_JANBU(3, 0, 0, 1.5f, {zero, d.S, d.x, d.y, d.ys, d.th, d.t}, 0);
  EXPECT_EQ(z.status, -1);
  EXPECT_TRUE(std::isfinite(z.Fs));
}

TEST(BackCalculation, JanbuSecantSearch) {
  // Three slices; the strength of a trial is put into t, D and S.
  std::vector<float> D(4), S(4), t(4), x{0, 0, 5, 10}, y{0, 0, -1, 0}, ys(5, 0),
      th{0, -0.2f, 0.2f, 0.5f}, ub{0, 1, 2, 1}, W{0, 50, 80, 40}, b{0, 3, 4, 3};
  JanbuTrialSlices js{D, S, t, x, y, ys, th, ub, W, b};
  float at20 = 0;
  ASSERT_EQ(F_GYK_Y({1.0f, "C", 5}, 20, 3, 0, 0, js, 0, at20), kBackCalcFound);
  JanbuResult j = F_JANBU(3, 0, 0, 1.0f, {D, S, x, y, ys, th, t}, 0);
  // A start that already meets the target is the result.
  float result = -1;
  EXPECT_EQ(F_GYK_Y({j.Fs, "C", 5}, at20, 3, 0, 0, js, 0, result), kBackCalcFound);
  EXPECT_EQ(result, at20);
  // Otherwise the secant finds the friction angle that gives the target.
  result = -1;
  ASSERT_EQ(F_GYK_Y({1.3f, "C", 5}, 10, 3, 0, 0, js, 0, result), kBackCalcFound);
  EXPECT_NEAR(F_JANBU(3, 0, 0, 1.3f, {D, S, x, y, ys, th, t}, 0).Fs, 1.3, 1e-4);
  // Too few slices for a chord: nothing is found and the result stays.
  result = 7;
  EXPECT_EQ(F_GYK_Y({1.3f, "F", 30}, 1, 1, 0, 0, js, 0, result), kBackCalcNotFound);
  EXPECT_EQ(result, 7);
}

TEST(MorgensternPrice, IntersliceFunction) {
  std::vector<float> g{0, 0, -5, -10, 2}, f(6, -1);
  interslice_function(3, g, f);
  EXPECT_FLOAT_EQ(f[1], 0.83f);
  EXPECT_FLOAT_EQ(f[2], 0.41f);
  EXPECT_FLOAT_EQ(f[3], 0);
  EXPECT_FLOAT_EQ(f[4], 1);
  // 0.004 → 0.01, 0.019 → 0.01, 0.999 → 0.99.
  std::vector<float> g2{0, 0.004f, 0, 1, 0.019f, 0.999f}, f2(7, -1);
  interslice_function(4, g2, f2);
  EXPECT_FLOAT_EQ(f2[1], 0.01f);
  EXPECT_FLOAT_EQ(f2[4], 0.01f);
  EXPECT_FLOAT_EQ(f2[5], 0.99f);
  // A constant net resistance gives range 0, taken as 1.
  std::vector<float> g3{0, 0, 3, 3, 3}, f3(6, -1);
  interslice_function(3, g3, f3);
  EXPECT_FLOAT_EQ(f3[1], 0);
  EXPECT_FLOAT_EQ(f3[2], 0);
}

// One stratum (γt 18, γw 8) with its top at 12 over a base from (0, 5) to (2, 6): b = 2,
// cos α = 2/√5, base centre 5.5. Worked by hand from the written slice rules.
TEST(MorgensternPrice, SliceLoadsAndPoreRatioAroundTheLowWaterLevel) {
  GravityFactor = 9.8f;
  std::vector<float> tl{0, 12}, tr{0, 12}, gt{0, 18}, gw{0, 8};
  const StrataColumn column{1, 1, tl, tr, gt, gw, {}};
  const double cosa = 2 / std::sqrt(5.0);
  // LWL 9 between the base and the top: below it γw, above it γt. qL = 4·8 + 3·18 = 86,
  // qR = 3·8 + 3·18 = 78; with water at 11 over a base below the LWL, r = 9.8·(11 - 9)·cos α / 82.
  MorgenSliceData d = F_COLUMM(0, column, {0, 2, 5, 6, 11, 11}, 11, 9);
  EXPECT_FLOAT_EQ(d.q, 86);
  EXPECT_FLOAT_EQ(d.p, -4);
  EXPECT_NEAR(d.r, 9.8 * 2 * cosa / 82, 1e-6);
  EXPECT_NEAR(d.A, -0.5, 1e-4);
  // LWL 4 under the base: all γt (126 and 108), r = 9.8·(11 - 5.5)·cos α / 117.
  d = F_COLUMM(0, column, {0, 2, 5, 6, 11, 11}, 11, 4);
  EXPECT_FLOAT_EQ(d.q, 126);
  EXPECT_FLOAT_EQ(d.p, -9);
  EXPECT_NEAR(d.r, 9.8 * 5.5 * cosa / 117, 1e-6);
  reset_program_state();
}

TEST(MorgensternPrice, FailedCallsKeepTheRebuiltFunction) {
  // No strength anywhere: F has no say and the Newton system is singular in both passes.
  MorgenSlices s;
  s.resize(1);
  s.set(1, {0, 1, 0.2f, 1, 50, 0, 2990, 0, 1}, 2, 0, 0);
  s.f[1] = 0.5f, s.f[2] = 1;
  MorgenState st{7, 8, 9, 10};
  std::vector<std::string> table{"x"};
  EXPECT_EQ(F_MORGEN(1, s, st, 0.0001f, table), -1);
  EXPECT_EQ(st.lambda, 7);
  EXPECT_EQ(st.F, 10);
  EXPECT_FLOAT_EQ(s.m[1], 0.5f);
  EXPECT_FLOAT_EQ(s.k[1], 0.25f);
  EXPECT_FLOAT_EQ(s.fbar[1], 0.75f);
  EXPECT_FLOAT_EQ(s.b[2], 0.001f);
  MorgenOutcome o = solve_morgenstern_price(1, s);
  EXPECT_EQ(o.status, -1);
  EXPECT_TRUE(o.table.empty());

  // Every f̄ 0: no starting value, a clean failure.
  MorgenSlices flat;
  flat.resize(1);
  flat.set(1, {0, 1, 0.2f, 1, 50, 0, 2990, 0, 0}, 2, 10, 0.5f);
  EXPECT_EQ(F_MORGEN(1, flat, st, 0.0001f, table), -1);
  EXPECT_EQ(solve_morgenstern_price(0, flat).status, -1);
}

}  // namespace
}  // namespace kov
