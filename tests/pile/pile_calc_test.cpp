// The pile engine: the whole case, the running values at each boundary and the refusals.
#include "pile/pile_calc.h"

#include "engine/calc_run.h"
#include "engine/case_calc.h"
#include "pile_fixture.h"

namespace kov::test {
namespace {

class PileCalcTest : public PileTest {};

// Values of PILE1 case 1 worked out by hand (single precision throughout).
TEST_F(PileCalcTest, WholeCaseGivesFsPrSumsAndBoundaries) {
  write_case(pile1_model(), 1);
  PileBoundaries b;
  PileCalcResult r = FS_MAIN_PCALC("", "F", b, {}, PileCalcMode::Whole);
  ASSERT_EQ(r.status, PileCalcStatus::Ok);
  EXPECT_EQ(r.slices, 22);
  EXPECT_FLOAT_EQ(r.fs, 1.0784f);
  EXPECT_FLOAT_EQ(r.pr, 226.214f);
  EXPECT_NEAR(r.sums.t, 1860.3188f, 0.002);
  EXPECT_NEAR(r.sums.r, 2006.3030f, 0.002);
  EXPECT_EQ(b.n, 22);
  EXPECT_FLOAT_EQ(b.x[0], 16);
  for (int i = 1; i <= 22; ++i) EXPECT_FLOAT_EQ(b.x[i], 16 + 2 * i) << i;
  EXPECT_FLOAT_EQ(b.fs1[5], 0);  // only mode 1 fills the running values
  EXPECT_EQ(GraphXMax, 100);
  EXPECT_EQ(GraphYMax, 40);
}

TEST_F(PileCalcTest, BoundaryPassWithoutAlphaGivesRunningValues) {
  write_case(pile1_model(), 1);
  PileBoundaries b;
  PileCalcResult whole = FS_MAIN_PCALC("", "F", b, {}, PileCalcMode::Whole);
  PileCalcResult r = FS_MAIN_PCALC("", "F", b, whole.sums, PileCalcMode::Boundaries);
  ASSERT_EQ(r.status, PileCalcStatus::Ok);
  ASSERT_EQ(b.n, 22);
  struct Row {
    int i;
    float fs1, ru, prm;
  };
  // Ru is the running Σ(R - T - Te) when α is 0.
  for (Row row : {Row{1, -2.87206f, 31.16949f, 258.85922f}, Row{7, 28.80470f, 439.63620f, 662.55365f},
                  Row{17, 1.52939f, 588.39771f, 592.18268f}, Row{21, 1.07682f, 140.60521f, 0.61187f}}) {
    EXPECT_NEAR(b.fs1[row.i], row.fs1, 2e-4) << row.i;
    EXPECT_NEAR(b.ru[row.i], row.ru, 2e-3) << row.i;
    EXPECT_NEAR(b.pr_mountain[row.i], row.prm, 2e-3) << row.i;
  }
  // The last boundary: nothing remains on the mountain side.
  EXPECT_FLOAT_EQ(b.pr_mountain[22], 0);
}

TEST_F(PileCalcTest, AlphaScalesTheSafetyFactorsAndResistance) {
  SlopeModel m = pile1_model();
  m.slip[1].alpha = 1.2f;
  write_case(m, 1);
  PileBoundaries b;
  PileCalcResult whole = FS_MAIN_PCALC("", "F", b, {}, PileCalcMode::Whole);
  EXPECT_FLOAT_EQ(whole.fs, 1.2941f);
  EXPECT_FLOAT_EQ(whole.pr, -175.055f);
  FS_MAIN_PCALC("", "F", b, whole.sums, PileCalcMode::Boundaries);
  EXPECT_NEAR(b.fs1[1], -3.44647f, 2e-4);
  EXPECT_NEAR(b.ru[1], 35.79343f, 2e-3);  // 1.2 Rcum - Tcum
  EXPECT_NEAR(b.pr_mountain[1], -137.77753f, 2e-3);
  EXPECT_NEAR(b.fs1[10], 4.06597f, 2e-4);
  EXPECT_NEAR(b.ru[10], 711.03082f, 2e-3);
  EXPECT_NEAR(b.pr_mountain[10], 489.46759f, 2e-3);
  EXPECT_NEAR(b.fs1[22], 1.29417f, 2e-4);
  EXPECT_FLOAT_EQ(b.pr_mountain[22], 0);  // (PFs - 1.2 x 1000) x 0
}

TEST_F(PileCalcTest, FsOnlyModeLeavesTheBoundariesButTheFirstEdge) {
  write_case(pile1_model(), 1);
  PileBoundaries b;
  b.x[3] = 77, b.fs1[3] = 5;
  PileCalcResult r = FS_MAIN_PCALC("", "F", b, {}, PileCalcMode::FsOnly);
  EXPECT_FLOAT_EQ(r.fs, 1.0784f);
  EXPECT_FLOAT_EQ(r.pr, 0);
  EXPECT_FLOAT_EQ(b.x[0], 16);
  EXPECT_FLOAT_EQ(b.x[3], 77);
  EXPECT_FLOAT_EQ(b.fs1[3], 5);
}

TEST_F(PileCalcTest, RequiredForceTextReplacesPrOnly) {
  write_case(pile1_model(), 1);
  PileBoundaries b;
  for (auto [text, pr] : {std::pair{"350", 350.0f}, {"abc", 0.0f}, {"", 226.214f}}) {
    RequiredForceText = text;
    PileCalcResult r = FS_MAIN_PCALC("", "F", b, {}, PileCalcMode::Whole);
    EXPECT_FLOAT_EQ(r.pr, pr) << text;
    EXPECT_FLOAT_EQ(r.fs, 1.0784f) << text;
  }
}

TEST_F(PileCalcTest, FillDamMethodTakesTheSaturatedWeight) {
  // Below the water the fill-dam method weighs with γsat; the water lies below the slip,
  // so both methods give the same Fs for this model.
  write_case(pile1_model(), 1);
  PileBoundaries b;
  PileCalcResult f = FS_MAIN_PCALC("", "F", b, {}, PileCalcMode::Whole);
  PileCalcResult d = FS_MAIN_PCALC("", "D", b, {}, PileCalcMode::Whole);
  ASSERT_EQ(d.status, PileCalcStatus::Ok);
  EXPECT_FLOAT_EQ(d.fs, f.fs);
}

TEST_F(PileCalcTest, OtherMethodsAreRefusedOnTheScreen) {
  write_case(pile1_model(), 1);
  HeadlessWindow keys({"RET"});
  PileBoundaries b;
  b.x[1] = 5;
  PileCalcResult r = FS_MAIN_PCALC("", "Y", b, {}, PileCalcMode::Whole);
  EXPECT_EQ(r.status, PileCalcStatus::Refused);
  const std::string refusal = "ヤンブー法、Ｍ＆Ｐ法では「杭適正位置解析」は";
  EXPECT_EQ(keys.window().row_text(0).substr(1, refusal.size()), refusal);
  EXPECT_EQ(keys.window().row_text(3).substr(1, 14), "<Hit any key!>");
  EXPECT_FLOAT_EQ(b.x[1], 5);
}

TEST_F(PileCalcTest, MissingWorkFileIsReported) {
  PileBoundaries b;
  PileCalcResult r = FS_MAIN_PCALC("", "F", b, {}, PileCalcMode::Whole);
  EXPECT_EQ(r.status, PileCalcStatus::ReadError);
  ASSERT_EQ(r.message.size(), 1u);
  EXPECT_NE(r.message[0].find("FSBAK.$$1"), std::string::npos);
}

TEST_F(PileCalcTest, InvalidArcIsReturnedWithItsMessage) {
  SlopeModel m = pile1_model();
  // Three points on one line: no circle.
  m.slip[1].segments[1] = {shape::ThreePoint, 1, {24, 6}, {36, 9}, {48, 12}};
  write_case(m, 1);
  PileBoundaries b;
  PileCalcResult r = FS_MAIN_PCALC("", "F", b, {}, PileCalcMode::Whole);
  EXPECT_EQ(r.status, PileCalcStatus::InvalidArc);
  ASSERT_EQ(r.message.size(), 2u);
  EXPECT_EQ(r.message[0], "３点円弧が間違っています！");
}

TEST_F(PileCalcTest, WaterTableOfOnePointIsReplacedByTheDeepLine) {
  SlopeModel m = pile1_model();
  m.water = pile_line({{30, 25}});  // would put water over the slip if it were used
  write_case(m, 1);
  PileBoundaries b;
  EXPECT_FLOAT_EQ(FS_MAIN_PCALC("", "F", b, {}, PileCalcMode::Whole).fs, 1.0784f);
}

TEST_F(PileCalcTest, SlipThatNeverEntersTheGroundHasNoSlices) {
  SlopeModel m = pile1_model();
  m.slip[1].segments = {{shape::Straight, 1, {30, 40}, {}, {50, 45}}};
  m.slip[1].alpha = 1.5f;
  write_case(m, 1);
  PileBoundaries b;
  PileCalcResult r = FS_MAIN_PCALC("", "F", b, {}, PileCalcMode::Whole);
  EXPECT_EQ(r.slices, 0);
  EXPECT_FLOAT_EQ(r.fs, 1500);
  EXPECT_FLOAT_EQ(r.pr, 0);  // ΣT + ΣTe = 0
}

// A slip that dips under the ground just past its first point and comes out again less
// than 3 m further restarts the count; the slices dropped there are no part of the slip
// mass and stay out of the running sums too.
TEST_F(PileCalcTest, FalseExitNearTheToeRestartsCountAndSums) {
  SlopeModel m = pile1_model();
  m.slip[1].segments = {{shape::Straight, 1, {14, 11}, {}, {15, 9}},
                        {shape::Straight, 1, {15, 9}, {}, {16, 10.5f}},
                        {shape::Straight, 1, {16, 10.5f}, {}, {24, 6}},
                        {shape::Straight, 1, {24, 6}, {}, {48, 12}},
                        {shape::Straight, 1, {48, 12}, {}, {60, 30}}};
  write_case(m, 1);
  PileBoundaries b;
  PileCalcResult whole = FS_MAIN_PCALC("", "F", b, {}, PileCalcMode::Whole);
  FS_MAIN_PCALC("", "F", b, whole.sums, PileCalcMode::Boundaries);

  // The plain slicer's table of the same case: its kept slices only.
  CalcWorkData d;
  ASSERT_TRUE(read_calc_work_files("", d).ok);
  apply_water_substitute(d);
  CalcModel model = calc_model_of(d);
  model.calc_range = 1;
  std::string basis;
  CaseOutcome o = calc_case(model, calc_case_of(d.cases[0], basis));
  ASSERT_GT(o.slices.n, 1);
  EXPECT_EQ(whole.slices, o.slices.n);
  EXPECT_GT(o.slices.xl[1], 16);  // the real toe, past the false exit
  EXPECT_FLOAT_EQ(b.x[0], o.slices.xl[1]);
  float t = 0, r = 0;
  for (int i = 1; i <= o.slices.n; ++i) t = float(double(t) + o.slices.T[i]), r = float(double(r) + o.slices.R[i]);
  EXPECT_FLOAT_EQ(whole.sums.t, t);
  EXPECT_FLOAT_EQ(whole.sums.r, r);
  EXPECT_FLOAT_EQ(b.fs1[1], o.slices.R[1] / o.slices.T[1]);
}

}  // namespace
}  // namespace kov::test
