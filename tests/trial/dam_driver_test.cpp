// The dam water level mode from the model chooser to its files: the settings file, the
// report and the result sheet against the hand-made goldens, the data sheet printed and
// deleted, the work files removed and the program's units restored; and the ways out.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/model_file.h"
#include "engine/units.h"
#include "platform/headless/headless.h"
#include "platform/printer.h"
#include "platform/program_state.h"
#include "platform/recording_printer.h"
#include "support/test_support.h"
#include "trial/dam_driver.h"
#include "trial/dam_fixture.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using test::first_difference;
using test::golden;
using test::read_bytes;

class DamDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    CoverArea = 1;
    // The model file takes the units in force when it is written: SI with 9.80665.
    SiFlag = "Y";
    SiFactorSel = "2";
    HeadlessWindow hw;
    ASSERT_TRUE(write_model_file("", test::dam_model(), ModelFileTarget::Own).ok);
    SiFlag = "N";
    SiFactorSel = "1";
    SI_CHANGE2();
  }
  void TearDown() override { reset_program_state(); }
  void expect_golden(const std::string& file, const std::string& rel) {
    const std::string want = golden("trial/dam/" + rel), got = read_bytes(file);
    EXPECT_TRUE(want == got) << rel << ": " << first_difference(want, got);
  }
  void expect_no_work_files() {
    for (const char* f : {"FSBAK.$$1", "FSBAK.$$2", "FSBAK.$$3", "FSBAK.$$D"}) EXPECT_FALSE(fs::exists(f)) << f;
    EXPECT_EQ(SiFlag, "N");
    EXPECT_EQ(ForceUnit, "tf");
  }
  test::TempDir dir_;
  RecordingPrinter printer_;
  ScopedPrinter installed_{printer_};
};

TEST_F(DamDriver, StoredSettingsRunToAllThreeOutputs) {
  write_dam_settings("DAMTEST.DAM", test::dam_settings(), true);
  // An older data sheet's second name sees the new one: the page file is written in place.
  test::write_bytes("DAMTEST.FP3", "older\r\n");
  fs::create_hard_link("DAMTEST.FP3", "SHEET.LNK");
  // Chooser, settings form, condition table, hard-copy question, all three outputs "する".
  HeadlessWindow hw({"RET", "ESC", "ESC", "N", "RIGHT", "DOWN", "RIGHT", "DOWN", "RIGHT", "ESC"});
  FS_DCALC("");
  EXPECT_EQ(hw.backend().script_left(), 0u);
  expect_golden("DAMTEST.DAM", "DAMTEST.DAM");
  expect_golden("DAMTEST.DPR", "DAMTEST.DPR");
  expect_golden("GRAPH.$$$", "GRAPH.txt");
  EXPECT_FALSE(fs::exists("DAMTEST.FP3"));
  expect_golden("SHEET.LNK", "DAMTEST.FP3");
  EXPECT_FALSE(printer_.log.empty());
  for (const char* p : {"GRND01.GR", "WATER.GR", "SLIP_1.GR"}) EXPECT_TRUE(fs::exists(p)) << p;
  expect_no_work_files();
}

TEST_F(DamDriver, FirstRunWritesTheEnteredSettingsAndDeclinedReportIsDeleted) {
  // The count typed, one condition typed in the table (comment, HWL, LWL, μ), and the
  // output form left with every choice "しない".
  HeadlessWindow hw({"RET", "DOWN", "DOWN", "DOWN", "DOWN", "1", "ESC", "常時", "RET", "12", "RET", "8", "RET", ".4",
                     "ESC", "N", "ESC"});
  FS_DCALC("");
  EXPECT_EQ(hw.backend().script_left(), 0u);
  const DamSettings s = read_dam_settings("DAMTEST.DAM");
  EXPECT_EQ(s.slip_case, 1);
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.method, "F");
  EXPECT_EQ(s.conditions[1].comment, "常時");
  EXPECT_EQ(s.conditions[1].hwl, 12);
  EXPECT_EQ(s.conditions[1].lwl, 8);
  EXPECT_EQ(s.conditions[1].mu, 0.4f);
  EXPECT_FALSE(fs::exists("DAMTEST.DPR"));
  EXPECT_FALSE(fs::exists("GRAPH.$$$"));
  expect_no_work_files();
}

TEST_F(DamDriver, DiscardedOutputFormKeepsTheReport) {
  write_dam_settings("DAMTEST.DAM", test::dam_settings(), true);
  HeadlessWindow hw({"RET", "ESC", "ESC", "N", "RIGHT", "F2", "Y", "RET"});
  FS_DCALC("");
  EXPECT_EQ(hw.backend().script_left(), 0u);
  expect_golden("DAMTEST.DPR", "DAMTEST.DPR");
  EXPECT_TRUE(printer_.log.empty());
  expect_no_work_files();
}

TEST_F(DamDriver, LeavingTheFormsWritesNothing) {
  write_dam_settings("DAMTEST.DAM", test::dam_settings(), true);
  const std::string before = read_bytes("DAMTEST.DAM");
  // F1 in the table goes back to the settings form; F1 there leaves the mode.
  HeadlessWindow hw({"RET", "DOWN", "DOWN", "DOWN", "DOWN", "BS", "1", "ESC", "F1", "F1"});
  FS_DCALC("");
  EXPECT_EQ(hw.backend().script_left(), 0u);
  EXPECT_EQ(read_bytes("DAMTEST.DAM"), before);
  EXPECT_FALSE(fs::exists("DAMTEST.DPR"));
  expect_no_work_files();
}

TEST_F(DamDriver, CorruptSettingsFileIsToldAndTheUnitsRestored) {
  test::write_bytes("DAMTEST.DAM", "1\r\n99\r\n\"F\"\r\n");
  HeadlessWindow hw({"RET", "x"});
  FS_DCALC("");
  EXPECT_EQ(hw.backend().script_left(), 0u);
  expect_no_work_files();
}

TEST_F(DamDriver, AReportThatCannotBeWrittenIsToldAndTheModeEnds) {
  write_dam_settings("DAMTEST.DAM", test::dam_settings(), true);
  fs::create_directory("DAMTEST.DPR");  // in the way of the report
  HeadlessWindow hw({"RET", "ESC", "ESC", "N", "x"});
  EXPECT_NO_THROW(FS_DCALC(""));
  std::string screen;
  for (int r = 0; r < hw.window().rows(); ++r) screen += hw.window().row_text(r);
  EXPECT_NE(screen.find("結果を出力できません"), std::string::npos) << screen;
  EXPECT_EQ(hw.backend().script_left(), 0u);
  expect_no_work_files();
}

TEST_F(DamDriver, EmptyFolderSaysSo) {
  fs::remove("DAMTEST.SF");
  HeadlessWindow hw({"x", "x"});
  FS_DCALC("");
  EXPECT_EQ(hw.backend().script_left(), 0u);
  EXPECT_EQ(SiFlag, "N");
  // The mode's words stand on rows of their own under the chooser's notice.
  const Window& w = hw.window();
  EXPECT_EQ(w.row_text(8, 10, 34), "新規作成してください。[Hit Anykey]");
  EXPECT_EQ(w.row_text(8, 44, 40), std::string(40, ' '));
  EXPECT_EQ(w.row_text(9, 0, 22), "ファイルがありません  ");
  EXPECT_EQ(w.row_text(10, 0, 18), "< Hit Anykey!! >  ");
}

}  // namespace
}  // namespace kov
