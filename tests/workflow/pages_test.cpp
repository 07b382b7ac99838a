// The basic data, strength and slip case pages: what they store and what they refuse.
#include "workflow/pages.h"
#include "workflow_test.h"

namespace kov::test {
namespace {

class Pages : public WorkflowTest {};

// The basic data page of a model named M, with keys typed from field 1.
bool basic(SlopeModel& m, std::vector<std::string> keys, std::string& screen) {
  KeyName key;
  return run_script(keys, [&] { FS_KISO_1("W\\", m, key); }, screen);
}

TEST_F(Pages, BasicDataCorrectsCountsIntervalsAndWindowsSilently) {
  const struct {
    const char* cases;
    const char* interval;
    int want_cases;
    const char* want_interval;
  } rows[] = {{"0", "0", 1, "2"}, {"11", "-1", 1, "2"}, {"", "", 1, "2"}, {"10", "2.5", 10, "2.5"}};
  for (const auto& r : rows) {
    SlopeModel m;
    m.name = "M";
    m.slice_interval = "";
    std::string screen;
    // field 4 cases, field 5 interval; fields 12 and 13 the window in x.
    std::vector<std::string> keys = rets(3, {"HCLR", r.cases, "RET", "HCLR", r.interval});
    for (const char* k : {"RET", "RET", "RET", "RET", "RET", "RET", "RET", "50", "RET", "50", "ESC"}) keys.push_back(k);
    ASSERT_TRUE(basic(m, keys, screen)) << r.cases;
    EXPECT_EQ(m.cases, r.want_cases) << r.cases;
    EXPECT_EQ(m.slice_interval, r.want_interval) << r.interval;
    EXPECT_FLOAT_EQ(m.xmin, 50);
    EXPECT_FLOAT_EQ(m.xmax, 150);
    EXPECT_FLOAT_EQ(m.ymax, 100);  // both 0: the maximum is the minimum + 100
  }
}

TEST_F(Pages, BasicDataRefusesNamesAndResidualSettingsOutOfRange) {
  const struct {
    std::vector<std::string> keys;
    const char* message;
  } rows[] = {
      {{"HCLR", "ESC"}, " ファイル名を入力して下さい。<Hit Any Key!>"},
      {{"HCLR", "a/b", "ESC"}, "名前に"},
      {rets(9, {"2", "ESC"}), " 残留条件設定(1)が正しく入力されていません"},
      {rets(8, {"1.5", "ESC"}), " 残留率（μ）が所定の範囲（0～1）を超えています"},
  };
  for (const auto& r : rows) {
    SlopeModel m;
    m.name = "M";
    m.layers = 1;
    std::string screen;
    EXPECT_FALSE(basic(m, r.keys, screen)) << r.message;
    EXPECT_TRUE(shows(screen, r.message)) << cp932_to_utf8_lossy(screen);
  }
  // Residual condition (1) equal to the number of layers is accepted.
  SlopeModel m;
  m.name = "M";
  std::string screen;
  EXPECT_TRUE(basic(m, rets(5, {"RIGHT", "RET", "RET", "RET", "RET", "2", "ESC"}), screen));
  EXPECT_EQ(m.layers, 2);
  EXPECT_EQ(m.residual_cond1, 2);
}

TEST_F(Pages, BasicDataUnitFieldSwitchesTheProgramsUnits) {
  SlopeModel m;
  m.name = "M";
  std::string screen;
  ASSERT_TRUE(basic(m, {"UP", "RIGHT", "RIGHT", "RIGHT", "ESC"}, screen));
  EXPECT_EQ(SiFlag, "N");
  EXPECT_EQ(UnitSystemLabel, " tf単位系");
  EXPECT_EQ(ForceUnit, "tf");
  EXPECT_FLOAT_EQ(GravityFactor, 1);
  ASSERT_TRUE(basic(m, {"UP", "LEFT", "ESC"}, screen));  // from ④ back to ③ SI(10)
  EXPECT_EQ(SiFactorSel, "3");
  EXPECT_FLOAT_EQ(GravityFactor, 10);
  // F2 answered No keeps the form; the model is untouched until the page is left.
  SlopeModel before = m;
  EXPECT_FALSE(basic(m, {"HCLR", "OTHER", "F2", "N"}, screen));
  EXPECT_TRUE(m == before);
}

TEST_F(Pages, StrengthRowsNeedPositiveUnitWeights) {
  SlopeModel m;
  m.layers = 1;
  m.formula = "F";
  std::string screen;
  KeyName key;
  EXPECT_FALSE(run_script({"ESC"}, [&] { FS_KISO_2("W\\", m, key); }, screen));
  EXPECT_TRUE(shows(screen, " 単位体積重量（γｔ）が０以下です。再入力して下さい"));
  // γw is needed except by the fill-dam method, which needs γsat instead.
  EXPECT_FALSE(run_script({"18", "ESC"}, [&] { FS_KISO_2("W\\", m, key); }, screen));
  EXPECT_TRUE(shows(screen, " 水中重量（γw）が０以下です。再入力して下さい"));
  m.formula = "D";
  m.stratum[1] = {};
  EXPECT_TRUE(run_script({"18", "RET", "RET", "19", "ESC"}, [&] { FS_KISO_2("W\\", m, key); }, screen))
      << cp932_to_utf8_lossy(screen);
  EXPECT_FLOAT_EQ(m.stratum[1].gamma_t, 18);
  EXPECT_FLOAT_EQ(m.stratum[1].gamma_sat, 19);
  // With the fill on, the fill is the top row.
  m.fill_switch = 1;
  EXPECT_FALSE(run_script({"ESC"}, [&] { FS_KISO_2("W\\", m, key); }, screen));
}

TEST_F(Pages, DiscardIsAskedAlsoWhileAnEntryIsOverItsLimit) {
  SlopeModel m;
  m.layers = 1;
  m.formula = "F";
  m.stratum[1].gamma_t = 18;
  std::string screen;
  KeyName key;
  // γt " ###.##" takes values below 100: F2 still reaches its question, and "Y" discards.
  EXPECT_TRUE(run_script({"HCLR", "123.45", "F2", "Y"}, [&] { FS_KISO_2("W\\", m, key); }, screen));
  EXPECT_EQ(key, "F2");
  EXPECT_TRUE(shows(screen, "破棄してもよいですか？＜Yes／No＞")) << cp932_to_utf8_lossy(screen);
  EXPECT_FLOAT_EQ(m.stratum[1].gamma_t, 18);
}

TEST_F(Pages, SlipCaseRefusesCountsAndBackCalculationsOutOfRange) {
  const struct {
    std::vector<std::string> keys;
    const char* message;
  } rows[] = {
      {{"0", "ESC"}, "すべり面の形状数は１～２０です"},
      {{"21", "ESC"}, "すべり面の形状数は１～２０です"},
      {{"1", "RET", "RET", "LEFT", "ESC"}, "逆算時の安全率は「0」より大きくなくてはなりません"},
      {{"1", "RET", "RET", "LEFT", "RET", "1.2", "RET", "RET", "-1", "ESC"}, "逆算時のＣ＆φは「0」以上でなくてはなりません"},
  };
  for (const auto& r : rows) {
    SlopeModel m;
    m.cases = 1;
    std::vector<SlipSegment> spare;
    std::string screen;
    KeyName key;
    EXPECT_FALSE(run_script(r.keys, [&] { FS_KISO_7("W\\", m, 1, spare, key); }, screen)) << r.message;
    EXPECT_TRUE(shows(screen, r.message)) << cp932_to_utf8_lossy(screen);
  }
}

TEST_F(Pages, SegmentsBeyondALoweredCountComeBackWhenItIsRaised) {
  SlopeModel m;
  m.slip[1].segments.resize(3);
  m.slip[1].segments[2].shape = shape::RearArc;
  std::vector<SlipSegment> spare;
  std::string screen;
  KeyName key;
  ASSERT_TRUE(run_script({"HCLR", "2", "ESC"}, [&] { FS_KISO_7("W\\", m, 1, spare, key); }, screen));
  EXPECT_EQ(m.slip[1].segments.size(), 2u);
  ASSERT_TRUE(run_script({"HCLR", "3", "ESC"}, [&] { FS_KISO_7("W\\", m, 1, spare, key); }, screen));
  ASSERT_EQ(m.slip[1].segments.size(), 3u);
  EXPECT_EQ(m.slip[1].segments[2].shape, shape::RearArc);
}

TEST_F(Pages, SegmentShapesFollowTheirPlaceInTheSurface) {
  SlopeModel m;
  m.slip[1].segments.resize(12);
  UpliftSettings u;
  std::string screen;
  KeyName key;
  // Page 1: segment 1 (直 前円 ３円) to ３円, segment 10 (all four) to 後円.
  std::vector<std::string> keys = {"RIGHT", "RIGHT"};
  for (int i = 0; i < 18; ++i) keys.push_back("RET");
  keys.insert(keys.end(), {"RIGHT", "RIGHT", "ESC"});
  ASSERT_TRUE(run_script(keys, [&] { FS_KISO_8("W\\", m, 1, u, "", key); }, screen));
  EXPECT_EQ(m.slip[1].segments[0].shape, shape::ThreePoint);
  EXPECT_EQ(m.slip[1].segments[9].shape, shape::RearArc);
  EXPECT_EQ(m.slip[1].segments[1].shape, shape::Straight);
  // Page 2: segment 12, the last, offers 直 後円 ３円; its second option is 後円.
  ASSERT_TRUE(run_script({"RET", "RET", "RIGHT", "ESC"}, [&] { FS_KISO_82("W\\", m, 1, u, "", key); }, screen));
  EXPECT_EQ(m.slip[1].segments[11].shape, shape::RearArc);
  // With ten segments or fewer, page 2 shows nothing and keeps the key.
  m.slip[1].segments.resize(8);
  key = "ESC";
  ASSERT_TRUE(run_script({}, [&] { FS_KISO_82("W\\", m, 1, u, "", key); }, screen));
  EXPECT_EQ(key, "ESC");
}

}  // namespace
}  // namespace kov::test
