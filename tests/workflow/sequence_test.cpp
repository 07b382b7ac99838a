// The input page sequence: which page F1 leads back to, and the ground surface after fill.
#include <filesystem>

#include "workflow/input_pages.h"
#include "workflow_test.h"

namespace kov::test {
namespace {

class Sequence : public WorkflowTest {
 protected:
  void SetUp() override {
    WorkflowTest::SetUp();
    std::filesystem::create_directories("W");
  }
  bool run(const std::vector<std::string>& keys, std::string& screen) {
    return run_script(keys, [&] { outcome_ = run_input_pages("W\\", m_, s_); }, screen);
  }
  SlopeModel m_;
  PageSession s_;
  PageOutcome outcome_ = PageOutcome::Abandoned;
};

const std::vector<std::string> kStratum = {"RET", "HCLR", "10", "RET", "20", "RET", "10", "ESC"};

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST_F(Sequence, WithoutFillOrCutTheGroundwaterPageFollowsTheStrataAndLeadsBackToThem) {
  std::string screen;
  EXPECT_FALSE(run(join({{"M", "ESC"}, {"18", "RET", "8", "ESC"}, kStratum, {"F1"}}), screen));
  // The picture's "-" is its sign place: a blank for the stratum number.
  EXPECT_TRUE(shows(screen, "地層上面デ－タ ( 1 層)")) << cp932_to_utf8_lossy(screen);
  EXPECT_FALSE(shows(screen, "γｔ"));  // nothing of the strength page is left
  EXPECT_FALSE(std::filesystem::exists("W/BankCut.GR"));
  EXPECT_TRUE(std::filesystem::exists("W/GRND01.GR"));
  EXPECT_EQ(s_.previews[1], "W\\GRND01.GR");
}

TEST_F(Sequence, WithTheFillOnTheFirstCaseLeadsBackToTheFillPage) {
  std::string screen;
  // Basic data with the fill on (field 17); the strength table has the fill row on top.
  const std::vector<std::string> basic = join({{"M"}, rets(16, {"LEFT", "ESC"})});
  const std::vector<std::string> strengths = {"18", "RET", "8", "DOWN", "8", "LEFT", "18", "ESC"};
  const std::vector<std::string> fill = {"5", "RET", "10", "RET", "1.5", "RET", "5", "RET", "1", "RET", "2", "ESC"};
  EXPECT_FALSE(run(join({basic, strengths, kStratum, fill, {"ESC"}, {"F1"}}), screen));
  EXPECT_TRUE(shows(screen, "盛土座標デ－タ入力")) << cp932_to_utf8_lossy(screen);
  EXPECT_EQ(m_.strata, 2);
  EXPECT_FLOAT_EQ(m_.fill.gradient, 1.5f);
  EXPECT_EQ(s_.previews[29], "W\\BankCut.GR");
  EXPECT_TRUE(std::filesystem::exists("W/BankCut.GR"));
  // The surface is the fill over the natural line: higher than it somewhere.
  EXPECT_GT(m_.surface.count(), m_.stratum[1].top.count());
}

TEST_F(Sequence, DiscardingOnAnyPageAbandonsTheModel) {
  std::string screen;
  ASSERT_TRUE(run(join({{"M", "ESC"}, {"18", "RET", "8", "ESC"}, {"F2", "N", "F2", "Y"}}), screen));
  EXPECT_EQ(outcome_, PageOutcome::Abandoned);
}

}  // namespace
}  // namespace kov::test
