// The scan of the pile positions: the safety factors on both sides of a pile against the
// plain calculation of the slip surfaces rebuilt at that position, the jump rule and the
// positions whose uplift slip cannot be calculated.
#include "engine/calc_run.h"
#include "engine/rounding.h"
#include "pile/pile_mode.h"
#include "pile_fixture.h"
#include "screen/number_text.h"

namespace kov::test {
namespace {

class PileScanTest : public PileTest {
 protected:
  // Modes 2 and 1 and the scan of the case with uplift strength 2.
  std::vector<ScanFailure> scan(const SlopeModel& m, int k, PileBoundaries& b) {
    write_case(m, k);
    PileCalcResult whole = FS_MAIN_PCALC("", "F", b, {}, PileCalcMode::Whole);
    EXPECT_EQ(whole.status, PileCalcStatus::Ok);
    FS_MAIN_PCALC("", "F", b, whole.sums, PileCalcMode::Boundaries);
    ScanInput in{"", "F", m.slip[k], m.slip[k].segments, 1, {}, phi_table(m), 2};
    in.lines[1] = m.stratum[1].top;
    return scan_boundaries(in, b);
  }

  // Fs of the plain calculation of the model with the one case given.
  float plain_fs(SlopeModel m, const std::vector<SlipSegment>& segments) {
    m.slip[1].segments = segments;
    m.cases = 1;
    EXPECT_TRUE(write_calc_work_files("", m).ok);
    CalcReport report;
    EXPECT_TRUE(FS_MAIN_CALC("", 0, report));
    EXPECT_EQ(report.case_errors[1], "");
    return report.CaseResults[1].fs;
  }
};

TEST_F(PileScanTest, BothSidesMatchThePlainCalculationOfTheRebuiltSlips) {
  const SlopeModel m = pile1_model();
  PileBoundaries b;
  ASSERT_TRUE(scan(m, 1, b).empty());
  ASSERT_EQ(b.n, 22);
  const SlipSegment s1 = m.slip[1].segments[0], s2 = m.slip[1].segments[1], s3 = m.slip[1].segments[2];
  auto cut = [](SlipSegment s, Pt end) {
    s.p3 = end;
    return s;
  };
  struct Position {
    int i;
    float x;
    std::vector<SlipSegment> valley;  // the case's slip up to the pile
    Pt uplift_end;                    // where the uplift line at 30 degrees meets the slip
    int met;                          // the segment it meets
  };
  const Position positions[] = {
      {3, 22, {cut(s1, {22, 7})}, {28.64773f, 7.16193f}, 2},
      {10, 36, {s1, cut(s2, {36, 9})}, {46.87810f, 11.71953f}, 2},
      {18, 52, {s1, s2, cut(s3, {52, 18})}, {55.85106f, 23.77659f}, 3},
  };
  for (const Position& p : positions) {
    ASSERT_FLOAT_EQ(b.x[p.i], p.x);
    // Valley side: the running sums against the plain Fs of slices 1..i (truncated sums).
    EXPECT_NEAR(b.fs1[p.i], plain_fs(m, p.valley), 2e-3) << p.x;

    // Mountain side: the ground at x down to the slip at 45 - 30/2 degrees, then the slip.
    SlipSegment up{shape::Straight, 2, {p.x, p.x <= 20 ? 10.0f : 10 + (p.x - 20) / 2}, {}, p.uplift_end};
    std::vector<SlipSegment> mountain{up};
    for (int k = p.met; k <= 3; ++k) mountain.push_back(m.slip[1].segments[k - 1]);
    mountain[1].p1 = p.uplift_end;
    EXPECT_NEAR(b.fs2[p.i], plain_fs(m, mountain), 2e-4) << p.x;
  }
  EXPECT_NEAR(b.fs2[3], 1.1179f, 1e-4);
  EXPECT_NEAR(b.fs2[10], 2.0043f, 1e-4);
  EXPECT_NEAR(b.fs2[18], 3.1910f, 1e-4);
}

TEST_F(PileScanTest, JumpOfMoreThanFiveKeepsThePreviousValue) {
  // At x = 58 the uplift slip comes out of the ground less than 3 m past its start: no
  // slices, Fs 1000, which the jump rule replaces by the value at x = 56.
  PileBoundaries b;
  scan(pile1_model(), 1, b);
  EXPECT_NEAR(b.fs2[20], 4.6308f, 1e-4);
  EXPECT_FLOAT_EQ(b.fs2[21], b.fs2[20]);
}

TEST(PileJumpRule, ADifferenceOfExactlyFiveStands) {
  struct Case {
    float fs;
    std::optional<float> previous;
    float kept;
  };
  const Case cases[] = {
      {1000, std::nullopt, 1000},  // the first boundary is never replaced
      {6.5f, 1.5f, 6.5f},          // exactly 5 up
      {1.5f, 6.5f, 1.5f},          // exactly 5 down
      {6.51f, 1.5f, 1.5f},
      {1.49f, 6.5f, 6.5f},
  };
  for (const Case& c : cases) EXPECT_EQ(fs2_after_jump_rule(c.fs, c.previous), c.kept) << c.fs;
}

TEST_F(PileScanTest, FailedUpliftSlipIsReportedForItsPositionAndTheScanGoesOn) {
  // The boundaries of the valid case; the uplift slips are spliced into a slip whose middle
  // segment is an arc through three points on one line (no circle). Near the toe the
  // uplift line meets the first segment and its slip holds the arc; further up the line
  // passes the arc and finds no slip before the head segment; near the head it meets the
  // head segment and its slip is calculated.
  const SlopeModel m = pile1_model();
  write_case(m, 1);
  PileBoundaries b;
  PileCalcResult whole = FS_MAIN_PCALC("", "F", b, {}, PileCalcMode::Whole);
  FS_MAIN_PCALC("", "F", b, whole.sums, PileCalcMode::Boundaries);
  std::vector<SlipSegment> segments = m.slip[1].segments;
  segments[1] = {shape::ThreePoint, 1, {24, 6}, {36, 9}, {48, 12}};
  ScanInput in{"", "F", m.slip[1], segments, 1, {}, phi_table(m), 1};
  in.lines[1] = m.stratum[1].top;
  const std::vector<ScanFailure> failures = scan_boundaries(in, b);

  ASSERT_GE(failures.size(), 2u);
  EXPECT_EQ(failures[0].boundary, 1);
  EXPECT_EQ(failures[0].reason, "杭位置 X=  18.00 ：３点円弧が間違っています！");
  for (std::size_t k = 1; k < failures.size(); ++k) {
    EXPECT_EQ(failures[k].boundary, static_cast<int>(k) + 1);
    EXPECT_EQ(failures[k].reason, format_picture("杭位置 X=####.## ：", b.x[k + 1]) + "跳ね上がり線が作れません。");
  }
  for (const ScanFailure& f : failures) EXPECT_FLOAT_EQ(b.fs2[f.boundary], 0) << f.boundary;
  // The scan went on to the head, where the uplift slips are calculated.
  EXPECT_LT(failures.back().boundary, 17);
  for (int i = failures.back().boundary + 1; i < b.n; ++i) EXPECT_GT(b.fs2[i], 1) << i;
}

TEST_F(PileScanTest, SplicedSlipBeyondTheSegmentTableIsReported) {
  // Two strata: the uplift line bends at the stratum line, so its slip gains two segments;
  // with nineteen segments of the case after the one met, that is 22 segments.
  SlopeModel m = pile1_model();
  m.layers = m.strata = 2;
  m.stratum[2] = m.stratum[1];
  m.stratum[1].top = pile_line({{0, 8}, {100, 8}});
  std::vector<SlipSegment> many{m.slip[1].segments[0]};
  for (int k = 0; k < 18; ++k)
    many.push_back({shape::Straight, 1, {24 + 24 * k / 18.0f, 6 + 6 * k / 18.0f}, {}, {24 + 24 * (k + 1) / 18.0f,
                                                                                        6 + 6 * (k + 1) / 18.0f}});
  many.push_back(m.slip[1].segments[2]);
  m.slip[1].segments = many;
  write_case(m, 1);
  PileBoundaries b;
  PileCalcResult whole = FS_MAIN_PCALC("", "F", b, {}, PileCalcMode::Whole);
  ASSERT_EQ(whole.status, PileCalcStatus::Ok);
  FS_MAIN_PCALC("", "F", b, whole.sums, PileCalcMode::Boundaries);
  ScanInput in{"", "F", m.slip[1], many, 2, {}, phi_table(m), 1};
  in.lines[1] = m.stratum[1].top;
  in.lines[2] = m.stratum[2].top;
  const std::vector<ScanFailure> failures = scan_boundaries(in, b);
  ASSERT_FALSE(failures.empty());
  EXPECT_EQ(failures[0].boundary, 1);
  EXPECT_EQ(failures[0].reason, "杭位置 X=  18.00 ：跳ね上がりすべり面の区間数が２１を超えます。");
}

}  // namespace
}  // namespace kov::test
