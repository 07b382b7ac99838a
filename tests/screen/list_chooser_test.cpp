// The scrolling list chooser.
#include "screen/list_chooser.h"

#include "screen_test.h"

namespace kov::test {
namespace {

class ListChooser : public ScreenTest {
 protected:
  // Column 1 a name, column 2 a number; `filled` rows hold "name<i>" and i + 0.4.
  void make(int filled) {
    headers = {"", "  名前", "数"};
    pictures = {"", " &          &", "####"};
    cells.assign(filled + 1, {});
    for (int i = 1; i <= filled; ++i) cells[i] = {"", "name" + std::to_string(i), std::to_string(i) + ".4"};
  }
  int run(int preset, std::vector<std::string> keys, int N = 300) {
    rw.reset();  // the old window puts its predecessor back first
    rw = std::make_unique<RecordingWindow>(std::move(keys));
    int row = preset;
    INP_COLUMS(2, 4, 2, 10, N, 7, headers, pictures, cells, row);
    return row;
  }
  // Row number shown on screen line i (1..10) at a wait.
  int shown_number(const Snapshot& s, int line) { return std::stoi(s.text(3, 4 + line, 4)); }
  // The screen line (1..10) shown highlighted at a wait, 0 when none.
  int highlighted(const Snapshot& s) {
    int found = 0;
    for (int line = 1; line <= 10; ++line)
      if (s.color(9, 4 + line) == 15) found = line;
    return found;
  }
  std::vector<std::string> headers, pictures;
  CellTable cells;
  std::unique_ptr<RecordingWindow> rw;
};

TEST_F(ListChooser, PresetRowDecidesTheFirstPage) {
  struct Case {
    int preset, top, line;
  } cases[] = {{300, 1, 1}, {0, 1, 1}, {-4, 1, 1}, {3, 3, 1}, {5, 5, 1}, {295, 286, 10}, {11, 2, 10}};
  for (const auto& c : cases) {
    make(300);
    EXPECT_EQ(run(c.preset, {"RET"}), c.preset <= 0 || c.preset >= 300 ? 1 : c.preset);
    const Snapshot& s = rw->waits()[0];
    EXPECT_EQ(shown_number(s, 1), c.top) << c.preset;
    EXPECT_EQ(shown_number(s, 10), c.top + 9);
    EXPECT_EQ(highlighted(s), c.line);
  }
}

TEST_F(ListChooser, CursorMovesScrollsAndClampsWithABeep) {
  struct Case {
    int preset;
    std::vector<std::string> keys;
    int row, top, line, beeps;
  } cases[] = {
      {3, {"UP", "UP"}, 1, 1, 1, 0},             // scrolls up to the first page silently
      {3, {"UP", "UP", "UP"}, 1, 1, 1, 1},       // the third beeps and stays
      {295, {"SUP"}, 300, 291, 10, 1},           // stops at N with a beep: the last page
      {1, {"SUP"}, 10, 1, 10, 0},                // to the last line, same page
      {1, {"SUP", "SUP"}, 19, 10, 10, 0},        // the old row becomes the top row
      {1, {"SUP", "SUP", "SDOWN"}, 10, 10, 1, 0},  // back: the old row is the bottom row
      {15, {"SDOWN"}, 6, 6, 1, 0},
      {5, {"SDOWN"}, 1, 1, 1, 1},                // clamped at row 1 with a beep
      {1, {"DOWN", "DOWN"}, 3, 1, 3, 0},
      {299, {"DOWN", "DOWN"}, 300, 291, 10, 1},  // DOWN on N beeps and stays on the last line
      {1, {"F6", "F7", "LEFT", "RIGHT", "INS", "DEL", "BS", "TAB", "HCLR", "HELP", "x"}, 1, 1, 1, 0},
  };
  for (const auto& c : cases) {
    make(300);
    std::vector<std::string> keys = c.keys;
    keys.push_back("RET");
    EXPECT_EQ(run(c.preset, keys), c.row) << c.preset << " " << c.keys.size();
    const Snapshot& s = rw->waits().back();
    EXPECT_EQ(shown_number(s, 1), c.top) << c.preset << " " << c.keys.size();
    EXPECT_EQ(highlighted(s), c.line);
    EXPECT_EQ(rw->backend().beeps, c.beeps);
    EXPECT_EQ(rw->waits().size(), c.keys.size() + 1);
  }
}

TEST_F(ListChooser, EveryClosingKeyReturnsTheRowUnderTheCursor) {
  for (const char* k : {"RET", "ESC", "F1", "F2", "F3", "F4", "F5", "F8", "F9", "F10", "F11", "F12"}) {
    make(5);
    EXPECT_EQ(run(1, {"DOWN", k}), 2) << k;
    EXPECT_EQ(rw->backend().hard_copies.size(), std::string(k) == "F11" ? 1u : 0u);
  }
}

TEST_F(ListChooser, RowsBehindTheFilledOnesAreShownEmptyAndCanBeChosen) {
  make(3);
  EXPECT_EQ(run(1, {"SUP", "RET"}), 10);
  const Window& w = rw->window();
  EXPECT_EQ(txt(w, 3, 7, 4), "   3");
  EXPECT_EQ(txt(w, 8, 7, 13), " name3       ");
  EXPECT_EQ(txt(w, 21, 7, 4), "   3");
  EXPECT_EQ(txt(w, 3, 8, 4), "   4");
  EXPECT_EQ(txt(w, 8, 8, 17), std::string(13, ' ') + "   0");
}

TEST_F(ListChooser, CellsAreCutToTheirFieldAndNumbersRounded) {
  make(2);
  cells[1][1] = "abcdefghijklmnop";
  cells[2][1] = "abcdefghijk表";  // the double-byte character would straddle the field's end
  cells[1][2] = "12.6";
  run(1, {"RET"});
  const Window& w = rw->window();
  EXPECT_EQ(txt(w, 8, 5, 13), " abcdefghijkl");
  EXPECT_EQ(txt(w, 8, 6, 13), " abcdefghijk ");
  EXPECT_EQ(txt(w, 21, 5, 4), "  13");
  // The current row in colour + 8, its number in the row colour.
  EXPECT_EQ(w.cell(9, 5).fg, 15);
  EXPECT_EQ(w.cell(5, 5).fg, 7);
  EXPECT_EQ(w.cell(9, 6).fg, 7);
  EXPECT_EQ(w.text_color(), 15);
}

TEST_F(ListChooser, FrameAndHeadersInBothLayouts) {
  for (int cover : {1, 2}) {
    HeadlessWindow hw({"RET"});
    Window& w = hw.window();
    CoverArea = cover;
    if (cover == 2) w.set_layout(2);
    std::vector<std::string> h = {"", "  ファイル", "  タイトル", "    日", "    時"};
    std::vector<std::string> pic = {"", " &              &", " &                         &", " &         &",
                                    " &         &"};
    int row = 1;
    INP_COLUMS(2, 4, 4, 10, 300, 7, h, pic, {}, row);
    bool large = cover == 2;
    int top = large ? 84 : 68, bottom = large ? 330 : 270, l = large ? 30 : 24, r = large ? 770 : 616;
    int ch = large ? 22 : 18, cw = large ? 10 : 8;
    EXPECT_TRUE(has_box(w, Primitive::Kind::Box, l, top, r, bottom, 15));
    EXPECT_TRUE(has_box(w, Primitive::Kind::Line, l, 5 * ch, r, 5 * ch, 15));
    EXPECT_TRUE(has_box(w, Primitive::Kind::FillBox, l + 1, top + 1, r - 1, top + (large ? 23 : 20), 3));
    for (int i = 1; i <= 9; ++i) EXPECT_TRUE(has_box(w, Primitive::Kind::Line, l, (5 + i) * ch, r, (5 + i) * ch, 1));
    for (int x : {8, 25, 53, 65}) EXPECT_TRUE(has_box(w, Primitive::Kind::Line, x * cw, top, x * cw, bottom, 15)) << x;
    EXPECT_EQ(w.primitives().size(), 1u + 1 + 1 + 9 + 4);
    EXPECT_EQ(txt(w, 3, 4, 4), " NO.");
    EXPECT_EQ(txt(w, 9, 4, 10), utf("  ファイル"));
    EXPECT_EQ(txt(w, 54, 4, 6), utf("    日"));
    EXPECT_EQ(txt(w, 66, 4, 6), utf("    時"));
  }
}

TEST_F(ListChooser, ShortTextPictureUsesAFivePositionField) {
  HeadlessWindow hw({"RET"});
  int row = 1;
  CellTable t = {{}, {"", "abcdefg"}};
  INP_COLUMS(0, 1, 1, 3, 10, 6, {"", "h"}, {"", "&&"}, t, row);
  EXPECT_EQ(txt(hw.window(), 6, 2, 6), "abcde ");
  EXPECT_EQ(hw.window().cell(6, 2).fg, 14);
}

TEST_F(ListChooser, TableShorterThanAPageIsShownWhole) {
  HeadlessWindow hw({"DOWN", "DOWN", "DOWN", "RET"});
  int row = 1;
  INP_COLUMS(0, 1, 1, 10, 3, 6, {"", "h"}, {"", " &  &"}, {}, row);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(hw.backend().beeps, 1);
}

}  // namespace
}  // namespace kov::test
