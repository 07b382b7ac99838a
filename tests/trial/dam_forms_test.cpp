// The settings form and the condition table of the dam water level: defaults, results,
// the checks that send the form back, discarding, and the table's cells.
#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "platform/headless/headless.h"
#include "platform/program_state.h"
#include "support/test_support.h"
#include "trial/dam_driver.h"
#include "trial/dam_fixture.h"
#include "trial/dam_forms.h"

namespace kov {
namespace {

bool shows(HeadlessWindow& hw, const std::string& text) {
  return hw.grid_utf8_text().find(cp932_to_utf8_lossy(text)) != std::string::npos;
}

class DamForms : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    CoverArea = 1;
  }
  void TearDown() override { reset_program_state(); }
  KeyName settings_form(HeadlessWindow& hw, DamSettings& s) {
    (void)hw;
    KeyName key;
    FS_DAM_IN1("", PreviewFiles(kPreviewFileSlots), ctx_, s, key);
    return key;
  }
  test::TempDir dir_;
  DamFormContext ctx_{"DAMTEST", 2, {0, 60, 0, 30}, 3};
};

const std::vector<std::string> kToCount = {"DOWN", "DOWN", "DOWN", "DOWN"};

std::vector<std::string> keys(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(DamForms, FirstRunOffersTheDefaultsAndTakesTheFields) {
  DamSettings s = default_dam_settings(test::dam_model());
  // Fill dam, slip surface, the count typed into its empty field.
  HeadlessWindow hw(keys({{"RIGHT", "DOWN", "RIGHT"}, {"DOWN", "DOWN", "DOWN"}, {"3", "ESC"}}));
  EXPECT_EQ(settings_form(hw, s), "ESC");
  EXPECT_EQ(s.method, "D");
  EXPECT_EQ(s.residual_ref, 1);
  EXPECT_EQ(s.layer, 0);
  EXPECT_EQ(s.slip_case, 1);  // offered for a case number out of range
  EXPECT_EQ(s.count, 3);
  EXPECT_TRUE(shows(hw, " 基礎ファイルではすべり面ケースが( 3)ｹｰｽ あります。") ||
              shows(hw, "ダム試行計算に用いる湛水の条件数を入れて下さい"));
}

TEST_F(DamForms, CountsAndCasesOutOfRangeSendTheFormBack) {
  struct Case {
    std::vector<std::string> bad;  // keys that leave a value out of range, then ESC
    int count, slip_case;
  };
  // Seventeen conditions, zero conditions, case 4 of 3, and F1 with case 0: each is shown
  // again, then mended to 2 conditions of case 2.
  const std::vector<Case> cases = {
      {keys({kToCount, {"BS", "17", "ESC"}}), 2, 1},
      {keys({kToCount, {"BS", "0", "ESC"}}), 2, 1},
      {keys({{"DOWN", "DOWN", "DOWN", "BS", "4", "ESC"}}), 2, 1},
      {keys({{"DOWN", "DOWN", "DOWN", "BS", "0", "F1"}}), 2, 1},
  };
  for (const Case& c : cases) {
    DamSettings s = test::dam_settings();
    s.count = 5;
    // The form comes back on its first field.
    HeadlessWindow hw(keys({c.bad, {"DOWN", "DOWN", "DOWN", "BS", "BS", "BS", "2", "DOWN", "BS", "BS", "BS", "2", "ESC"}}));
    EXPECT_EQ(settings_form(hw, s), "ESC");
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.slip_case, 2);
    EXPECT_EQ(hw.backend().script_left(), 0u);
  }
}

TEST_F(DamForms, LayerAboveTheStrataIsToldAndTopLayerAccepted) {
  DamSettings s = test::dam_settings();
  HeadlessWindow hw({"DOWN", "DOWN", "BS", "3", "ESC", "x", "DOWN", "DOWN", "BS", "2", "ESC"});
  EXPECT_EQ(settings_form(hw, s), "ESC");
  EXPECT_EQ(s.layer, 2);
  EXPECT_EQ(hw.backend().script_left(), 0u);
}

TEST_F(DamForms, LayerMessage) {
  DamSettings s = test::dam_settings();
  HeadlessWindow hw({"DOWN", "DOWN", "BS", "3", "ESC"});
  EXPECT_THROW(settings_form(hw, s), std::exception);
  EXPECT_TRUE(shows(hw, " 残留条件設定(1)が正しく入力されていません"));
}

TEST_F(DamForms, DiscardLeavesTheSettingsAsTheyWere) {
  DamSettings s = test::dam_settings();
  HeadlessWindow hw(keys({kToCount, {"BS", "9", "F2", "n", "F2", "Y"}}));
  EXPECT_EQ(settings_form(hw, s), "F2");
  EXPECT_EQ(s.count, 3);
  EXPECT_TRUE(shows(hw, "破棄してもよいですか？＜Yes／No＞"));
}

class DamTable : public DamForms {
 protected:
  KeyName table(HeadlessWindow&, DamSettings& s) {
    KeyName key;
    FS_DAM_IN2("", "DAMTEST", s, key);
    return key;
  }
};

TEST_F(DamTable, NewRowsAreEmptyConditionsAndCellsComeBack) {
  DamSettings s = test::dam_settings();
  s.count = 4;
  // Row 1's HWL becomes 16; row 4 stays empty.
  HeadlessWindow hw({"RET", "BS", "BS", "BS", "BS", "BS", "BS", "16", "ESC"});
  EXPECT_EQ(table(hw, s), "ESC");
  EXPECT_EQ(s.conditions[1].hwl, 16);
  EXPECT_EQ(s.conditions[1].comment, "満水位");
  EXPECT_EQ(s.conditions[3].mu, 0.5f);
  EXPECT_EQ(s.conditions[4].comment, "");
  EXPECT_EQ(s.conditions[4].hwl, 0);
  EXPECT_EQ(s.conditions[4].lwl, 0);
  EXPECT_TRUE(shows(hw, "湛水条件入力 //DAMTEST// "));
}

TEST_F(DamTable, DiscardAskedByLineAndQuoteRefused) {
  DamSettings s = test::dam_settings();
  // A quote (the comments go into quoted records) is refused with a beep; then the table is
  // discarded ("n" keeps it).
  HeadlessWindow hw({"\"\"", "F2", "n", "RET", "F2", "y", "RET"});
  EXPECT_EQ(table(hw, s), "F2");
  EXPECT_EQ(hw.backend().beeps, 1);
  EXPECT_EQ(s.conditions[1].comment, "満水位");
  EXPECT_TRUE(shows(hw, "   本当に破棄してもよいですか？ [ Y / N ] ==>y"));
}

}  // namespace
}  // namespace kov
