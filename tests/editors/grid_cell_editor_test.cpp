// The cell editor of the table grids.
#include "editors/grid_cell_editor.h"

#include "screen/key_names.h"
#include "screen/screen_test.h"

namespace kov::test {
namespace {

struct Edit {
  std::string value, key;
  std::string row;             // the field's row after the edit
  std::vector<Snapshot> waits;  // the screen at every wait for a key
  int beeps = 0;
};

class GridCellEditor : public ScreenTest {
 protected:
  static Edit edit(std::string value, int width, std::vector<std::string> keys, int col = 10, int row = 5) {
    RecordingWindow rw(std::move(keys));
    KEY_DEF(0, {});
    rw.window().locate(col, row);
    Edit e;
    INP_EDT2(value, width, -2, e.key);
    e.value = value;
    e.row = rw.window().row_text(row);
    e.waits = rw.waits();
    e.beeps = rw.backend().beeps;
    return e;
  }
};

TEST_F(GridCellEditor, DrawsTheValueThenBlanksToTheLimitAndOneMoreInColour7) {
  Edit e = edit("ab", 6, {"c", "RET"});
  EXPECT_EQ(e.value, "abc");
  EXPECT_EQ(e.key, "RET");
  const Snapshot& s = e.waits.front();
  EXPECT_EQ(s.text(10, 5, 6), "ab    ");
  EXPECT_EQ(s.color(10, 5), 7);
  EXPECT_TRUE(s.cursor_visible);
  EXPECT_EQ(s.cursor_col, 12);  // after the last character
  EXPECT_EQ(e.row.substr(10, 6), "abc   ");
}

TEST_F(GridCellEditor, AnEmptyLeftTextShowsTheCursorOnTheSecondColumn) {
  struct Case {
    std::string value;
    std::vector<std::string> keys;
    int cursor_col;
  } cases[] = {
      {"", {"RET"}, 11},            // empty value
      {"a", {"RET"}, 11},           // one single-byte character
      {"abc", {"HELP", "RET"}, 11},  // HELP put the cursor before the first character
      {"abc", {"RET"}, 13},
  };
  for (const auto& c : cases) {
    Edit e = edit(c.value, 8, c.keys);
    EXPECT_EQ(e.waits.back().cursor_col, c.cursor_col) << c.value;
  }
}

TEST_F(GridCellEditor, EveryCellLeavingKeyEndsTheEditWithTheTextAsEdited) {
  for (const char* k : {"UP", "DOWN", "SUP", "SDOWN", "LEFT", "RIGHT", "RET", "ESC", "F1", "F3", "F10", "F12"}) {
    Edit e = edit("12", 8, {"3", k});
    EXPECT_EQ(e.key, k);
    EXPECT_EQ(e.value, "123") << k;
  }
}

TEST_F(GridCellEditor, F11PrintsAHardCopyAndEndsTheEdit) {
  RecordingWindow rw({"F11"});
  KEY_DEF(0, {});
  rw.window().locate(3, 3);
  std::string v = "x";
  KeyName key;
  INP_EDT2(v, 5, -2, key);
  EXPECT_EQ(key, "F11");
  EXPECT_EQ(rw.backend().hard_copies.size(), 1u);
}

TEST_F(GridCellEditor, ALongValueIsCutOnEntryWithoutHalfACharacter) {
  EXPECT_EQ(edit("1234567", 5, {"ESC"}).value, "1234");
  // The cut counts bytes, but a double-byte character across the limit goes whole.
  EXPECT_EQ(edit("ab表", 4, {"ESC"}).value, "ab");
  // Also when the field does not fit and nothing is edited.
  Edit e = edit("ab表cd", 4, {}, 78);
  EXPECT_EQ(e.key, "-2");
  EXPECT_EQ(e.value, "ab");
}

TEST_F(GridCellEditor, AFieldEndingBeyondColumn79IsNotEdited) {
  Edit fits = edit("v", 10, {"x", "RET"}, 70);
  EXPECT_EQ(fits.value, "vx");
  Edit no = edit("v", 11, {}, 70);  // no key is read
  EXPECT_EQ(no.key, "-2");
  EXPECT_EQ(no.row.substr(70, 11), std::string(11, ' '));  // nothing drawn
  EXPECT_EQ(edit("v", 0, {}).key, "-2");                    // no field at all
}

TEST_F(GridCellEditor, AFullValueTakesNoMoreCharactersInEitherMode) {
  EXPECT_EQ(edit("abc", 4, {"d", "RET"}).value, "abc");
  EXPECT_EQ(edit("abc", 4, {"INS", "HELP", "x", "RET"}).value, "abc");
  EXPECT_EQ(edit("abc", 4, {"TAB", "RET"}).value, "abc");
  EXPECT_EQ(edit("abc", 4, {"BS", "z", "RET"}).value, "abz");
}

TEST_F(GridCellEditor, ADoubleByteCharacterWithoutRoomIsDroppedWhole) {
  // One byte of room: the character is not split, and the keys after it still count.
  EXPECT_EQ(edit("abc", 5, {"表", "RET"}).value, "abc");
  EXPECT_EQ(edit("abc", 5, {"表", "d", "RET"}).value, "abcd");
  EXPECT_EQ(edit("ab", 5, {"表", "RET"}).value, "ab表");
  // Typed texts: only whole characters are kept.
  EXPECT_EQ(edit("", 6, {"表表表", "RET"}).value, "表表");
}

TEST_F(GridCellEditor, TabInsertsBlanksUpToFourAndUpToTheLimit) {
  EXPECT_EQ(edit("abc", 6, {"TAB", "RET"}).value, "abc  ");       // 2 bytes of room
  EXPECT_EQ(edit("a", 11, {"TAB", "x", "RET"}).value, "a    x");   // 9 bytes of room
  EXPECT_EQ(edit("ab", 11, {"HELP", "TAB", "RET"}).value, "    ab");  // at the cursor
}

TEST_F(GridCellEditor, HelpDelAndBsWorkOnWholeCharacters) {
  struct Case {
    std::string value;
    std::vector<std::string> keys;
    std::string result;
  } cases[] = {
      {"abc", {"HELP", "DEL", "RET"}, "bc"},
      {"表ab", {"HELP", "DEL", "RET"}, "ab"},
      {"ab表", {"BS", "RET"}, "ab"},
      {"ab", {"HELP", "HELP", "c", "RET"}, "abc"},  // a second HELP goes back to the end
      {"abc", {"DEL", "RET"}, "abc"},                // nothing right of the cursor
      {"", {"BS", "RET"}, ""},
      {"abc", {"HCLR", "RET"}, ""},
      {"abc", {"HELP", "x", "RET"}, "xabc"},         // inserting at the start
  };
  for (const auto& c : cases) EXPECT_EQ(edit(c.value, 10, c.keys).value, c.result) << c.value;
}

TEST_F(GridCellEditor, OverwriteAfterInsReplacesOneCharacterPerTypedByte) {
  EXPECT_EQ(edit("abcd", 10, {"INS", "HELP", "xy", "RET"}).value, "xycd");
  EXPECT_EQ(edit("abcd", 10, {"INS", "HELP", "表", "RET"}).value, "表cd");
  EXPECT_EQ(edit("表ab", 10, {"INS", "HELP", "x", "RET"}).value, "xab");
  // Room is counted byte by byte: the first byte's overwrite makes room for the second.
  EXPECT_EQ(edit("ab", 4, {"INS", "HELP", "表", "RET"}).value, "表");
  EXPECT_EQ(edit("abc", 4, {"INS", "HELP", "表", "RET"}).value, "abc");  // a full value takes none
  // INS again goes back to inserting.
  EXPECT_EQ(edit("ab", 10, {"INS", "INS", "HELP", "x", "RET"}).value, "xab");
}

TEST_F(GridCellEditor, ControlBytesAreNotTakenAndADoubleQuoteIsRefusedWithABeep) {
  Edit e = edit("a", 10, {"CTRL+Z", "\"\"x\"", "RET"});
  EXPECT_EQ(e.value, "ax");
  EXPECT_EQ(e.beeps, 2);
}

TEST_F(GridCellEditor, ExitPutsTheCursorHomeAndHidesIt) {
  RecordingWindow rw({"RET"});
  KEY_DEF(0, {});
  rw.window().locate(20, 7);
  std::string v;
  KeyName key;
  INP_EDT2(v, 5, -2, key);
  EXPECT_EQ(rw.window().cursor_col(), 0);
  EXPECT_EQ(rw.window().cursor_row(), 0);
  EXPECT_FALSE(rw.window().cursor_visible());
}

}  // namespace
}  // namespace kov::test
