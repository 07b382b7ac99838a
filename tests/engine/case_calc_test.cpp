// The case slicer: entry and exit states, false exits near the head, statuses for input
// that gives no answer, the slice capacity and what the run sees of each slice.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/case_calc.h"
#include "platform/program_state.h"
#include "slip_segment_fixture.h"

namespace kov {
namespace {

using test::straight;

// Flat ground at 10 from 0 to 100, c = 10, φ = 30, interval 1.
CalcModel flat(const std::string& method = "F", float interval = 1) {
  // Builds one stratum, so the single ground line, unit weights and strength set all sit at index
  // 1. The model's `water` line is left at its default and is then passed to
  // `substitute_water_line` together with the ground line.
  CalcModel m;
  m.method = method;
  m.slice_interval = interval;
  m.set_strata(1);
  m.lines[1] = LineTable({{0, 10}, {100, 10}});
  m.gamma_t[1] = 18;
  m.gamma_below[1] = 8;
  m.c[1][1] = 10;
  m.phi[1][1] = 30;
  substitute_water_line(m.water, m.lines[1]);
  return m;
}

CalcCase with(std::vector<SlipSegment> segs) {
  CalcCase c;
  c.segments = std::move(segs);
  return c;
}

// Counts each observer callback. `last_n` keeps the `n` of the latest `SliceView`, so a test can
// check that the final view covers every counted slice.
struct Recorder : CaseObserver {
  int steps = 0, restarts = 0, slices = 0, last_n = 0;
  void step(int, int) override { ++steps; }
  void restart() override { ++restarts; }
  void slice(const SliceView& v) override {
    ++slices;
    last_n = v.n;
  }
};

class CaseCalc : public ::testing::Test {
 protected:
  // `GravityFactor` is program-wide state. It is set before each test and cleared by
  // `reset_program_state` afterwards, so no test sees another's value.
  void SetUp() override { GravityFactor = 9.8f; }
  void TearDown() override { reset_program_state(); }
};

// Method codes are case-sensitive: "YM" becomes "M", and both the empty string and lower-case "m"
// fall back to "F".
TEST_F(CaseCalc, MethodCodesAndSubstituteWaterLine) {
  EXPECT_EQ(normalise_method("YM"), "M");
  EXPECT_EQ(normalise_method("M"), "M");
  EXPECT_EQ(normalise_method("Y"), "Y");
  EXPECT_EQ(normalise_method("D"), "D");
  EXPECT_EQ(normalise_method(""), "F");
  EXPECT_EQ(normalise_method("m"), "F");
  LineTable top({{3, 1}, {8, 2}, {40, 5}});
  LineTable one({{5, 5}});
  // A one-point water line is replaced by two points spanning the top line's x range, 3 to 40,
  // with y[1] at -9.
  substitute_water_line(one, top);
  ASSERT_EQ(one.points(), 2);
  EXPECT_FLOAT_EQ(one.x[1], 3);
  EXPECT_FLOAT_EQ(one.x[2], 40);
  EXPECT_FLOAT_EQ(one.y[1], -9);
  LineTable two({{0, 1}, {1, 2}});
  // A water line that already has two points keeps its own y.
  substitute_water_line(two, top);
  EXPECT_FLOAT_EQ(two.y[1], 1);
}

TEST_F(CaseCalc, FalseExitNearTheHeadRestartsTheCount) {
  // In at 10, out at 11.5 (less than 3 m right of X1), above the ground to 14, in again
  // at 15, out at 30.
  CalcModel m = flat();
  CalcCase c = with({straight({10, 10}, {11, 9}), straight({11, 9}, {12, 11}),
                     straight({12, 11}, {14, 11}), straight({14, 11}, {20, 5}),
                     straight({20, 5}, {30, 10})});
  Recorder rec;
  // After the false exit at 11.5, the count starts again at the re-entry at 15. With interval 1,
  // the span 15 to 30 gives the 15 slices.
  CaseOutcome o = calc_case(m, c, &rec);
  ASSERT_EQ(o.status, CaseStatus::Ok);
  EXPECT_EQ(rec.restarts, 1);
  ASSERT_EQ(o.slices.n, 15);
  EXPECT_FLOAT_EQ(o.slices.xl[1], 15);
  EXPECT_FLOAT_EQ(o.slices.xr[15], 30);
  EXPECT_EQ(rec.slices, 16);  // the dropped slice and the 15 counted ones
  EXPECT_EQ(rec.last_n, 15);
  // Running totals hold the counted slices only.
  double w = 0;
  for (int i = 1; i <= 15; ++i) w += o.slices.W[i];
  EXPECT_NEAR(o.sumW, w, 1e-2);
  // The `g` array has an entry at n + 1 that carries the running total past the last slice: g[16]
  // = g[15] + net[15].
  EXPECT_FLOAT_EQ(o.slices.g[16], o.slices.g[15] + o.slices.net[15]);
}

TEST_F(CaseCalc, SlipSurfaceThatNeverLeavesTheGround) {
  CalcModel m = flat();
  // The slip stays in the ground from 10 to 30, so interval 1 gives 20 slices and n + 1 = 21
  // boundaries.
  CaseOutcome o = calc_case(m, with({straight({10, 10}, {30, 5})}));
  EXPECT_EQ(o.slices.n, 20);
  EXPECT_FLOAT_EQ(o.slices.xr[20], 30);
  EXPECT_EQ(o.boundaries.count(), 21);
}

TEST_F(CaseCalc, InputWithoutAnAnswerGivesAStatus) {
  // An interval of zero or less gives `NoInterval` rather than slicing.
  CalcModel m = flat("F", 0);
  EXPECT_EQ(calc_case(m, with({straight({10, 10}, {30, 5})})).status, CaseStatus::NoInterval);
  m = flat("F", -1);
  EXPECT_EQ(calc_case(m, with({straight({10, 10}, {30, 5})})).status, CaseStatus::NoInterval);

  m = flat();
  SlipSegment arc;
  arc.shape = shape::ThreePoint;
  // Three collinear points define no circle, so the result is `InvalidArc`, and `invalid_shape`
  // names the shape that failed.
  arc.p1 = {10, 10}, arc.p2 = {20, 5}, arc.p3 = {30, 0};  // on one line
  CaseOutcome o = calc_case(m, with({arc}));
  EXPECT_EQ(o.status, CaseStatus::InvalidArc);
  EXPECT_EQ(o.invalid_shape, shape::ThreePoint);

  m = flat();
  // A case with no segments, or a model with no strata, gives `InvalidModel`.
  EXPECT_EQ(calc_case(m, CalcCase{}).status, CaseStatus::InvalidModel);
  CalcModel empty;
  EXPECT_EQ(calc_case(empty, with({straight({10, 10}, {30, 5})})).status, CaseStatus::InvalidModel);
}

TEST_F(CaseCalc, NoSliceFormed) {
  // The slip surface lies above the ground throughout.
  for (const char* method : {"F", "D", "Y", "M"}) {
    CalcModel m = flat(method);
    CalcCase c = with({straight({10, 12}, {30, 15})});
    c.loads = {0, 0, 1.2f, 0};
    c.target = {1.2f, "C", 10};
    CaseOutcome o = calc_case(m, c);
    ASSERT_EQ(o.status, CaseStatus::Ok) << method;
    EXPECT_EQ(o.slices.n, 0);
    // With no slices, `fs_simple` holds -1. For F and D the reported Fs is 1000 with no restraint
    // force, and α scales even that value, giving 1.2 · 1000 = 1200.
    EXPECT_FLOAT_EQ(o.fs_simple, -1) << method;
    std::string mth = method;
    if (mth == "F" || mth == "D") {
      EXPECT_FLOAT_EQ(o.result_fs, 1000);
      EXPECT_FLOAT_EQ(o.result_pr, 0);
    }
    if (mth == "Y") {
      EXPECT_EQ(o.janbu.status, -1);
    }
    if (mth == "M") {
      EXPECT_EQ(o.mp.status, -1);
    }
    EXPECT_EQ(o.back_status, kBackCalcNotFound) << method;
  }
  CalcModel m = flat();
  CalcCase c = with({straight({10, 12}, {30, 15})});
  c.loads.alpha = 1.2f;
  EXPECT_FLOAT_EQ(calc_case(m, c).result_fs, 1200);
}

TEST_F(CaseCalc, AtMost999Slices) {
  // An interval of 0.01 over the 80 m slip would ask for about 8000 slices. The run must stay
  // within `kMaxSlices` and `kMaxBoundaries` yet still form more than 800 slices and a finite Fs.
  CalcModel m = flat("M", 0.01f);
  m.lines[1] = LineTable({{9.9f, 10}, {100, 10}});
  CaseOutcome o = calc_case(m, with({straight({10, 10}, {90, 5})}));
  ASSERT_EQ(o.status, CaseStatus::Ok);
  EXPECT_LE(o.boundaries.count(), kMaxBoundaries);
  EXPECT_LE(o.slices.n, kMaxSlices);
  EXPECT_GT(o.slices.n, 800);
  EXPECT_TRUE(std::isfinite(o.fs_simple));
}

TEST_F(CaseCalc, MorgensternPriceTableOfAConvergedCase) {
  CalcModel m = flat("M", 2);
  m.lines[1] = LineTable({{0, 10}, {20, 10}, {35, 20}, {70, 20}});
  SlipSegment arc;
  arc.shape = shape::ThreePoint;
  arc.strength_set = 1;
  // The three points all lie on the circle with centre (30, 35) and radius √850, and p2 is its
  // lowest point.
  arc.p1 = {15, 10}, arc.p2 = {30, static_cast<float>(35 - std::sqrt(850.0))}, arc.p3 = {55, 20};
  CaseOutcome o = calc_case(m, with({arc}));
  ASSERT_EQ(o.mp.status, 0);
  const auto& t = o.mp.table;
  // The table has rows 0 to 3 as the header, one row per slice from row 4 onward, and one trailing
  // row. That makes n + 5 rows, so t.size() - 2 is the last slice.
  ASSERT_EQ(static_cast<int>(t.size()), o.slices.n + 5);
  EXPECT_EQ(t[0], "────────────────");
  EXPECT_EQ(t[1], "   :  FX      XN       EN       YT   ");
  EXPECT_EQ(t[3], "");
  // Slice 1: the constant function of the first pass, no forces at the left end.
  EXPECT_EQ(t[4].substr(0, 26), " |  1.00    0.000    0.000");
  // The last slice repeats the thrust-line elevation of the row before.
  EXPECT_EQ(t[t.size() - 2].substr(t[t.size() - 2].size() - 9),
            t[t.size() - 3].substr(t[t.size() - 3].size() - 9));
}

}  // namespace
}  // namespace kov
