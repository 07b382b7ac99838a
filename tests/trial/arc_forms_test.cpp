// The trial arc input form and the output options form, driven by scripted keys.
#include <gtest/gtest.h>

#include "arc_fixture.h"
#include "trial/arc_input_form.h"
#include "trial/output_options.h"

namespace kov::test {
namespace {

const DataWindow kWindow{0, 120, 0, 60};

// Starting from default-built settings and mode "F", one ESC leaves the form and hands back a
// filled-in set: mode "Cxx1" and the values listed below.
TEST_F(ArcTest, FirstRunOffersTheDefaults) {
  hw.backend().add_script({"ESC"});
  TrialArcSettings s;
  TrialModeCode mode = "F";
  KeyName key;
  FS_ENK_IN("\\data\\site\\", PreviewFiles(31), "HOMO", mode, kWindow, s, key);
  EXPECT_EQ(key, "ESC");
  EXPECT_EQ(mode, "Cxx1");
  EXPECT_EQ(s.cx_min, 10);
  EXPECT_EQ(s.cx_max, 30);
  EXPECT_EQ(s.cy_min, 20);
  EXPECT_EQ(s.cy_max, 40);
  EXPECT_EQ(s.xd, 5);
  EXPECT_EQ(s.yd, 5);
  EXPECT_EQ(s.el, 10);
  EXPECT_EQ(s.d, 1);
  EXPECT_FLOAT_EQ(s.pfs, 1.2f);
  EXPECT_EQ(s.strength, 1);
}

// A valid code comes back as given. "CPx" has its missing last character filled with 1. "D" is
// replaced whole by "Cxx1".
TEST_F(ArcTest, ModeCodeGivesTheFirstTwoFields) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"CDx2", "CDx2"}, {"CPD1", "CPD1"}, {"CPx", "CPx1"}, {"D", "Cxx1"}, {"Cxx2", "Cxx2"}};
  for (const Case& c : cases) {
    hw.backend().add_script({"ESC"});
    TrialArcSettings s = homogeneous_settings();
    TrialModeCode mode = c.in;
    KeyName key;
    FS_ENK_IN("", PreviewFiles(31), "HOMO", mode, kWindow, s, key);
    EXPECT_EQ(mode, c.out) << c.in;
  }
}

TEST_F(ArcTest, DiscardKeepsTheValuesPassedIn) {
  // The first F2 answered N does not close the form. All four keys are read only if the second F2
  // and its Y are reached, which the check on script_left confirms.
  hw.backend().add_script({"F2", "N", "F2", "Y"});
  TrialArcSettings s;
  TrialModeCode mode = "F";
  KeyName key;
  FS_ENK_IN("", PreviewFiles(31), "HOMO", mode, kWindow, s, key);
  EXPECT_EQ(key, "F2");
  EXPECT_EQ(mode, "F");
  // cx_max stays at 0, the default-built value, rather than taking the first run's default of 30.
  EXPECT_EQ(s.cx_max, 0);
  EXPECT_EQ(hw.backend().script_left(), 0u);
}

// F3 takes the values over and draws them; a discard after it still returns what was passed in.
TEST_F(ArcTest, DiscardAfterRedrawKeepsTheValuesPassedIn) {
  hw.backend().add_script({"F3", "F2", "Y"});
  TrialArcSettings s;
  TrialModeCode mode = "F";
  KeyName key;
  FS_ENK_IN("", PreviewFiles(31), "HOMO", mode, kWindow, s, key);
  EXPECT_EQ(key, "F2");
  EXPECT_EQ(mode, "F");
  EXPECT_EQ(s.cx_max, 0);
  // d is checked too, since the defaults would otherwise have set it to 1.
  EXPECT_EQ(s.d, 0);
}

// No fixture or keys are involved. Each case changes one field of the homogeneous settings, or
// only the display number. A non-empty problem string means the input is refused.
TEST(ArcInputChecks, RefusesWhatTheSearchCannotUse) {
  const DataWindow w{0, 120, 0, 60};
  struct Case {
    const char* what;
    void (*change)(TrialArcSettings&);
    int display;
    bool refused, silent;
  } cases[] = {
      {"as given", [](TrialArcSettings&) {}, 1, false, true},
      {"Xmax = Xmin", [](TrialArcSettings& s) { s.cx_max = s.cx_min; }, 1, true, true},
      {"Ymax < Ymin", [](TrialArcSettings& s) { s.cy_max = s.cy_min - 1; }, 1, true, true},
      {"Xd 0", [](TrialArcSettings& s) { s.xd = 0; }, 1, true, true},
      {"Yd < 0", [](TrialArcSettings& s) { s.yd = -5; }, 1, true, true},
      {"EL at the window bottom", [](TrialArcSettings& s) { s.el = 0; }, 1, true, true},
      {"EL above the centres", [](TrialArcSettings& s) { s.el = 58; }, 1, false, true},
      {"slice width 0", [](TrialArcSettings& s) { s.d = 0; }, 1, true, true},
      {"PFs 0", [](TrialArcSettings& s) { s.pfs = 0; }, 1, true, true},
      {"strength 4", [](TrialArcSettings& s) { s.strength = 4; }, 1, true, true},
      {"strength 0", [](TrialArcSettings& s) { s.strength = 0; }, 1, true, true},
      {"display 3", [](TrialArcSettings&) {}, 3, true, true},
      {"display 2", [](TrialArcSettings&) {}, 2, false, true},
      // (55 - 2) / 0.1 = 530 radii a centre: too many, said so.
      {"fine slices", [](TrialArcSettings& s) { s.d = 0.1f; }, 1, true, false},
      {"482 radii", [](TrialArcSettings& s) { s.d = 0.11f; }, 1, false, true},
  };
  for (const Case& c : cases) {
    // Each case starts from fresh settings, so one case's change never carries into the next.
    TrialArcSettings s = homogeneous_settings();
    c.change(s);
    bool silent = false;
    const std::string problem = trial_arc_input_problem(s, c.display, w, silent);
    EXPECT_EQ(!problem.empty(), c.refused) << c.what;
    // silent is compared only for refused cases. "fine slices" is the one refusal that must not be
    // silent.
    if (c.refused) {
      EXPECT_EQ(silent, c.silent) << c.what;
    }
  }
}

// A slice width of 0.01 gives far more radii per centre than the 530 that are already refused.
// After the message, the form goes on reading keys past the single ESC until the script runs out.
TEST_F(ArcTest, TooManyRadiiAreRefusedWithAMessage) {
  hw.backend().add_script({"ESC"});
  TrialArcSettings s = homogeneous_settings();
  s.d = 0.01f;
  TrialModeCode mode = "Cxx1";
  KeyName key;
  EXPECT_THROW(FS_ENK_IN("", PreviewFiles(31), "HOMO", mode, kWindow, s, key), ScriptExhausted);
  EXPECT_NE(hw.window().row_text(1).find("半径の数"), std::string::npos);
}

// In the second case, RIGHT sets the first row to 2, two DOWNs reach the third row, and RIGHT sets
// it to 2, giving 2, 1, 2. F2 confirmed with Y sets all three choices to 0.
TEST_F(ArcTest, OutputOptionsTakeTheChoices) {
  struct Case {
    std::vector<std::string> keys;
    int data, image, file;
  } cases[] = {
      {{"ESC"}, 1, 1, 1},
      {{"RIGHT", "DOWN", "DOWN", "RIGHT", "ESC"}, 2, 1, 2},
      {{"DOWN", "RIGHT", "F12"}, 1, 2, 1},
      {{"RIGHT", "F1"}, 2, 1, 1},
      {{"RIGHT", "F2", "n", "RET", "ESC"}, 2, 1, 1},
      {{"RIGHT", "F2", "Y", "RET"}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    hw.backend().add_script(c.keys);
    OutputChoices o;
    FS_DE_IN2("", "ARC1", "試行円弧滑り面法", "EPR", o);
    EXPECT_EQ(o.data_print, c.data) << c.keys.size();
    EXPECT_EQ(o.image_print, c.image) << c.keys.size();
    EXPECT_EQ(o.file_out, c.file) << c.keys.size();
    // The scripts are appended to one backend across cases. Requiring every key to be read keeps a
    // leftover key from starting the next case.
    EXPECT_EQ(hw.backend().script_left(), 0u);
  }
}

}  // namespace
}  // namespace kov::test
