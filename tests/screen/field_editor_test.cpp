// The one-line field editor.
#include "screen/field_editor.h"

#include "screen/key_names.h"
#include "screen_test.h"

namespace kov::test {
namespace {

struct Edit {
  std::string value, key;
  int width;
};

class FieldEditor : public ScreenTest {
 protected:
  Edit edit(std::string value, int width, std::vector<std::string> keys, int col = 5, int row = 3) {
    RecordingWindow rw(std::move(keys));
    KEY_DEF(0, {});
    rw.window().locate(col, row);
    std::string key;
    INP_EDT(value, width, key);
    last_row = rw.window().row_text(row);
    waits = rw.waits();
    return {value, key, width};
  }
  std::string last_row;
  std::vector<Snapshot> waits;
};

TEST_F(FieldEditor, FieldHoldsWidthMinusOneBytesAndTheLastColumnStaysBlank) {
  Edit e = edit("", 10, {"abcdefghijk", "RET"});
  EXPECT_EQ(e.value, "abcdefghi");
  EXPECT_EQ(e.key, "RET");
  EXPECT_EQ(e.width, 9);
  EXPECT_EQ(last_row.substr(5, 10), "abcdefghi ");
  EXPECT_EQ(last_row.substr(15, 1), " ");
  // The cursor stood after the last character, on the field's last column.
  EXPECT_EQ(waits.back().cursor_col, 14);
}

TEST_F(FieldEditor, FieldMustEndWithinColumn79) {
  Edit ok = edit("v", 10, {"x", "RET"}, 70);
  EXPECT_EQ(ok.value, "vx");
  EXPECT_EQ(ok.key, "RET");
  Edit no = edit("a long value", 11, {}, 70);
  EXPECT_EQ(no.key, "-2");
  EXPECT_EQ(no.width, 10);
  EXPECT_EQ(no.value, "a long val");  // cut to W - 1 bytes, nothing drawn
  EXPECT_EQ(last_row.substr(70, 11), std::string(11, ' '));
}

TEST_F(FieldEditor, LongStartValueIsCutEvenOnEsc) {
  EXPECT_EQ(edit("123456789012", 10, {"ESC"}).value, "123456789");
  // A cut inside a double-byte character leaves the character out whole.
  EXPECT_EQ(edit("12345678表", 10, {"ESC"}).value, "12345678");
}

TEST_F(FieldEditor, EachEndingKeyEndsTheEditWithItsName) {
  for (const char* k : {"UP", "DOWN", "SUP", "SDOWN", "RET", "ESC", "F1", "F2", "F3", "F10", "F12"}) {
    Edit e = edit("abc", 10, {"d", k});
    EXPECT_EQ(e.key, k);
    EXPECT_EQ(e.value, "abcd");  // the edited value, also after ESC
  }
}

TEST_F(FieldEditor, F11CopiesTheWindowAndEndsTheEdit) {
  RecordingWindow rw({"z", "F11"});
  KEY_DEF(0, {});
  rw.window().locate(2, 2);
  std::string v = "y", key;
  int width = 6;
  INP_EDT(v, width, key);
  EXPECT_EQ(key, "F11");
  EXPECT_EQ(v, "yz");
  EXPECT_EQ(rw.backend().hard_copies.size(), 1u);
}

TEST_F(FieldEditor, EditingKeys) {
  struct Case {
    const char* start;
    int width;
    std::vector<std::string> keys;
    const char* result;
  } cases[] = {
      {"ab", 10, {"RIGHT", "x"}, "ab x"},               // RIGHT at the end adds a blank
      {"ab", 10, {"RIGHT", "LEFT", "x"}, "abx"},        // LEFT drops it again
      {"a b", 10, {"LEFT", "LEFT", "x"}, "ax b"},       // a blank inside the value stays
      {"ab  ", 10, {"LEFT", "LEFT", "LEFT"}, "ab"},     // trailing blanks after the cursor go
      {"a表b", 10, {"LEFT", "LEFT", "x"}, "ax表b"},     // a double-byte character in one step
      {"a表b", 10, {"HELP", "RIGHT", "RIGHT", "x"}, "a表xb"},
      {"a表b", 10, {"LEFT", "BS"}, "ab"},               // BS removes it whole
      {"a表b", 10, {"HELP", "RIGHT", "DEL"}, "ab"},     // DEL removes it whole
      {"abc", 10, {"DEL"}, "abc"},                      // nothing after the cursor
      {"abc", 10, {"HELP", "BS"}, "abc"},               // nothing before it
      {"abcdefg", 10, {"TAB"}, "abcdefg  "},            // 2 bytes of room: 2 blanks
      {"ab", 13, {"HELP", "TAB"}, "    ab"},            // plenty of room: 4 blanks
      {"abcdef", 10, {"LEFT", "LEFT", "HELP", "x"}, "xabcdef"},  // HELP from the middle: start
      {"abcdef", 10, {"HELP", "HELP", "x"}, "abcdefx"}, // second HELP: end
      {"xyz", 10, {"HELP", "INS", "A", "B"}, "ABz"},    // overwrite
      {"xyz", 10, {"HELP", "A", "B"}, "ABxyz"},         // insert
      {"xyz", 10, {"HELP", "INS", "表"}, "表z"},        // two bytes replace two characters
      {"xy", 4, {"HELP", "INS", "表"}, "表"},           // room counted byte by byte as it is overwritten
      {"xyz", 10, {"HCLR", "q"}, "q"},
      {"abc", 10, {"\x03", "\x0c", "\x1a", "d"}, "abcd"},  // unnamed control bytes are no text
  };
  for (const auto& c : cases) {
    std::vector<std::string> keys = c.keys;
    keys.push_back("RET");
    EXPECT_EQ(utf(edit(c.start, c.width, keys).value), utf(c.result)) << utf(c.start);
  }
}

TEST_F(FieldEditor, FullValueRefusesGrowthButAcceptsDeletion) {
  struct Case {
    std::vector<std::string> keys;
    const char* result;
  } cases[] = {
      {{"x"}, "abcd"},
      {{"TAB"}, "abcd"},
      {{"RIGHT", "x"}, "abcd"},
      {{"DEL"}, "abcd"},
      {{"BS"}, "abc"},
      {{"LEFT", "DEL"}, "abc"},
      {{"HCLR"}, ""},
      {{"BS", "表"}, "abc"},  // one byte of room: the double-byte character is left out whole
  };
  for (const auto& c : cases) {
    std::vector<std::string> keys = c.keys;
    keys.push_back("RET");
    EXPECT_EQ(edit("abcd", 5, keys).value, c.result);
  }
}

TEST_F(FieldEditor, DoubleQuoteIsRefusedWithABeep) {
  RecordingWindow rw({"a\"b", "RET"});
  KEY_DEF(0, {});
  rw.window().locate(0, 0);
  std::string v, key;
  int width = 10;
  INP_EDT(v, width, key);
  EXPECT_EQ(v, "ab");
  EXPECT_EQ(rw.backend().beeps, 1);
}

TEST_F(FieldEditor, DrawsTheValueInColour7WithTheCursorShownAtItsPosition) {
  Edit e = edit("abc", 6, {"LEFT", "RET"}, 10, 4);
  EXPECT_EQ(e.value, "abc");
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_EQ(waits[0].text(10, 4, 6), "abc   ");
  EXPECT_EQ(waits[0].color(10, 4), 7);
  EXPECT_TRUE(waits[0].cursor_visible);
  EXPECT_EQ(waits[0].cursor_col, 13);
  EXPECT_EQ(waits[1].cursor_col, 12);
  EXPECT_EQ(waits[1].cursor_row, 4);
}

}  // namespace
}  // namespace kov::test
