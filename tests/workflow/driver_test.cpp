// The model menu: bringing a model in, the unit question, abandoned pages and the program's
// units after an action.
#include <filesystem>
#include <regex>

#include "platform/clock.h"
#include "platform/files.h"
#include "road_fixture.h"
#include "workflow/input_pages.h"
#include "workflow/model_driver.h"
#include "workflow_test.h"

namespace kov::test {
namespace {

namespace fs = std::filesystem;

class Driver : public WorkflowTest {
 protected:
  void SetUp() override {
    WorkflowTest::SetUp();
    fs::create_directories("W");
  }
  // The road's model file with another unit information.
  void model_with_units(const std::string& name, const std::string& units) {
    std::string model = golden("workflow/road_SLOPE1.SF");
    model = std::regex_replace(model, std::regex("Y/1/ 1/ 0/ 0"), units);
    write_bytes(fs::path("W") / name, model);
  }
};

TEST_F(Driver, WithoutABackupFileTheMenuSaysSo) {
  std::string screen;
  EXPECT_FALSE(run_script({"1"}, [] { FS_INPUT1("W\\"); }, screen));
  EXPECT_TRUE(shows(screen, " バックアップファイルがありません！<Hit Any Key>"));
  EXPECT_TRUE(run_script({"1", "RET", "5"}, [] { FS_INPUT1("W\\"); }, screen));
}

TEST_F(Driver, AModelFileThatCannotBeReadIsToldAndTheMenuComesBack) {
  write_bytes("W/BAD.SF", crlf({"comment", "\"BAD\"", "\"24/05/06\",\"07:08:09\",\"\"", "x"}));
  std::string screen;
  EXPECT_FALSE(run_script({"2", "RET"}, [] { FS_INPUT1("W\\"); }, screen));
  EXPECT_TRUE(shows(screen, "BAD.SF が読めません")) << cp932_to_utf8_lossy(screen);
  EXPECT_TRUE(run_script({"2", "RET", "RET", "5"}, [] { FS_INPUT1("W\\"); }, screen));
  EXPECT_EQ(read_bytes("W/BAD.SF").substr(0, 7), "comment");
}

TEST_F(Driver, ABackupNamingAPathIsRefused) {
  std::string model = golden("workflow/road_SLOPE1.SF");
  write_bytes("W/BACKUP.FDT", std::regex_replace(model, std::regex("\"SLOPE1\""), "\"..\\\\X\""));
  std::string screen;
  EXPECT_FALSE(run_script({"1"}, [] { FS_INPUT1("W\\"); }, screen));
  EXPECT_TRUE(shows(screen, "モデル名が正しくありません")) << cp932_to_utf8_lossy(screen);
}

TEST_F(Driver, UnitsOfAnotherSystemAskWhetherToGoOn) {
  const struct {
    const char* units;
    const char* question;
  } rows[] = {{"N/1/ 1/ 0/ 0", "単位系が異なりますが、続けますか？"},
              {"Y/2/ 1/ 0/ 0", "ＳＩ単位系ですが変換率が異なります。続けますか？"}};
  for (const auto& r : rows) {
    model_with_units("U.SF", r.units);
    const std::string before = read_bytes("W/U.SF");
    std::string screen;
    EXPECT_FALSE(run_script({"2", "RET"}, [] { FS_INPUT1("W\\"); }, screen));
    EXPECT_TRUE(shows(screen, r.question)) << r.units;
    EXPECT_TRUE(shows(screen, " < Yes / No > "));
    // No: back to the menu; nothing is written.
    EXPECT_TRUE(run_script({"2", "RET", "x", "n", "5"}, [] { FS_INPUT1("W\\"); }, screen));
    EXPECT_EQ(read_bytes("W/U.SF"), before);
    EXPECT_FALSE(fs::exists("W/BACKUP.FDT"));
  }
}

TEST_F(Driver, AbandonedPagesWriteNothingAndTheProgramsUnitsComeBack) {
  write_bytes("W/OLD.GR", "x");
  // A new model: name, the unit field set to tf (field 21, one UP from field 1), on to the
  // strength page, then discarded.
  std::string screen;
  ASSERT_TRUE(run_script({"3", "NEW", "UP", "RIGHT", "RIGHT", "RIGHT", "ESC", "F2", "Y", "5"},
                         [] { FS_INPUT1("W\\"); }, screen));
  EXPECT_EQ(SiFlag, "Y");
  EXPECT_EQ(UnitSystemLabel, " SI単位系");
  EXPECT_FLOAT_EQ(GravityFactor, 9.8f);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator("W")) left.push_back(e.path().filename());
  EXPECT_TRUE(left.empty());  // no model, no backup, and the menu cleared the preview files
}

// After the discard question the model menu stands on a cleared screen, as when it opens.
TEST_F(Driver, AbandonedPagesLeaveTheMenuAlone) {
  write_bytes("W/SLOPE1.SF", golden("workflow/road_SLOPE1.SF"));
  std::string menu;
  ASSERT_FALSE(run_script({}, [] { FS_INPUT1("W\\"); }, menu));
  for (const std::vector<std::string>& keys :
       {std::vector<std::string>{"2", "RET", "F2", "Y"}, {"3", "F2", "Y"}, {"2", "RET", "ESC", "F2", "Y"}}) {
    std::string screen;
    ASSERT_FALSE(run_script(keys, [] { FS_INPUT1("W\\"); }, screen));
    EXPECT_EQ(screen, menu) << cp932_to_utf8_lossy(screen);
  }
}

TEST_F(Driver, TheMenuCycleKeepsWhatTheVisitCarriesOver) {
  SlopeModel m;
  m.name = "A";
  m.comment = "c";
  m.cases = 3;
  m.layers = 4;
  m.hwl = "5";
  m.xmax = 100;
  m.seismic_coef = ".1";
  m.fill_switch = m.cut_switch = 1;
  m.pore_model = 2;
  m.slice_interval = "5";
  m.formula = "M";
  m.residual_cond1 = 2;
  m.residual_cond2 = " 1";
  m.calc_range = " 2";
  m.fill.gradient = 1.5f;
  m.cut.steps = 2;
  m.slip[2].uplift_switch = 2;
  m.slip[2].uplift_x = 12;
  m.slip[2].pfs = 1.2f;
  m.slip[2].segments.resize(3);
  m.stratum[1].gamma_t = 18;
  m.stratum[1].sets[2].reserved[3] = 7;
  m.water.push(1, 2);
  reset_model_for_menu(m);
  SlopeModel kept;
  kept.cases = 1, kept.layers = 1, kept.fill_switch = kept.cut_switch = 2, kept.slice_interval = "2";
  kept.formula = "M", kept.residual_cond1 = 2, kept.residual_cond2 = " 1", kept.calc_range = " 2";
  kept.fill.gradient = 1.5f, kept.cut.steps = 2;
  kept.slip[2].uplift_switch = 2, kept.slip[2].uplift_x = 12;
  kept.stratum[1].sets[2].reserved[3] = 7;
  EXPECT_TRUE(m == kept);
}

TEST_F(Driver, TheUpliftHandOverIsReadOnceAndDeleted) {
  UpliftSettings u;
  u.start = 2, u.x = 12.5f, u.strength = 3;
  write_uplift_handover("W\\", u);
  EXPECT_EQ(read_bytes("W/TEMP.XXX"), crlf({"2", "2", "12.5", "3"}));
  UpliftSettings back;
  back.uplift = 0;
  ASSERT_TRUE(take_uplift_handover("W\\", back));
  EXPECT_EQ(back.uplift, 2);
  EXPECT_EQ(back.start, 2);
  EXPECT_FLOAT_EQ(back.x, 12.5f);
  EXPECT_EQ(back.strength, 3);
  EXPECT_FALSE(fs::exists("W/TEMP.XXX"));
  EXPECT_FALSE(take_uplift_handover("W\\", back));
}

// A new model typed as on the road (from the model menu) whose save meets a full disk.
class FailedSave : public Driver {
 protected:
  void SetUp() override {
    Driver::SetUp();
    set_fixed_clock(DateTime{2024, 5, 6, 7, 8, 9});
    write_bytes("W/SLOPE1.SF", "old model\r\n");
    write_bytes("W/BACKUP.FDT", "old backup\r\n");
  }
  void TearDown() override {
    simulate_full_disk(0);
    set_fixed_clock(std::nullopt);
    Driver::TearDown();
  }
  // The road's keys from the model menu on, then `more`.
  static std::vector<std::string> typed_model(std::vector<std::string> more) {
    std::vector<std::string> keys(road_keys().begin() + 2, road_keys().end());
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
  }
  bool visit(const std::vector<std::string>& keys) { return run_script(keys, [] { FS_INPUT1("W\\"); }, screen); }
  std::string screen;
};

TEST_F(FailedSave, SaysWhyKeepsTheOldFilesAndTriesAgain) {
  simulate_full_disk(1, "SLOPE1.SF");
  EXPECT_FALSE(visit(typed_model({})));
  EXPECT_TRUE(shows(screen, " モデルファイル SLOPE1.SF を書き込めません（エラー 67）。")) << cp932_to_utf8_lossy(screen);
  EXPECT_TRUE(shows(screen, " ディスクの空き容量が足りません。"));
  EXPECT_TRUE(shows(screen, "(1) もう一度保存する"));
  EXPECT_EQ(read_bytes("W/SLOPE1.SF"), "old model\r\n");
  EXPECT_EQ(read_bytes("W/BACKUP.FDT"), "old backup\r\n");

  // Space freed: (1) saves the model typed and goes on to the calculation.
  simulate_full_disk(1, "SLOPE1.SF");
  ASSERT_TRUE(visit(typed_model({"x", "1", "N", "5"}))) << cp932_to_utf8_lossy(screen);
  EXPECT_EQ(read_bytes("W/SLOPE1.SF"), golden("workflow/road_SLOPE1.SF"));
  EXPECT_EQ(read_bytes("W/BACKUP.FDT"), golden("workflow/road_SLOPE1.SF"));
  EXPECT_TRUE(fs::exists("W/FSBAK.$$1"));
}

TEST_F(FailedSave, GoesBackToThePagesOrDropsTheModelOnlyWhenConfirmed) {
  simulate_full_disk(1000, "SLOPE1.SF");
  // (2): the pages again, with the model typed.
  EXPECT_FALSE(visit(typed_model({"2"})));
  EXPECT_TRUE(shows(screen, "<1> KOV-Fs / SLOPE1 /")) << cp932_to_utf8_lossy(screen);
  EXPECT_TRUE(shows(screen, "均質斜面テスト"));

  // Through the pages to the save again; (3) asks first, No comes back to the choice, Yes
  // drops the model and the menu comes back.
  const std::vector<std::string> pages = {"ESC", "ESC", "ESC", "ESC", "ESC", "ESC", "ESC"};
  std::vector<std::string> more = {"2"};
  more.insert(more.end(), pages.begin(), pages.end());
  more.insert(more.end(), {"3", "N"});
  EXPECT_FALSE(visit(typed_model(more)));
  EXPECT_TRUE(shows(screen, "(3) 保存しないでメニューに戻る")) << cp932_to_utf8_lossy(screen);
  more.insert(more.end(), {"3", "Y", "5"});
  EXPECT_TRUE(visit(typed_model(more))) << cp932_to_utf8_lossy(screen);
  EXPECT_EQ(read_bytes("W/SLOPE1.SF"), "old model\r\n");
  EXPECT_EQ(read_bytes("W/BACKUP.FDT"), "old backup\r\n");
  EXPECT_FALSE(fs::exists("W/FSBAK.$$1"));
}

TEST_F(FailedSave, DroppingTheModelLeavesTheMenuAlone) {
  EXPECT_FALSE(visit({}));
  const std::string menu = screen;
  simulate_full_disk(1000, "SLOPE1.SF");
  EXPECT_FALSE(visit(typed_model({"3", "Y"})));
  EXPECT_EQ(screen, menu) << cp932_to_utf8_lossy(screen);
}

}  // namespace
}  // namespace kov::test
