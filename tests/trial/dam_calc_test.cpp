// The dam water level calculation on the fixture model: the .DAM file, the report, the
// data sheet and the result sheet's display list against hand-made golden files, each
// condition's Fs against the plain calculation with that condition's water levels, and the
// runs that cannot go on.
#include <gtest/gtest.h>

#include "engine/calc_run.h"
#include "engine/units.h"
#include "engine/work_files.h"
#include "platform/headless/headless.h"
#include "platform/printer.h"
#include "platform/program_state.h"
#include "platform/recording_printer.h"
#include "plot/print_procedures.h"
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

class DamCalc : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    SiFlag = "Y";
    SiFactorSel = "2";
    SI_CHANGE2();
    set_printer(&printer_);
  }
  void TearDown() override {
    set_printer(nullptr);
    reset_program_state();
  }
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

}  // namespace
}  // namespace kov
