// Line fields and choice fields.
#include "screen/form_fields.h"

#include "screen/key_names.h"
#include "screen_test.h"

namespace kov::test {
namespace {

class FormFields : public ScreenTest {};

// Four options, each ended by "$" and with a blank on each side of its text.
const std::string kMethods = " 簡便法 $ フィルダム法 $ ヤンブー法 $ M＆P法 $";

// INP_L3 draws an inactive field at 1-based positions: column 20, row 5 puts "［" in cell 19 of row
// 4, and label column 3 gives two blanks and then the label from cell 2. The value goes through
// the picture and is rounded to two decimals. Text that is no number shows as 0.00 and an empty
// value as blanks. Value cells take colour 7 only when there is a value, the frame takes 6, and
// the window is left in colour 6.
TEST_F(FormFields, NumberFieldShowsTheValueThroughItsPicture) {
  struct Case {
    const char* value;
    const char* shown;  // between the brackets
  } cases[] = {{"12.5", "  12.50"}, {"abc", "   0.00"}, {"", "       "}, {" -3.456", "  -3.46"}};
  for (const auto& c : cases) {
    HeadlessWindow hw;
    Window& w = hw.window();
    INP_L3(6, "label", "####.##", c.value, 3, 5, 20, 5);
    EXPECT_EQ(txt(w, 19, 4, 2), utf("［"));
    EXPECT_EQ(txt(w, 21, 4, 7), c.shown) << c.value;
    EXPECT_EQ(txt(w, 28, 4, 2), utf("］"));
    EXPECT_EQ(w.cell(19, 4).fg, 6);
    EXPECT_EQ(w.cell(28, 4).fg, 6);
    EXPECT_EQ(w.cell(27, 4).fg, c.value[0] ? 7 : 6);
    EXPECT_EQ(txt(w, 2, 4, 7), "  label");
    EXPECT_EQ(w.cell(4, 4).fg, 6);
    EXPECT_EQ(w.text_color(), 6);
  }
}

// The picture "##" is two wide but the box holds five cells: "［" takes cells 9 and 10, then five
// blanks, then "］".
TEST_F(FormFields, ShortNumberPictureHasABoxOfFive) {
  HeadlessWindow hw;
  Window& w = hw.window();
  INP_L3(6, "n", "##", "", 1, 1, 10, 2);
  EXPECT_EQ(txt(w, 9, 1, 9), utf("［     ］"));
  // Editing uses the box of five; left with a value, the rest of the box is blanked.
  RecordingWindow rw({"7", "RET"});
  KEY_DEF(0, {});
  std::string v, key;
  INP_L2(6, "n", "##", v, 1, 1, 10, 2, key);
  EXPECT_EQ(rw.waits()[0].text(9, 1, 9), utf("［     ］"));
  // Cell 11 is the first cell inside the bracket that starts at cell 9.
  EXPECT_EQ(rw.waits()[0].cursor_col, 11);
  EXPECT_EQ(v, "7");
  // Drawn through the two-wide picture the value is " 7", and "］" moves up to follow it directly.
  EXPECT_EQ(txt(rw.window(), 9, 1, 9), utf("［ 7］   "));
}

// A picture bounded by "&" shows text after a blank, in colour 5 rather than the 7 of a number
// value.
TEST_F(FormFields, TextFieldShowsItsValueInColour5) {
  HeadlessWindow hw;
  Window& w = hw.window();
  INP_L3(6, "", " &            &", "ABC", 1, 1, 5, 3);
  EXPECT_EQ(txt(w, 4, 2, 19), utf("［ ABC           ］"));
  EXPECT_EQ(w.cell(7, 2).fg, 5);
}

// The value starts with two blanks and a full-width blank. All three are stripped on entry, so the
// box shows "ab" and the cursor sits at cell 23 just after it. RIGHT moves one cell further, and
// an x typed there leaves a blank between: "ab x". The key that ended the edit comes back in key.
TEST_F(FormFields, LineFieldEditsTrimsAndReturnsItsKey) {
  RecordingWindow rw({"RIGHT", "x", "RET"});
  KEY_DEF(0, {});
  std::string v = "  　ab", key;
  INP_L2(6, "名前", " &          &", v, 3, 4, 20, 4, key);
  EXPECT_EQ(v, "ab x");
  EXPECT_EQ(key, "RET");
  const Snapshot& s = rw.waits()[0];
  // Active: star and label in 15, empty box in the frame colour, the value in the box.
  EXPECT_EQ(s.text(2, 3, 6), utf("☆名前"));
  EXPECT_EQ(s.color(2, 3), 15);
  EXPECT_EQ(s.text(19, 3, 2), utf("［"));
  EXPECT_EQ(s.text(21, 3, 13), "ab           ");
  EXPECT_EQ(s.cursor_col, 23);
  // Left: the label inactive, the value through the picture.
  const Window& w = rw.window();
  EXPECT_EQ(txt(w, 2, 3, 6), utf("  名前"));
  EXPECT_EQ(w.cell(4, 3).fg, 6);
  EXPECT_EQ(txt(w, 21, 3, 12), " ab x       ");
  EXPECT_EQ(w.text_color(), 7);
  EXPECT_FALSE(w.cursor_visible());
}

// The blanks go on entry, not on an edit, so ESC pressed at once still returns "12".
TEST_F(FormFields, LeadingBlanksGoAsSoonAsTheFieldIsEntered) {
  RecordingWindow rw({"ESC"});
  KEY_DEF(0, {});
  std::string v = "   12", key;
  INP_L2(6, "", "####", v, 1, 1, 5, 1, key);
  EXPECT_EQ(v, "12");
  EXPECT_EQ(key, "ESC");
}

// A value longer than its field is edited cut to the field; passed over without an edit it
// comes back whole, edited it is what the field holds.
TEST_F(FormFields, LongValueIsKeptUnlessEdited) {
  const std::string comment = "例題　均質斜面の円弧すべり（地下水あり）";  // 40 bytes
  struct Case {
    std::vector<std::string> keys;
    std::string picture;
    int column;
    std::string value, result;
  } cases[] = {
      // A field of 36 bytes.
      {{"RET"}, " &                                 & ", 25, comment, comment},
      {{"F2"}, " &                                 & ", 25, comment, comment},
      {{"LEFT", "LEFT", "RIGHT", "HELP", "HELP", "DOWN"}, " &                                 & ", 25, comment, comment},
      {{"BS", "X", "RET"}, " &                                 & ", 25, comment, comment.substr(0, 34) + "X"},
      {{"HCLR", "RET"}, " &                                 & ", 25, comment, ""},
      // A box of 20 at column 70: editing starts at cell 71, so at most 9 columns fit (8 bytes).
      {{"RET"}, std::string(20, '#'), 70, "abcdefghijklmnop", "abcdefghijklmnop"},
      {{"x", "RET"}, std::string(20, '#'), 70, "abcdefghijklmnop", "abcdefghijklmnop"},  // no room: no edit
      {{"BS", "RET"}, std::string(20, '#'), 70, "abcdefghijklmnop", "abcdefg"},
  };
  // Each case gets the last scripted key back, and a script_left of 0 shows no key went unread.
  // After BS the value is the field's cut less its last character: 36 bytes less one two-byte
  // character leaves 34, then X is added.
  for (const auto& c : cases) {
    RecordingWindow rw(c.keys);
    KEY_DEF(0, {});
    std::string v = c.value, key;
    INP_L2(6, "", c.picture, v, 1, 1, c.column, 1, key);
    EXPECT_EQ(utf(v), utf(c.result)) << c.keys.front() << " at " << c.column;
    EXPECT_EQ(key, c.keys.back());
    EXPECT_EQ(rw.backend().script_left(), 0u);
  }
}

// INP_S3 draws the field inactive and corrects the choice: 0 and 5, outside 1 to 4, both become 1.
// The option text is laid out from cell 12, three past the bracket at 9. " 簡便法 " fills cells 12 to
// 19, its "$" is a blank at 20, and the next option starts at 21; "］" takes the cell of the last
// "$", 57. The chosen option is drawn in 15 and the others in 7.
TEST_F(FormFields, OptionsStandAtTheirColumnsAndTheChoiceIsHighlighted) {
  for (int given : {0, 5, 2}) {
    HeadlessWindow hw;
    Window& w = hw.window();
    int choice = given;
    INP_S3(6, "計算法", kMethods, choice, 1, 2, 10, 2);
    int expected = given == 2 ? 2 : 1;
    EXPECT_EQ(choice, expected);
    EXPECT_EQ(txt(w, 9, 1, 2), utf("［"));
    EXPECT_EQ(txt(w, 12, 1, 8), utf(" 簡便法 "));
    EXPECT_EQ(txt(w, 21, 1, 14), utf(" フィルダム法 "));
    EXPECT_EQ(txt(w, 36, 1, 12), utf(" ヤンブー法 "));
    EXPECT_EQ(txt(w, 49, 1, 8), utf(" M＆P法 "));
    EXPECT_EQ(txt(w, 57, 1, 2), utf("］"));
    EXPECT_EQ(w.cell(57, 1).fg, 6);
    EXPECT_EQ(w.cell(14, 1).fg, expected == 1 ? 15 : 7);
    EXPECT_EQ(w.cell(23, 1).fg, expected == 2 ? 15 : 7);
    EXPECT_EQ(w.text_color(), 15);
  }
}

// split_options drops whatever follows the last "$", keeps an empty option between "$$", and
// records each option's offset: "b" in "a$$b$" starts at 3. Drawn from cell 0, "a" lands at cell 3
// and "b" at cell 6, its offset plus three, and the empty option shows as blanks.
TEST_F(FormFields, OptionListSplitting) {
  SplitOptions one = split_options("only $ trailing text");
  ASSERT_EQ(one.texts.size(), 1u);
  EXPECT_EQ(one.texts[0], "only ");
  SplitOptions gap = split_options("a$$b$");
  ASSERT_EQ(gap.texts.size(), 3u);
  EXPECT_EQ(gap.texts[1], "");
  EXPECT_EQ(gap.starts[2], 3u);
  HeadlessWindow hw;
  int choice = 3;
  INP_S3(6, "", "a$$b$", choice, 1, 1, 1, 1);
  EXPECT_EQ(txt(hw.window(), 0, 0, 9), utf("［ a  b］"));
}

// RIGHT and LEFT move the choice and wrap around the four options without ending the field. RET,
// UP, DOWN, SUP, SDOWN, ESC and F12 end it and come back as key. INS, DEL, TAB, typed text, HCLR
// and BS change nothing. The label is then redrawn inactive, and the text colour is left at 7.
TEST_F(FormFields, ChoiceFieldKeys) {
  struct Case {
    std::vector<std::string> keys;
    int start, chosen;
    const char* key;
  } cases[] = {
      {{"RIGHT", "RET"}, 1, 2, "RET"},
      {{"RIGHT", "DOWN"}, 4, 1, "DOWN"},  // after the last comes the first
      {{"LEFT", "UP"}, 1, 4, "UP"},       // before the first comes the last
      {{"SUP"}, 2, 2, "SUP"},
      {{"SDOWN"}, 2, 2, "SDOWN"},
      {{"INS", "DEL", "TAB", "x", "HCLR", "BS", "ESC"}, 3, 3, "ESC"},
      {{"F12"}, 3, 3, "F12"},
  };
  for (const auto& c : cases) {
    RecordingWindow rw(c.keys);
    KEY_DEF(0, {});
    int choice = c.start;
    std::string key;
    INP_S2(6, "計算法", kMethods, choice, 1, 2, 10, 2, key);
    EXPECT_EQ(choice, c.chosen);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(rw.backend().script_left(), 0u);
    EXPECT_EQ(txt(rw.window(), 0, 1, 8), utf("  計算法"));
    EXPECT_EQ(rw.window().text_color(), 7);
  }
}

// The first wait shows the star in cell 0 and option 1 (cell 14) in colour 15. After RIGHT, option
// 2 (cell 23) has colour 15 and option 1 is back to 7.
TEST_F(FormFields, ActiveChoiceFieldShowsTheStarAndMovesTheHighlight) {
  RecordingWindow rw({"RIGHT", "RET"});
  KEY_DEF(0, {});
  int choice = 1;
  std::string key;
  INP_S2(6, "計算法", kMethods, choice, 1, 2, 10, 2, key);
  const auto& s = rw.waits();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].text(0, 1, 2), utf("☆"));
  EXPECT_EQ(s[0].color(14, 1), 15);
  EXPECT_EQ(s[1].color(14, 1), 7);
  EXPECT_EQ(s[1].color(23, 1), 15);
  // Left inactive, the chosen option keeps its highlight.
  EXPECT_EQ(rw.window().cell(23, 1).fg, 15);
}

// In both kinds of field, F11 makes one hard copy of the window and ends the field with F11 as its
// key.
TEST_F(FormFields, F11InAnActiveFieldCopiesTheWindowAndLeaves) {
  for (bool choice_field : {false, true}) {
    RecordingWindow rw({"F11"});
    KEY_DEF(0, {});
    std::string v = "1", key;
    int choice = 1;
    if (choice_field)
      INP_S2(6, "", kMethods, choice, 1, 1, 5, 1, key);
    else
      INP_L2(6, "", "###", v, 1, 1, 5, 1, key);
    EXPECT_EQ(key, "F11");
    EXPECT_EQ(rw.backend().hard_copies.size(), 1u);
  }
}

}  // namespace
}  // namespace kov::test
