// Full-screen forms.
#include "screen/form_screen.h"

#include "screen_test.h"

namespace kov::test {
namespace {

class FormScreen : public ScreenTest {
 protected:
  // A text field, a number field and a choice field.
  FormFieldSpec three_fields() {
    FormFieldSpec f;
    f.add_line("名前", " &          &", "old", 3, 4, 20, 4);
    f.add_line("間隔（m）", "###.## ", "1.5", 3, 6, 20, 6);
    f.add_choice("計算法", " 簡便法 $ フィルダム法 $", 0, 3, 8, 20, 8);
    return f;
  }
  FKeyEndFlags flags_1_2() { return {0, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}; }
  FKeyLabels labels() { return {"", "前頁", "破棄", "", "", "", "", "", "", "", "", "次頁"}; }
};

TEST_F(FormScreen, MultiFieldFormReturnsTheValuesAndTheEndKey) {
  RecordingWindow rw({"HCLR", "new", "RET", "BS", "BS", "BS", "25", "DOWN", "RIGHT", "F1"});
  CoverArea = 1;
  FormFieldSpec f = three_fields();
  std::string key;
  INP_SLM2(3, flags_1_2(), 6, f, "基本データ", "help one", "help two", "help three", labels(), key);
  EXPECT_EQ(key, "F1");
  EXPECT_EQ(f.values[1], "new");
  EXPECT_EQ(f.values[2], "25");
  EXPECT_EQ(f.choices[3], 2);
  EXPECT_EQ(f.choices[1], 1);  // 0 becomes 1 for line fields too
  EXPECT_EQ(f.values[3], " 簡便法 $ フィルダム法 $");
  const Window& w = rw.window();
  EXPECT_EQ(txt(w, 21, 5, 7), " 25.00 ");
  // Page layout: title at column 15 of row 1, explanation lines at column 19 of rows 18-20.
  const Snapshot& s = rw.waits()[0];
  EXPECT_EQ(s.text(15, 1, 2), utf("【"));
  EXPECT_EQ(s.color(15, 1), 4);
  EXPECT_EQ(s.text(17, 1, 11), utf(" 基本データ"));
  EXPECT_EQ(s.color(18, 1), 7);
  EXPECT_EQ(s.text(28, 1, 3), utf(" 】"));
  EXPECT_EQ(s.text(19, 18, 8), "help one");
  EXPECT_EQ(s.text(19, 20, 10), "help three");
  // All fields were drawn inactive before the first one became active.
  EXPECT_EQ(s.text(21, 5, 7), "  1.50 ");
  EXPECT_EQ(s.color(23, 7), 15);  // option 1 of field 3 highlighted from cell 22
  // The bar of mode 1 was drawn.
  EXPECT_TRUE(has_text(w, 40, 397, "前頁", 0));
  EXPECT_TRUE(has_box(w, Primitive::Kind::Box, 140, 317, 626, 387, 13));
}

TEST_F(FormScreen, FieldMovesWrapAround) {
  struct Case {
    std::vector<std::string> keys;
    const char* edited;  // the field that got the typed "x"
  } cases[] = {
      {{"UP", "x", "ESC"}, "3"},                 // up from field 1 goes to n
      {{"SUP", "x", "ESC"}, "3"},
      {{"DOWN", "DOWN", "RET", "x", "ESC"}, "1"},  // down from n goes to 1
      {{"SDOWN", "x", "ESC"}, "2"},
  };
  for (const auto& c : cases) {
    RecordingWindow rw(c.keys);
    FormFieldSpec f;
    for (int i = 1; i <= 3; ++i) f.add_line("f", "&    &", "", 1, 2 * i + 2, 10, 2 * i + 2);
    std::string key;
    INP_SLM2(3, {}, 6, f, "t", "", "", "", {}, key);
    EXPECT_EQ(key, "ESC");
    int edited = c.edited[0] - '0';
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(f.values[i], i == edited ? "x" : "") << i;
  }
}

TEST_F(FormScreen, FunctionKeysEndTheFormOnlyWhenEnabled) {
  struct Case {
    const char* key;
    bool ends;
  } cases[] = {{"F1", true},  {"F2", true},  {"F11", true}, {"F12", true}, {"F3", false},
               {"F9", false}, {"F10", false}, {"ESC", true}};
  for (const auto& c : cases) {
    RecordingWindow rw({"a", c.key, "b", "ESC"});
    FormFieldSpec f;
    f.add_line("f", "&      &", "", 1, 4, 10, 4);
    std::string key;
    INP_SLM2(1, flags_1_2(), 6, f, "t", "", "", "", labels(), key);
    EXPECT_EQ(key, c.ends ? c.key : "ESC") << c.key;
    EXPECT_EQ(f.values[1], c.ends ? "a" : "ab") << c.key;  // copied back whatever the key
    EXPECT_EQ(rw.backend().hard_copies.size(), std::string(c.key) == "F11" ? 1u : 0u);
  }
}

TEST_F(FormScreen, EscEndsAFormWithoutAnyEnabledKey) {
  RecordingWindow rw({"F1", "F2", "RET", "ESC"});
  FormFieldSpec f;
  f.add_choice("c", "a$b$", 5, 1, 4, 10, 4);
  std::string key;
  INP_SLM2(1, {0, 0, 0}, 6, f, "t", "", "", "", {}, key);
  EXPECT_EQ(key, "ESC");
  EXPECT_EQ(f.choices[1], 1);  // out of range: the field shows and returns option 1
}

TEST_F(FormScreen, PerFieldExplanationsReplaceEachOtherWithoutTrace) {
  RecordingWindow rw({"DOWN", "ESC"});
  CoverArea = 1;
  FormFieldSpec f;
  f.add_line("a", "&   &", "", 1, 4, 10, 4);
  f.add_line("b", "&   &", "", 1, 6, 10, 6);
  f.help[1] = {"", std::string(69, 'L'), std::string(69, 'M'), std::string(69, 'N'), std::string(69, 'O')};
  f.help[2] = {"", "short", "", "", "four"};
  std::string key;
  INP_SLM4(2, {}, 6, f, "t", {}, key);
  const auto& s = rw.waits();
  EXPECT_EQ(s[0].text(19, 17, 69), std::string(69, 'L'));
  EXPECT_EQ(s[0].text(19, 20, 69), std::string(69, 'O'));
  EXPECT_EQ(s[1].text(19, 17, 69), "short" + std::string(64, ' '));
  EXPECT_EQ(s[1].text(19, 18, 69), std::string(69, ' '));
  EXPECT_EQ(s[1].text(19, 20, 69), "four" + std::string(65, ' '));
  // Mode 2 frame for four lines.
  EXPECT_TRUE(has_box(rw.window(), Primitive::Kind::Box, 140, 298, 626, 387, 13));

  RecordingWindow rw3({"DOWN", "ESC"});
  FormFieldSpec g = f;
  g.help[1] = {"", "one", "two", "three", "not shown"};
  g.help[2] = {"", "x", "", "", ""};
  INP_SLM3(2, {}, 6, g, "t", {}, key);
  const auto& s3 = rw3.waits();
  EXPECT_EQ(s3[0].text(19, 18, 3), "one");
  EXPECT_EQ(s3[0].text(19, 20, 5), "three");
  EXPECT_EQ(s3[0].text(19, 17, 9), "         ");
  EXPECT_EQ(s3[1].text(19, 20, 5), "     ");
  EXPECT_TRUE(has_box(rw3.window(), Primitive::Kind::Box, 140, 317, 626, 387, 13));
}

TEST_F(FormScreen, TitleStandsAtColumn15OnlyInTheSmallLayout) {
  for (int cover : {1, 2, 0}) {
    RecordingWindow rw({"ESC"});
    CoverArea = cover;
    if (cover == 2) rw.window().set_layout(2);
    FormFieldSpec f;
    f.add_line("a", "&   &", "", 1, 4, 10, 4);
    std::string key;
    INP_SLM2(1, {}, 6, f, "T", "", "", "", {}, key);
    int col = cover == 2 ? 8 : 15;  // any layout but the large one is the small one
    EXPECT_EQ(rw.waits()[0].text(col, 1, 2), utf("【")) << cover;
    // The fields keep the positions given.
    EXPECT_EQ(rw.waits()[0].text(9, 3, 2), utf("［"));
  }
}

TEST_F(FormScreen, DiscardQuestionWaitsForYesOrNo) {
  for (const char* answer : {"Y", "y", "N", "n"}) {
    HeadlessWindow hw({"F1", "x", "RET", answer});
    bool yes = ask_discard();
    EXPECT_EQ(yes, answer[0] == 'Y' || answer[0] == 'y');
    EXPECT_EQ(row_utf8(hw.window(), 1), utf("破棄してもよいですか？＜Yes／No＞"));
    EXPECT_EQ(hw.window().cell(0, 1).fg, 6);
  }
}


TEST_F(FormScreen, NumberOutOfItsRangeIsAskedAgain) {
  RecordingWindow rw({"HCLR", "40000", "RET", "x", "HCLR", "120", "ESC"});
  FormFieldSpec f;
  f.add_line("回数", "######", "1", 1, 4, 10, 4);
  f.add_line("名前", "&      &", "", 1, 6, 10, 6);
  f.set_range(1, -32768, 32767);
  std::string key;
  INP_SLM2(2, {}, 6, f, "t", "page help", "", "", {}, key);
  EXPECT_EQ(key, "ESC");
  EXPECT_EQ(f.values[1], "120");
  EXPECT_EQ(f.values[2], "");  // the RET after 40000 did not move on
  // The message stood in the explanation rows; the page help came back after it.
  const auto& s = rw.waits();
  bool told = false;
  for (const auto& snap : s) told |= snap.text(19, 18, 18) == utf("入力値が範囲外です");
  EXPECT_TRUE(told);
  EXPECT_EQ(txt(rw.window(), 19, 18, 9), "page help");
}

}  // namespace
}  // namespace kov::test
