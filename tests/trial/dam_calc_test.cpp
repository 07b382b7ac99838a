// The dam water level calculation on the fixture model: the .DAM file, the report, the
// data sheet and the result sheet's display list against hand-made golden files, each
// condition's Fs against the plain calculation with that condition's water levels, and the
// runs that cannot go on.
#include <gtest/gtest.h>

#include "engine/calc_run.h"
#include "engine/units.h"
#include "engine/work_files.h"
#include "platform/cp932.h"
#include "platform/headless/headless.h"
#include "platform/printer.h"
#include "platform/program_state.h"
#include "platform/recording_printer.h"
#include "plot/print_procedures.h"
#include "screen/number_text.h"
#include "support/test_support.h"
#include "trial/dam_calc.h"
#include "trial/dam_driver.h"
#include "trial/dam_graph.h"
#include "trial/dam_outputs.h"
#include "trial/dam_fixture.h"
#include "workflow/output_files.h"

namespace kov {
namespace {

using test::first_difference;
using test::golden;
using test::read_bytes;

// True when the screen shows the cp932 text.
bool shows(HeadlessWindow& hw, const std::string& text) {
  return hw.grid_utf8_text().find(cp932_to_utf8_lossy(text)) != std::string::npos;
}

class DamCalc : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    SiFlag = "Y";
    SiFactorSel = "2";
    SI_CHANGE2();
  }
  void TearDown() override { reset_program_state(); }
  // Writes the files of the run as the driver does and calculates.
  bool run(const SlopeModel& m, const DamSettings& s, DamRun& out) {
    write_dam_files("", m.name, m, s, work_file_cases(m));
    HeadlessWindow hw({"N"});
    return FS_MAIN_DCALC("", out);
  }
  void expect_golden(const std::string& file, const std::string& rel) {
    const std::string want = golden("trial/dam/" + rel), got = read_bytes(file);
    EXPECT_TRUE(want == got) << rel << ": " << first_difference(want, got);
  }

  test::TempDir dir_;
  RecordingPrinter printer_;
  ScopedPrinter installed_{printer_};
};

TEST_F(DamCalc, FilesOfThreeConditionsMatchTheirGoldens) {
  DamRun r;
  ASSERT_TRUE(run(test::dam_model(), test::dam_settings(), r)) << r.error;
  expect_golden("DAMTEST.DAM", "DAMTEST.DAM");
  write_dam_report("", "DAMTEST", r, 3);
  expect_golden("DAMTEST.DPR", "DAMTEST.DPR");
  write_text_lines("DAMTEST.FP3", dam_sheet_lines(r, 3));
  expect_golden("DAMTEST.FP3", "DAMTEST.FP3");
  HeadlessWindow hw;
  FS_MAIN_GRAPHD("", "PRINTER", r);
  expect_golden("GRAPH.$$$", "GRAPH.txt");
}

// Each condition's Fs and Pr are those of the plain calculation of the same model with the
// condition's HWL, LWL and μ, the method and the residual conditions of the dam settings.
TEST_F(DamCalc, EachConditionMatchesThePlainCalculation) {
  struct Variant {
    const char* method;  // of the dam settings
    const char* formula; // of the plain model
    int residual_ref, layer;
  };
  const Variant variants[] = {{"F", "F", 0, 0}, {"D", "D", 0, 0}, {"F", "F", 1, 1}, {"D", "D", 1, 0}, {"X", "D", 0, 0}};
  for (const Variant& v : variants) {
    SCOPED_TRACE(std::string(v.method) + " " + std::to_string(v.residual_ref));
    SlopeModel m = test::dam_model();
    DamSettings s = test::dam_settings();
    s.method = v.method;
    s.residual_ref = v.residual_ref;
    s.layer = v.layer;
    DamRun r;
    ASSERT_TRUE(run(m, s, r)) << r.error;
    EXPECT_EQ(r.method, v.formula);
    for (int c = 1; c <= s.count; ++c) {
      const WaterCondition& w = s.conditions[c];
      SlopeModel plain = m;
      plain.formula = v.formula;
      plain.hwl = trimmed_number_text(w.hwl);
      plain.lwl = trimmed_number_text(w.lwl);
      plain.residual_ratio = trimmed_number_text(w.mu);
      plain.residual_cond1 = v.layer;
      plain.residual_cond2 = std::to_string(v.residual_ref);
      ASSERT_TRUE(write_calc_work_files("", plain).ok);
      CalcReport report;
      HeadlessWindow hw;
      ASSERT_TRUE(FS_MAIN_CALC("", 0, report));
      EXPECT_EQ(r.results[c].fs, report.CaseResults[1].fs) << "condition " << c;
      EXPECT_EQ(r.results[c].pr, report.CaseResults[1].pr) << "condition " << c;
      EXPECT_EQ(r.results[c].pfs, 1.25f);
      // The profiles of the sheet: boundaries 0..n, the water capped at the ground.
      ASSERT_EQ(r.boundary_x[c].size(), 9u);
      EXPECT_EQ(r.boundary_x[c].front(), 16);
      EXPECT_EQ(r.boundary_x[c].back(), 44);
      EXPECT_LE(r.water_levels[c].back(), 20);
    }
  }
}

// The fixture's soil split into two strata at a flat top of 9 m: the layer number chooses
// the residual surface of the drawdown (condition 3), the ground (0) or that top (1), and
// the residual reference the lower reference (1: the slip surface where the groundwater
// lies below the base). Independent double-precision slicing of the nine boundaries by the
// written rules: 1.78750, 1.70547 and 1.50555 with layer 0 and reference 1; 1.81083 for the
// drawdown with layer 1 and reference 0. The sheet's Fs is cut from truncated sums.
TEST_F(DamCalc, LayerNumberChoosesTheResidualSurface) {
  SlopeModel m = test::dam_model();
  m.layers = m.strata = 2;
  m.stratum[2] = m.stratum[1];
  m.stratum[1].top.assign({{0, 9}, {60, 9}});
  const struct {
    int layer, reference;
    double fs[3];
  } rows[] = {{0, 1, {1.78750, 1.70547, 1.50555}}, {1, 0, {1.78750, 1.70547, 1.81083}}};
  for (const auto& row : rows) {
    DamSettings s = test::dam_settings();
    s.layer = row.layer;
    s.residual_ref = row.reference;
    DamRun r;
    ASSERT_TRUE(run(m, s, r)) << r.error;
    for (int c = 1; c <= 3; ++c) EXPECT_NEAR(r.results[c].fs, row.fs[c - 1], 0.0003) << row.layer << " " << c;
  }
}

TEST_F(DamCalc, OneConditionWidensTheChartRanges) {
  const ChartRange flat = chart_range(1.5f, 1.5f, 0.3f, 0.2f, 0.1f);
  EXPECT_GT(flat.width, 0);
  EXPECT_LT(flat.min, 1.5f);
  const ChartRange spread = chart_range(1, 2, 0.3f, 0.2f, 0.1f);
  EXPECT_FLOAT_EQ(spread.min, 0.7f);
  EXPECT_FLOAT_EQ(spread.width, 1.5f);

  DamSettings s = test::dam_settings();
  s.count = 1;
  DamRun r;
  ASSERT_TRUE(run(test::dam_model(), s, r)) << r.error;
  HeadlessWindow hw;
  FS_MAIN_GRAPHD("", "PRINTER", r);
  const std::string list = read_bytes("GRAPH.$$$");
  for (const char* bad : {"nan", "inf", "NAN", "INF", "%"}) EXPECT_EQ(list.find(bad), std::string::npos) << bad;
  // The chart's title names the one condition.
  EXPECT_NE(list.find("CASE- 1"), std::string::npos);
}

TEST_F(DamCalc, ConditionWithoutCommentHasNoLevelLabels) {
  DamSettings s = test::dam_settings();
  s.conditions[3].comment = "  ";
  DamRun r;
  ASSERT_TRUE(run(test::dam_model(), s, r)) << r.error;
  HeadlessWindow hw;
  FS_MAIN_GRAPHD("", "PRINTER", r);
  const std::string list = read_bytes("GRAPH.$$$");
  EXPECT_EQ(list.find("D( 3)"), std::string::npos);
  EXPECT_NE(list.find("U( 2)"), std::string::npos);
  EXPECT_EQ(list.find("   9.00m\""), std::string::npos);
}

TEST_F(DamCalc, AnArcWithoutCircleStopsTheRunWithItsMessage) {
  SlopeModel m = test::dam_model();
  // Three points on one line have no circle.
  m.slip[1].segments = {{shape::ThreePoint, 1, {16, 10}, {23, 8}, {30, 6}},
                        {shape::Straight, 1, {30, 6}, {0, 0}, {44, 20}}};
  write_dam_files("", m.name, m, test::dam_settings(), work_file_cases(m));
  HeadlessWindow hw({"RET"});
  DamRun r;
  EXPECT_FALSE(FS_MAIN_DCALC("", r));
  EXPECT_TRUE(shows(hw, "３点円弧が間違っています！"));
  EXPECT_TRUE(shows(hw, "データをもう一度確認して下さい。"));
  EXPECT_FALSE(r.error.empty());
}

TEST_F(DamCalc, MissingWorkFileIsToldNotThrown) {
  DamRun r;
  HeadlessWindow hw({"RET"});
  EXPECT_FALSE(FS_MAIN_DCALC("", r));
  EXPECT_NE(r.error.find("FSBAK.$$D"), std::string::npos);
}

TEST_F(DamCalc, HardCopyIsPrintedWithoutTheQuestion) {
  write_dam_files("", "DAMTEST", test::dam_model(), test::dam_settings(), work_file_cases(test::dam_model()));
  HeadlessWindow hw({"x", "Y"});
  DamRun r;
  ASSERT_TRUE(FS_MAIN_DCALC("", r));
  ASSERT_EQ(hw.backend().hard_copies.size(), 1u);
  const std::vector<std::string>& rows = hw.backend().hard_copies[0].rows;
  ASSERT_GT(rows.size(), 22u);
  EXPECT_EQ(rows[22].find("\x83n"), std::string::npos);
  // The result panel: one row per condition from row 5.
  EXPECT_NE(rows[5].find("(1)") == std::string::npos ? rows[5].find("( 1)") : 0, std::string::npos);
  EXPECT_NE(rows[7].find("( 3)"), std::string::npos);
}

}  // namespace
}  // namespace kov
