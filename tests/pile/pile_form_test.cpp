// The input form of the pile position mode.
#include "pile/pile_form.h"

#include "pile_fixture.h"

namespace kov::test {
namespace {

class PileFormTest : public PileTest {
 protected:
  PileFormView view() {
    PileFormView v;
    v.previews.assign(31, "");
    v.file_name = "PILE1";
    v.window = {0, 100, 0, 40};
    v.cases = 3;
    return v;
  }
  // Runs the form; false when the keys ran out with the form still shown.
  bool form(const std::vector<std::string>& keys) {
    return run_keys(keys, [&] { FS_PILE_IN(view(), method, slip_case, strength, key); }, screen);
  }
  std::string method = "F", key, screen;
  int slip_case = 1, strength = 1;
};

TEST_F(PileFormTest, AcceptedValuesComeBack) {
  method = "Y";  // any method but "D" opens on the simplified method
  slip_case = 0;  // shown as 1
  strength = 3;
  ASSERT_TRUE(form({"RIGHT", "DOWN", "LEFT", "DOWN", "HCLR", "2", "DOWN", "3", "5", "0", "F3"})) << screen;
  EXPECT_EQ(key, "F3");
  EXPECT_EQ(method, "D");
  EXPECT_EQ(strength, 2);
  EXPECT_EQ(slip_case, 2);
  EXPECT_EQ(RequiredForceText, "350");

  method = "Y", slip_case = 7;
  ASSERT_TRUE(form({"ESC"}));
  EXPECT_EQ(method, "F");
  EXPECT_EQ(slip_case, 1);
}

TEST_F(PileFormTest, HelpShowsTheCaseCountWithItsBlank) {
  form({"DOWN", "DOWN"});
  EXPECT_NE(screen.find(" 基礎ファイルではすべり面ケースが( 3)ｹｰｽ あります。"), std::string::npos) << screen;
}

TEST_F(PileFormTest, CaseOutsideTheModelBringsTheFormBack) {
  // 0, then a number beyond 16 bits, then beyond the case count: the form comes back each
  // time with the text as typed, for ESC and F1 alike.
  ASSERT_FALSE(form({"DOWN", "DOWN", "HCLR", "0", "ESC", "F1"}));
  EXPECT_NE(screen.find("    0"), std::string::npos) << screen;
  ASSERT_FALSE(form({"DOWN", "DOWN", "HCLR", "4", "0", "0", "0", "0", "ESC", "DOWN", "DOWN", "HCLR", "4", "ESC"}));
  EXPECT_NE(screen.find("    4"), std::string::npos) << screen;
  EXPECT_EQ(slip_case, 1);
  ASSERT_TRUE(form({"DOWN", "DOWN", "HCLR", "0", "ESC", "DOWN", "DOWN", "HCLR", "3", "ESC"}));
  EXPECT_EQ(slip_case, 3);
}

TEST_F(PileFormTest, BackKeepsTheTypedForce) {
  ASSERT_TRUE(form({"UP", "1", "2", "F1"}));
  EXPECT_EQ(key, "F1");
  EXPECT_EQ(RequiredForceText, "12");
}

TEST_F(PileFormTest, DiscardAsksAndKeepsTheValuesPassedIn) {
  RequiredForceText = "9";
  // Declined: the form again with the edits; confirmed: nothing taken over.
  ASSERT_TRUE(form({"RIGHT", "F2", "n", "F2", "Y"}));
  EXPECT_EQ(key, "F2");
  EXPECT_EQ(method, "F");
  EXPECT_EQ(RequiredForceText, "9");
  ASSERT_TRUE(form({"RIGHT", "F2", "N", "ESC"}));
  EXPECT_EQ(method, "D");  // the edit survived the declined discard
}

}  // namespace
}  // namespace kov::test
