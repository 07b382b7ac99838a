// The unit system: SI.OP, the derived unit globals and the unit form.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/units.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/program_state.h"
#include "support/test_support.h"

using namespace kov;
using namespace kov::test;

namespace {

// The file's host path (the program's names are cp932; the disk's are UTF-8).
std::filesystem::path si_op() { return host_path("設計基準\\SI.OP"); }

// Each test runs inside its own temporary folder (the TempDir member), and the program state is
// reset both before and after, so globals such as SiFlag, GravityFactor and DataFolder set by one
// test cannot leak into the next.
class Units : public ::testing::Test {
 protected:
  void SetUp() override { reset_program_state(); }
  void TearDown() override { reset_program_state(); }
  // Creates the 設計基準 folder only when it is absent, then puts the named golden file's bytes at
  // SI.OP, so the next SI_CHANGE reads a known file instead of writing the first-start one.
  void put_si_op(const std::string& golden_name) {
    if (!folder_exists("設計基準")) make_folder("設計基準");
    write_bytes(si_op(), golden("engine/" + golden_name));
  }
  TempDir dir;
};

}  // namespace

// With no SI.OP present, SI_CHANGE writes the first-start file and falls back to tonne-force
// settings, with DataFolder ending at the design-standard folder under the current folder.
TEST_F(Units, FirstStartWritesTonneForce) {
  HeadlessWindow hw;
  SI_CHANGE();
  EXPECT_EQ(read_bytes(si_op()), golden("engine/SI_first_start.OP"));
  EXPECT_EQ(SiFlag, "N");
  EXPECT_EQ(SiFactorSel, "1");
  EXPECT_EQ(GravityFactor, 1);
  EXPECT_EQ(ForceUnit, "tf");
  EXPECT_EQ(UnitSystemLabel, " tf単位系");
  EXPECT_EQ(PileStandardFile, "Dokou_1");
  EXPECT_EQ(BearingStandardFile, "Dokou_1");
  EXPECT_EQ(DataFolder, current_folder() + "\\設計基準\\");
}

// SI_CHANGE2 derives the three globals from SiFlag and SiFactorSel alone. The cases show that "Y"
// or "y" selects kN, and that a selector with or without a leading space picks 9.80665 for 2 and
// 10 for 3, while 1, 7 or empty give 9.8. Any other flag, including empty or "n", gives tf with
// factor 1 whatever the selector.
TEST_F(Units, DerivedGlobals) {
  struct Case {
    const char* flag;
    const char* selector;
    float gravity;
    const char* force;
    const char* label;
  };
  const Case cases[] = {
      {"Y", "1", 9.8f, "kN", " SI単位系"},       {"Y", " 2", 9.80665f, "kN", " SI単位系"},
      {"Y", " 3", 10, "kN", " SI単位系"},        {"y", "2", 9.80665f, "kN", " SI単位系"},
      {"Y", "7", 9.8f, "kN", " SI単位系"},       {"Y", "", 9.8f, "kN", " SI単位系"},
      {"N", "3", 1, "tf", " tf単位系"},          {"", "", 1, "tf", " tf単位系"},
      {"n", "2", 1, "tf", " tf単位系"},
  };
  for (const Case& k : cases) {
    SiFlag = k.flag;
    SiFactorSel = k.selector;
    SI_CHANGE2();
    EXPECT_EQ(GravityFactor, k.gravity) << k.flag << "/" << k.selector;
    EXPECT_EQ(ForceUnit, k.force) << k.flag << "/" << k.selector;
    EXPECT_EQ(UnitSystemLabel, k.label) << k.flag << "/" << k.selector;
  }
  // 9.80665 is held as the nearest single.
  SiFlag = "Y";
  SiFactorSel = "2";
  // Widening the float to double shows the stored value is the float nearest 9.80665, so
  // comparisons against the double literal 9.80665 would fail.
  SI_CHANGE2();
  EXPECT_EQ(static_cast<double>(GravityFactor), 9.806650161743164);
}

// The named file supplies the flag, the selector with its leading space kept, and five
// design-standard file names.
TEST_F(Units, LoadsTheFile) {
  put_si_op("SI_named.OP");
  SI_CHANGE();
  EXPECT_EQ(SiFlag, "Y");
  EXPECT_EQ(SiFactorSel, " 2");
  EXPECT_EQ(GravityFactor, 9.80665f);
  EXPECT_EQ(PileStandardFile, "KUI_A");
  EXPECT_EQ(AnchorStandardFile, "ANC_B");
  EXPECT_EQ(ConcreteStandardFile, "CON_C");
  EXPECT_EQ(RebarStandardFile, "TEK_D");
  EXPECT_EQ(BearingStandardFile, "SIJ_E");

  write_bytes(si_op(), crlf({"y", "3"}));  // lower-case flag; no line 3
  // A file with only two lines still loads the unit choice, and the missing third line sends the
  // pile standard back to Dokou_1.
  SI_CHANGE();
  EXPECT_EQ(UnitSystemLabel, " SI単位系");
  EXPECT_EQ(GravityFactor, 10);
  EXPECT_EQ(PileStandardFile, "Dokou_1");

  write_bytes(si_op(), "");  // an empty file: tonne-force
  SI_CHANGE();
  EXPECT_EQ(ForceUnit, "tf");
}

TEST_F(Units, FormStoresEachChoice) {
  struct Case {
    const char* what;
    const char* start_flag;
    const char* start_selector;
    std::vector<std::string> keys;
    const char* golden_file;
    float gravity;
  };
  // Field 1 starts at tf (1) or SI (2), field 2 at the selector; RIGHT moves on by one.
  const Case cases[] = {
      {"tf, 9.8", "N", "1", {"ESC"}, "SI_tf.OP", 1},
      {"SI, 9.8", "N", "1", {"RIGHT", "ESC"}, "SI_98.OP", 9.8f},
      {"SI, 9.80665", "N", "1", {"RIGHT", "RET", "RIGHT", "ESC"}, "SI_980665.OP", 9.80665f},
      {"SI, 10", "Y", "1", {"DOWN", "LEFT", "ESC"}, "SI_10.OP", 10},
      {"tf, 10: the selector is kept", "Y", " 3", {"LEFT", "ESC"}, "SI_tf_10.OP", 1},
      {"back to SI presets 10", "N", " 3", {"RIGHT", "ESC"}, "SI_10.OP", 10},
      {"function keys do not leave", "N", "1", {"F1", "F2", "F3", "F12", "RIGHT", "ESC"}, "SI_98.OP", 9.8f},
      {"an unknown selector shows 9.80", "Y", "9", {"ESC"}, "SI_98.OP", 9.8f},
  };
  for (const Case& k : cases) {
    // Rewriting and reloading SI.OP on every pass keeps the previous case's saved choice from
    // becoming this case's starting file.
    put_si_op("SI_first_start.OP");
    SI_CHANGE();
    HeadlessWindow hw(k.keys);
    DataFolder = "DATA\\";
    SiFlag = k.start_flag;
    SiFactorSel = k.start_selector;
    std::string state;
    SIDIM_INP(SiFlag, SiFactorSel, state);
    EXPECT_EQ(state, "ESC") << k.what;
    EXPECT_EQ(read_bytes(si_op()), golden(std::string("engine/") + k.golden_file)) << k.what;
    EXPECT_EQ(GravityFactor, k.gravity) << k.what;
    EXPECT_EQ(DataFolder, "DATA\\") << k.what;  // restored after the form
  }
}

// Leaving the form at once rewrites SI.OP byte for byte, so the five standard names read from the
// file survive a save.
TEST_F(Units, FormKeepsTheDesignStandardNames) {
  put_si_op("SI_named.OP");
  SI_CHANGE();
  HeadlessWindow hw({"ESC"});
  std::string state;
  SIDIM_INP(SiFlag, SiFactorSel, state);
  EXPECT_EQ(read_bytes(si_op()), golden("engine/SI_named.OP"));
  EXPECT_EQ(DataFolder, current_folder() + "\\設計基準\\");  // as it was: the design-standard folder
}

TEST_F(Units, WriterTellsAFailedWriteAndKeepsTheOldFile) {
  put_si_op("SI_named.OP");
  SI_CHANGE();
  DataFolder = design_standard_folder() + "SI.OP\\";  // a file where the folder should be
  // DataFolder now names a path under the SI.OP file itself, so the write cannot succeed. A
  // nonzero return reports the failure, and the old file must stay untouched.
  EXPECT_NE(write_si_op("N", "1"), 0);
  EXPECT_EQ(read_bytes(si_op()), golden("engine/SI_named.OP"));
  DataFolder = design_standard_folder();
  // These are the values SI_named.OP already holds, so a successful write reproduces that file
  // exactly.
  EXPECT_EQ(write_si_op("Y", " 2"), 0);
  EXPECT_EQ(read_bytes(si_op()), golden("engine/SI_named.OP"));
}
