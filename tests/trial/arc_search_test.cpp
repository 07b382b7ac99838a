// The trial arc search: radius limits, centre grid, the search against an independent
// search of the same grid, its limits and its report lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "arc_fixture.h"
#include "engine/calc_run.h"
#include "engine/model_file.h"
#include "engine/work_files.h"

namespace kov::test {
namespace {

const GroundLine kGround{{0, 10}, {40, 10}, {60, 30}, {120, 30}};

TEST(ArcRadiusLimits, ByHand) {
  struct Case {
    float xc, yc, el;
    int status;
    float rmin, rmax;
  } cases[] = {
      // Nearest vertex (60, 30) at 20.6155 is nearer than the slope below (25); the never line
      // (35 - 2) is nearer than both ends and no rising ground lies at the centre's height.
      {40, 35, 2, 0, 20.6155f, 33},
      // Over the slope at 50: ground 20, v = 5; rising ground at y 25 lies 5 m to the left.
      {50, 25, 2, 0, 5, 5},
      // Over the lower flat: no sloped segment below, so Rmin is 0.
      {20, 30, 2, 0, 0, 28},
      {40, 35, 35, -1, 0, 0},   // on the never line
      {55, 20, 2, -2, 0, 0},    // under the slope (ground 25)
      {90, 25, 2, -2, 0, 0},    // under the upper flat
  };
  for (const Case& c : cases) {
    const RadiusLimits r = ECALC_DISTANCE(c.xc, c.yc, c.el, kGround);
    EXPECT_EQ(r.status, c.status) << c.xc << "," << c.yc;
    if (c.status != 0) continue;
    EXPECT_NEAR(r.rmin, c.rmin, 1e-4) << c.xc << "," << c.yc;
    EXPECT_NEAR(r.rmax, c.rmax, 1e-4) << c.xc << "," << c.yc;
  }
}

TEST(ArcCentreGrid, WidensTheStepAndEndsAtTheMaximum) {
  struct Case {
    float lo, hi, step, widened;
    std::vector<float> values;
  } cases[] = {
      {0, 100, 5, 6, {0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 90, 96, 100}},
      {0, 3, 5, 5, {0, 3}},
      {0, 10, 3, 3, {0, 3, 6, 9, 10}},
      {10, 30, 5, 5, {10, 15, 20, 25, 30}},
  };
  for (const Case& c : cases) {
    float xd = c.step, yd = 100;
    std::vector<float> xs, ys;
    FXY_R(xd, yd, c.lo, c.hi, 0, 1, xs, ys);
    EXPECT_EQ(xd, c.widened);
    EXPECT_EQ(xs, c.values);
    EXPECT_EQ(ys, (std::vector<float>{0, 1}));
  }
}

// An independent search of the same grid by the written rules (a throwaway script) found
// the optimum at centre 17 (40, 35), radius 25, Fs 1.05843, with 36 circles below PFs.
TEST_F(ArcTest, HomogeneousSlopeMatchesAnIndependentSearch) {
  write_inputs(homogeneous_slope(), homogeneous_settings());
  ReportLines header, result;
  CandidateCircles c;
  const TrialArcOutcome o = search(header, result, c);
  ASSERT_TRUE(o.ok) << o.error;
  EXPECT_TRUE(o.found);
  EXPECT_EQ(c.xc[kOptimumSlot], 40);
  EXPECT_EQ(c.yc[kOptimumSlot], 35);
  EXPECT_EQ(c.r[kOptimumSlot], 25);
  EXPECT_NEAR(c.fspr[kOptimumSlot], 1.05843, 0.001);
  EXPECT_NEAR(c.fspr[kOptimumPrSlot], 237.333, 0.01);
  EXPECT_EQ(c.count, 36);
  EXPECT_EQ(o.centres, 42);  // the columns end at the first centre below the ground
}

TEST_F(ArcTest, OptimumArcGivesTheSameFsInThePlainCalculation) {
  SlopeModel m = homogeneous_slope();
  write_inputs(m, homogeneous_settings());
  ReportLines header, result;
  CandidateCircles c;
  ASSERT_TRUE(search(header, result, c).ok);
  const Circle best{c.xc[kOptimumSlot], c.yc[kOptimumSlot], c.r[kOptimumSlot]};
  const ThreePoints p = ENKO_3XY_CALC(best);
  ASSERT_EQ(p.status, 1);
  m.slip[1].segments = {{shape::ThreePoint, 1, p.p1, p.p2, p.p3}};
  m.slip[1].pfs = 1.2f;
  ASSERT_TRUE(write_calc_work_files("", m).ok);
  CalcReport report;
  ASSERT_TRUE(FS_MAIN_CALC("", 0, report)) << report.error;
  EXPECT_NEAR(report.CaseResults[1].fs, c.fspr[kOptimumSlot], 0.001);
}

// The shipped sample (one stratum γt 18, C 10, φ 30, groundwater line, SI 9.8).
SlopeModel shipped_sample() {
  std::filesystem::copy_file(fixture_path("../data/program/DATA/SAMPLE.SF"), "SAMPLE.SF");
  SlopeModel m;
  m.name = "SAMPLE";
  EXPECT_TRUE(read_model_file("", m, ModelFileTarget::Own).ok);
  return m;
}

// Settings whose search slices one circle first: the centre column (xc, 0) lies below the
// never line, (60, yc) under the upper flat ends the second column, and the never line at
// yc - r makes r the first radius. PFs 100 keeps every arc as a candidate with its Fs.
TrialArcSettings one_circle(float xc, float yc, float r) {
  TrialArcSettings s = homogeneous_settings();
  s.name = "SAMPLE";
  s.cx_min = xc, s.cx_max = 60, s.xd = 100;
  s.cy_min = 0, s.cy_max = yc, s.yd = 100;
  s.el = yc - r;
  s.pfs = 100;
  return s;
}

// Arcs of the shipped sample whose exit lies in a last slice cut short by the circle's end
// (xc + r), against an independent double-precision slicing by the written rules with
// that slice ended at xc + r (a throwaway script). Dropping that slice gave 2.2449 for
// (22, 15.3, 5.95), 5.1148 for (25, 15, 2.499) and 2.3891 for (22, 15.3, 4.999); the factor
// is continuous in r. Where the arc rises vertically to its end, one single step in x
// moves its height by millimetres and the factor by up to 0.004.
TEST_F(ArcTest, LastSliceEndsAtTheCirclesEnd) {
  const SlopeModel m = shipped_sample();
  struct Case {
    float xc, yc, r;
    double fs;
  } cases[] = {
      {22, 15.3f, 5.95f, 2.17776}, {22, 15.3f, 5.949f, 2.17778}, {25, 15, 2.5f, 3.62128},
      {25, 15, 2.499f, 3.62285},   {22, 15.3f, 4.999f, 2.32415}, {22, 15.3f, 5.001f, 2.32306},
      {20, 30, 20, 1.53029},  // the sample's optimum, which ends on the upper flat
  };
  std::vector<float> fs;
  for (const Case& k : cases) {
    write_inputs(m, one_circle(k.xc, k.yc, k.r));
    ReportLines header, result;
    CandidateCircles c;
    ASSERT_TRUE(search(header, result, c).ok);
    ASSERT_GE(c.count, 1);
    EXPECT_EQ(c.xc[1], k.xc);
    EXPECT_EQ(c.yc[1], k.yc);
    EXPECT_NEAR(c.r[1], k.r, 1e-5);
    EXPECT_NEAR(c.fspr[1], k.fs, 0.005) << k.xc << "," << k.yc << " R " << k.r;
    fs.push_back(c.fspr[1]);
  }
  for (std::size_t k = 0; k + 1 < 6; k += 2) EXPECT_NEAR(fs[k], fs[k + 1], 0.005) << cases[k].r;
}

// The shipped sample with a reservoir at 12 m (above the toe at 10 m) and K = 0.15, on its
// critical circle: under the reservoir the soil weighs with γw = 8 in T and N, while the
// seismic forces take the wet weight γt = 18 throughout. The independent slicing gives
// 1.08389 (the submerged weight in the seismic forces would give 1.11508).
TEST_F(ArcTest, SeismicForcesUnderTheReservoirTakeTheWetWeight) {
  SlopeModel m = shipped_sample();
  m.hwl = m.lwl = "12";
  m.seismic_coef = "0.15";
  write_inputs(m, one_circle(20, 30, 20));
  ReportLines header, result;
  CandidateCircles c;
  ASSERT_TRUE(search(header, result, c).ok);
  ASSERT_GE(c.count, 1);
  EXPECT_EQ(c.r[1], 20);
  EXPECT_NEAR(c.fspr[1], 1.08389, 0.0005);
}

// A window that keeps what was drawn when the program last waited for a key.
struct DrawingAtWait : HeadlessBackend {
  std::vector<Primitive> drawn;
  void pump(Window& w, bool waiting) override {
    if (waiting) drawn = w.primitives();
    HeadlessBackend::pump(w, waiting);
  }
};

// A centre range beyond the model's window (120 x 60 m, widened to 96.6 m high to fit the
// box): the centre grid (plot colour 6, solid) is cut at the frame of the section box
// (plot colour 2) instead of running over the texts around it.
TEST_F(ArcTest, CentreGridStaysInTheSectionBox) {
  TrialArcSettings s = homogeneous_settings();
  s.cx_min = 100, s.cx_max = 150, s.cy_min = 25, s.cy_max = 130;
  s.xd = s.yd = 10;
  s.el = 200;  // every centre is skipped: the grid is all there is to see
  write_inputs(homogeneous_slope(), s);
  DrawingAtWait backend;
  Window w(&backend);
  Window* previous = &win();
  set_window(&w);
  backend.set_script({"N"});
  ReportLines header, result;
  CandidateCircles c;
  const bool ok = FS_MAIN_ECALC("", header, result, c).ok;
  set_window(previous);
  ASSERT_TRUE(ok);
  int left = 10000, right = -1, top = 10000, bottom = -1, grid = 0, outside = 0;
  for (const Primitive& p : backend.drawn) {
    if (p.kind != Primitive::Kind::Line || p.color != 9) continue;
    left = std::min({left, p.x1, p.x2}), right = std::max({right, p.x1, p.x2});
    top = std::min({top, p.y1, p.y2}), bottom = std::max({bottom, p.y1, p.y2});
  }
  for (const Primitive& p : backend.drawn) {
    if (p.kind != Primitive::Kind::Line || p.color != 13 || p.style != 0) continue;
    ++grid;
    outside += std::min(p.x1, p.x2) < left || std::max(p.x1, p.x2) > right || std::min(p.y1, p.y2) < top ||
               std::max(p.y1, p.y2) > bottom;
  }
  EXPECT_EQ(grid, 11);  // X 100, 110, 120 (the box's right edge); Y 25 to 95
  EXPECT_EQ(outside, 0);
}

TEST_F(ArcTest, MaximumRestraintForceModeKeepsTheLargestPr) {
  write_inputs(homogeneous_slope(), homogeneous_settings("CPx2"));
  ReportLines header, result;
  CandidateCircles c;
  ASSERT_TRUE(search(header, result, c).ok);
  ASSERT_GT(c.count, 0);
  float largest = -1;
  for (int k = 1; k <= c.count; ++k) {
    EXPECT_GT(c.fspr[k], 0);
    largest = std::max(largest, c.fspr[k]);
  }
  EXPECT_EQ(c.fspr[kOptimumPrSlot], largest);
  EXPECT_EQ(result[1], "◎最大抑止力 // 計算結果の出力");
}

TEST_F(ArcTest, NoArcWithAPositiveFsEndsWithAMessage) {
  TrialArcSettings s = homogeneous_settings();
  s.el = 58;  // above every centre: each one is skipped
  write_inputs(homogeneous_slope(), s);
  ReportLines header, result;
  CandidateCircles c;
  const TrialArcOutcome o = search(header, result, c);
  ASSERT_TRUE(o.ok);
  EXPECT_FALSE(o.found);
  EXPECT_EQ(o.centres, 0);
  EXPECT_EQ(c.xc[kOptimumSlot], 0);
  EXPECT_EQ(c.r[kOptimumSlot], 0);
  EXPECT_NE(result.back().find("安全率が正となる円弧がありません"), std::string::npos);
}

// 21 x 21 centres, radii 0.25 m apart, every arc a candidate: more than 9000 circles qualify.
TEST_F(ArcTest, CandidatesPastTheCapacityAreNotKeptButTheSearchGoesOn) {
  TrialArcSettings s = homogeneous_settings();
  s.cx_min = 20, s.cx_max = 60, s.xd = 2;
  s.cy_min = 35, s.cy_max = 55, s.yd = 1;
  s.pfs = 100;
  s.d = 0.25f;
  write_inputs(homogeneous_slope(), s);
  ReportLines header, result;
  CandidateCircles c;
  const TrialArcOutcome o = search(header, result, c);
  ASSERT_TRUE(o.ok);
  EXPECT_GT(o.arcs, kMaxCandidates);
  EXPECT_EQ(c.count, kMaxCandidates);
  EXPECT_TRUE(c.overflow);
  EXPECT_NE(c.xc[kMaxCandidates], 0);
  EXPECT_TRUE(o.found);
  EXPECT_LE(static_cast<int>(result.size()), kMaxTrialLines);
  EXPECT_TRUE(std::any_of(result.begin(), result.end(), [](const std::string& l) { return l.find("9000") != std::string::npos; }));
  // The same grid searched for the optimum alone finds the same circle.
  s.pfs = 1.2f;
  write_inputs(homogeneous_slope(), s);
  ReportLines h2, r2;
  CandidateCircles c2;
  ASSERT_TRUE(search(h2, r2, c2).ok);
  EXPECT_FALSE(c2.overflow);
  EXPECT_EQ(c2.xc[kOptimumSlot], c.xc[kOptimumSlot]);
  EXPECT_EQ(c2.yc[kOptimumSlot], c.yc[kOptimumSlot]);
  EXPECT_EQ(c2.r[kOptimumSlot], c.r[kOptimumSlot]);
  EXPECT_EQ(c2.fspr[kOptimumSlot], c.fspr[kOptimumSlot]);
}

TEST_F(ArcTest, HeaderShowsTheWidenedStepsAndTheSubstitutedWater) {
  TrialArcSettings s = homogeneous_settings();
  s.xd = 1, s.yd = 1;  // widened to INT(30 / 20 + 1) = 2
  SlopeModel m = homogeneous_slope();
  m.water = arc_line({{5, 5}});
  write_inputs(m, s);
  ReportLines header, result;
  CandidateCircles c;
  ASSERT_TRUE(search(header, result, c).ok);
  EXPECT_EQ(header[16], "       dx =   2.0   dy =   2.0    d  =   1.0 ");
  EXPECT_EQ(header[21], "   1      0.00    10.00      0.00    -9.00");
  EXPECT_EQ(header[22], "   2     40.00    10.00    120.00    -9.00");
  EXPECT_EQ(header[23], "   3     60.00    30.00                   ");
}

TEST_F(ArcTest, WindowWithoutHeightIsWidened) {
  SlopeModel m = homogeneous_slope();
  m.ymax = m.ymin;
  write_inputs(m, homogeneous_settings());
  ReportLines header, result;
  CandidateCircles c;
  const TrialArcOutcome o = search(header, result, c);
  ASSERT_TRUE(o.ok);
  EXPECT_EQ(c.r[kOptimumSlot], 25);
  EXPECT_EQ(GraphYMax, 100);
}

TEST_F(ArcTest, UnreadableWorkFilesAreReported) {
  write_trial_arc_settings(kTrialArcWorkFile, homogeneous_settings());
  ReportLines header, result;
  CandidateCircles c;
  const TrialArcOutcome o = FS_MAIN_ECALC("", header, result, c);
  EXPECT_FALSE(o.ok);
  EXPECT_NE(o.error.find("FSBAK.$$1"), std::string::npos);
}

}  // namespace
}  // namespace kov::test
