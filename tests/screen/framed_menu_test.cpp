// The framed vertical menu.
#include "screen/framed_menu.h"

#include "screen_test.h"

namespace kov::test {
namespace {

// Fixture that builds the entry tables for INP_MENU. Slot 0 of each table is a placeholder, so
// entry i sits at index i and matches the 1-based count n. run() passes colour 7 and returns the
// chosen entry.
class FramedMenu : public ScreenTest {
 protected:
  // n entries of 40 bytes at column 18, rows 4, 6, 8, ...
  void make(int n) {
    // Without the empty slot 0, labels[1] would not be the first entry that the menu draws.
    labels = {""};
    columns = {0};
    rows = {0};
    for (int i = 1; i <= n; ++i) {
      std::string l = "  (" + std::to_string(i) + ") entry";
      // Padding every label to 40 bytes fixes the right extent: column 18 plus 40 gives the
      // panel's right column 58 in the first test.
      l.resize(40, ' ');
      labels.push_back(l);
      columns.push_back(18);
      // For n = 3 the rows are 4, 6 and 8. The small layout shows entry 1 on screen row 3, one row
      // above the stored row.
      rows.push_back(2 + 2 * i);
    }
  }
  int run(int n, const std::string& title = std::string(30, 'T')) {
    int choice = 0, colour = 7;
    INP_MENU(n, choice, colour, labels, columns, rows, title);
    // Every call here expects the colour to come back as 6, whatever value was passed in.
    EXPECT_EQ(colour, 6);
    return choice;
  }
  std::vector<std::string> labels;
  std::vector<int> columns, rows;
};

TEST_F(FramedMenu, SmallLayoutPlacesTitleHintEntriesAndStar) {
  // With a script of one RET the menu waits exactly once, so snapshot 0 is the screen as the user
  // saw it.
  RecordingWindow rw({"RET"});
  CoverArea = 1;
  make(3);
  EXPECT_EQ(run(3), 1);
  ASSERT_EQ(rw.waits().size(), 1u);
  const Snapshot& s = rw.waits()[0];
  // Title: 15 + INT((43 - 30) / 2) = 21 on row 1.
  EXPECT_EQ(s.text(21, 1, 3 + 30 + 3), utf("【 " + std::string(30, 'T') + " 】"));
  // The brackets are in colour 4 and the title in colour 6. Column 24 is 21 plus the three bytes
  // of the opening bracket, and column 54 is 24 plus the 30 title bytes.
  EXPECT_EQ(s.color(21, 1), 4);
  EXPECT_EQ(s.color(24, 1), 6);
  EXPECT_EQ(s.color(54, 1), 4);
  EXPECT_EQ(s.text(20, 1, 1), " ");
  // Hint at (30, 11) in colour 7.
  EXPECT_EQ(s.text(30, 11, 18), utf(" ↑↓　選択（Ret）"));
  EXPECT_EQ(s.color(30, 11), 7);
  // Entry 1 marked, entries 2 and 3 plain.
  EXPECT_EQ(s.text(17, 3, 2 + 40), utf("★" + labels[1]));
  // The marked entry is in colour 14; unmarked entries keep colour 6 from the label column 19
  // onwards.
  EXPECT_EQ(s.color(17, 3), 14);
  EXPECT_EQ(s.text(17, 5, 42), "  " + labels[2]);
  EXPECT_EQ(s.color(19, 5), 6);
  EXPECT_EQ(s.text(17, 7, 42), "  " + labels[3]);
  // The panel was drawn for 18, 58, 4, 8: the face ends at 8 * (58 + 4.5) - 1.
  const Window& w = rw.window();
  // The right edge 58 is column 18 plus the 40-byte labels, so 8 * 62.5 - 1 = 499.
  EXPECT_TRUE(has_box(w, Primitive::Kind::FillBox, 120, 45, 499, 160, 14));
  // Returned: no star left on screen.
  EXPECT_EQ(txt(w, 17, 3, 2), "  ");
}

TEST_F(FramedMenu, LargeLayoutClearsAndMovesEverythingOneRowDown) {
  RecordingWindow rw({"RET"});
  Window& w = rw.window();
  CoverArea = 2;
  w.set_layout(2);
  // Text left at row 30 must be blank at the wait, which shows that the large layout clears the
  // window before drawing.
  w.print_at(0, 30, "stale");
  make(3);
  run(3);
  const Snapshot& s = rw.waits()[0];
  EXPECT_EQ(s.text(0, 30, 5), "     ");
  EXPECT_EQ(s.text(21, 2, 3), utf("【 "));
  // In the large layout the hint moves to column 25 on row 12, not (30, 11). The title and the
  // entries move down by one row.
  EXPECT_EQ(s.text(25, 12, 18), utf(" ↑↓　選択（Ret）"));
  EXPECT_EQ(s.text(17, 4, 2), utf("★"));
  EXPECT_EQ(s.text(19, 6, 40), labels[2]);
  EXPECT_EQ(s.text(19, 8, 40), labels[3]);
}

TEST_F(FramedMenu, CursorKeysWrapAroundAndRetReturnsTheStarredEntry) {
  struct Case {
    std::vector<std::string> keys;
    int chosen;
  } cases[] = {
      {{"UP", "RET"}, 4},                       // up from entry 1 wraps to n
      {{"DOWN", "DOWN", "DOWN", "DOWN", "RET"}, 1},  // down from n wraps to 1
      {{"SUP", "RET"}, 2},                      // SUP as DOWN
      {{"SDOWN", "SDOWN", "RET"}, 3},           // SDOWN as UP
      {{"ESC", "LEFT", "F1", "F5", "0", "7", "a", "DOWN", "RET"}, 2},  // ignored keys
      {{"3"}, 3},                                // a digit returns at once
      {{"DOWN", "4"}, 4},
  };
  // Each case gets a fresh window and four entries. script_left() of 0 shows that the menu read
  // every scripted key, including the ignored ones.
  for (const auto& c : cases) {
    RecordingWindow rw(c.keys);
    CoverArea = 1;
    make(4);
    EXPECT_EQ(run(4), c.chosen);
    EXPECT_EQ(rw.backend().script_left(), 0u);
  }
}

// The menu always starts on entry 1, whatever value choice holds on entry.
TEST_F(FramedMenu, StarFollowsTheCursorAndChoiceBeforeTheCallIsIgnored) {
  RecordingWindow rw({"UP", "RET"});
  CoverArea = 1;
  make(4);
  int choice = 5, colour = 7;
  INP_MENU(4, choice, colour, labels, columns, rows, "t");
  EXPECT_EQ(choice, 4);
  const auto& w = rw.waits();
  // Two waits happen because the UP key makes the menu redraw. Entry 4 (stored row 10) then shows
  // the star on screen row 9 in colour 14, and entry 1 goes back to colour 6.
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].text(17, 3, 2), utf("★"));
  EXPECT_EQ(w[1].text(17, 3, 2), "  ");
  EXPECT_EQ(w[1].color(19, 3), 6);
  EXPECT_EQ(w[1].text(17, 9, 2), utf("★"));
  EXPECT_EQ(w[1].color(19, 9), 14);
}

// With eleven entries, UP wraps the cursor to entry 11. The digit "1" still returns entry 1 from
// there, while entry 11 can only be returned with RET.
TEST_F(FramedMenu, EntriesAboveNineAreReachedOnlyByTheCursor) {
  RecordingWindow rw({"UP", "1"});
  CoverArea = 1;
  make(11);
  EXPECT_EQ(run(11), 1);
  RecordingWindow rw2({"UP", "RET"});
  EXPECT_EQ(run(11), 11);
}

// F11 makes a hard copy with the star position blank (row 3, columns 17 and 18) and does not end
// the menu; the next RET still returns entry 1.
TEST_F(FramedMenu, F11CopiesTheWindowWithoutAStarAndTheMenuGoesOn) {
  RecordingWindow rw({"F11", "RET"});
  CoverArea = 1;
  make(3);
  EXPECT_EQ(run(3), 1);
  ASSERT_EQ(rw.backend().hard_copies.size(), 1u);
  EXPECT_EQ(rw.backend().hard_copies[0].rows[3].substr(17, 2), "  ");
}

TEST_F(FramedMenu, RightExtentFollowsTheLastEntryInTheLargestColumn) {
  // Entries 1 and 3 share column 20; entry 3's label is shorter, so R = 20 + 10.
  RecordingWindow rw({"RET"});
  CoverArea = 1;
  labels = {"", std::string(30, 'a'), std::string(5, 'b'), std::string(10, 'c')};
  // The smallest column is 18 again, so the left edge stays at 120, the same as in the first test.
  columns = {0, 20, 18, 20};
  rows = {0, 4, 6, 8};
  int choice = 0, colour = 7;
  INP_MENU(3, choice, colour, labels, columns, rows, "");
  // MENUSCREEN(18, 30, 4, 8): face right edge 8 * (30 + 4.5) - 1.
  EXPECT_TRUE(has_box(rw.window(), Primitive::Kind::FillBox, 120, 45, 275, 160, 14));
}

}  // namespace
}  // namespace kov::test
