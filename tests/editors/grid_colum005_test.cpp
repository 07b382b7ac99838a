// The table grid editors with a help block of four or five lines: INP_COLUM005, 006, 007.
#include "editors/grid_editors.h"
#include "grid_test_support.h"
#include "platform/program_state.h"

namespace kov::test {
namespace {

enum class Member { C005, C006, C007 };

const char* name(Member m) { return m == Member::C005 ? "005" : m == Member::C006 ? "006" : "007"; }

class GridHelpBlock : public ScreenTest {
 protected:
  static void run(Member m, TextGrid& g) {
    const auto& h = g.help;
    switch (m) {
      case Member::C005:
        INP_COLUM005(g.s, g.title, h[1], h[2], h[3], h[4], g.headers, g.pictures, g.cells, g.labels, g.key);
        break;
      case Member::C006:
        INP_COLUM006(g.s, g.title, h[1], h[2], h[3], h[4], g.headers, g.pictures, g.cells, g.labels, g.key);
        break;
      case Member::C007:
        INP_COLUM007(g.s, g.title, h[1], h[2], h[3], h[4], h[5], g.headers, g.pictures, g.cells, g.labels, g.key);
        break;
    }
  }
  // A design-standard table: fixed item names in column 1, two value columns.
  static TextGrid standard_table(int first_column = 2, int rows = 10) {
    TextGrid g(5, first_column);
    g.column(" 項目", " &    &").column(" 値1", "####.#").column(" 値2", "####.#");
    g.rows(rows, 10);
    g.s.end_flags = {0, -1, -1};
    for (int r = 1; r <= rows; ++r) {
      g.cells(r, 1) = std::string(1, static_cast<char>('A' + r - 1));
      g.cells(r, 2) = std::to_string(r);
      g.cells(r, 3) = std::to_string(10 * r);
    }
    return g;
  }
  static std::string table_text(const GridCells& c) {
    return column_text(c, 1) + "|" + column_text(c, 2) + "|" + column_text(c, 3);
  }
};

TEST_F(GridHelpBlock, RowKeysMoveTheValuesOrTheWholeRows) {
  struct Case {
    Member member;
    std::vector<std::string> keys;
    const char* table;
  } cases[] = {
      // " CUT" on row 3
      {Member::C005, {"DOWN", "DOWN", "F7"},
       "A,B,C,D,E,F,G,H,I,J|1,2,4,5,6,7,8,9,10,|10,20,40,50,60,70,80,90,100,"},
      {Member::C006, {"DOWN", "DOWN", "F7"},
       "A,B,D,E,F,G,H,I,J,|1,2,4,5,6,7,8,9,10,|10,20,40,50,60,70,80,90,100,"},
      {Member::C007, {"DOWN", "DOWN", "F7"},
       "A,B,D,E,F,G,H,I,J,|1,2,4,5,6,7,8,9,10,|10,20,40,50,60,70,80,90,100,"},
      // " INS" on row 1
      {Member::C006, {"F10"}, ",A,B,C,D,E,F,G,H,I|,1,2,3,4,5,6,7,8,9|,10,20,30,40,50,60,70,80,90"},
      {Member::C005, {"F10"}, "A,B,C,D,E,F,G,H,I,J|,1,2,3,4,5,6,7,8,9|,10,20,30,40,50,60,70,80,90"},
      // "COPY" on row 2, "PASTE" on row 5: the item name comes along only with whole rows
      {Member::C006, {"DOWN", "F8", "DOWN", "DOWN", "DOWN", "F9"},
       "A,B,C,D,B,E,F,G,H,I|1,2,3,4,2,5,6,7,8,9|10,20,30,40,20,50,60,70,80,90"},
      {Member::C005, {"DOWN", "F8", "DOWN", "DOWN", "DOWN", "F9"},
       "A,B,C,D,E,F,G,H,I,J|1,2,3,4,2,5,6,7,8,9|10,20,30,40,20,50,60,70,80,90"},
      // "PASTE" before any copy inserts a row empty in the columns the row keys touch
      {Member::C007, {"F9"}, ",A,B,C,D,E,F,G,H,I|,1,2,3,4,5,6,7,8,9|,10,20,30,40,50,60,70,80,90"},
      {Member::C005, {"F9"}, "A,B,C,D,E,F,G,H,I,J|,1,2,3,4,5,6,7,8,9|,10,20,30,40,50,60,70,80,90"},
  };
  for (const auto& c : cases) {
    TextGrid g = standard_table();
    RecordingWindow rw(c.keys);
    rw.backend().add_script({"ESC"});
    run(c.member, g);
    EXPECT_EQ(table_text(g.cells), c.table) << name(c.member) << " " << c.keys.back();
  }
}

TEST_F(GridHelpBlock, WithEveryColumnEditableTheMembersGiveTheSameCells) {
  std::vector<std::string> keys = {"DOWN", "F8", "DOWN", "F7", "F9", "DOWN", "F10", "x", "RIGHT", "F4", "RIGHT", "F5"};
  std::string first;
  for (Member m : {Member::C005, Member::C006, Member::C007}) {
    TextGrid g = standard_table(1);
    RecordingWindow rw(keys);
    rw.backend().add_script({"ESC"});
    run(m, g);
    if (m == Member::C005) first = table_text(g.cells);
    EXPECT_EQ(table_text(g.cells), first) << name(m);
  }
  EXPECT_EQ(first, "A,B,C,x,D,E,F,G,H,I|1,2,3,,4,5,6,7,8,9|1,2,3,,4,5,6,7,8,9");
}

TEST_F(GridHelpBlock, HelpLinesStandInTheirFrame) {
  struct Case {
    Member member;
    int first_row;
    int frame_y;  // top of the help frame of the key bar
  } cases[] = {{Member::C005, 17, 298}, {Member::C006, 17, 298}, {Member::C007, 16, 279}};
  for (const auto& c : cases) {
    TextGrid g = standard_table();
    g.help[4] = "";  // an empty line prints nothing
    RecordingWindow rw({"ESC"});
    run(c.member, g);
    const Window& w = rw.window();
    EXPECT_TRUE(has_box(w, Primitive::Kind::FillBox, 38, c.frame_y, 140, c.frame_y + 22, 13)) << name(c.member);
    EXPECT_EQ(row_utf8(w, c.first_row - 1), "");
    EXPECT_EQ(txt(w, 19, c.first_row, 6), utf("説明１"));
    EXPECT_EQ(w.cell(19, c.first_row).fg, 7);
    EXPECT_EQ(txt(w, 19, c.first_row + 2, 6), utf("説明３"));
    EXPECT_EQ(row_utf8(w, c.first_row + 3), "");
    EXPECT_EQ(txt(w, 19, 20, 6), utf(c.member == Member::C007 ? "説明５" : "      "));
  }
}

TEST_F(GridHelpBlock, FiveHelpLinesAreFramedInTheLargeLayoutToo) {
  TextGrid g = standard_table();
  RecordingWindow rw({"ESC"});
  CoverArea = 2;
  rw.window().set_layout(2);
  run(Member::C007, g);
  EXPECT_TRUE(has_box(rw.window(), Primitive::Kind::Box, 185, 349, 771, 460, 13));
  EXPECT_EQ(txt(rw.window(), 19, 16, 6), utf("説明１"));
}

TEST_F(GridHelpBlock, RowNumbersHaveFourDigitsAndTheFrameIsNeverWidened) {
  // 9999 rows: the last one is reached with SUP and shows its number in full.
  TextGrid g(5);
  g.column(" 値", "####").rows(9999, 10);
  std::vector<std::string> keys(1111, "SUP");
  keys.push_back("ESC");
  RecordingWindow rw(keys);
  run(Member::C005, g);
  EXPECT_EQ(rw.waits().back().text(6, 13, 5), "9999 ");
  EXPECT_EQ(rw.backend().beeps, 1);
  EXPECT_TRUE(has_box(rw.window(), Primitive::Kind::Box, 45, 52, 15 * 8, 14 * 18, 15));

  TextGrid big(5);
  big.column(" 値", "####").rows(10000, 10);
  RecordingWindow rw2({"ESC"});
  run(Member::C007, big);
  EXPECT_EQ(rw2.waits().back().text(6, 4, 5), "    1");
  EXPECT_TRUE(has_box(rw2.window(), Primitive::Kind::Box, 45, 52, 15 * 8, 14 * 18, 15));
}

TEST_F(GridHelpBlock, EndKeysDirectionAndColumnKeysAreThoseOfTheTableGrid) {
  struct Case {
    std::vector<int> flags;
    std::vector<std::string> keys;
    const char* key;
    const char* col2;
    int direction;
  } cases[] = {
      {{0, -1, -1}, {"7", "F1"}, "F1", "17,2,3", 1},
      {{0, -1, -1}, {"F2"}, "F2", "1,2,3", 1},
      {{0, 0, 0}, {"F1", "F2", "ESC"}, "ESC", "1,2,3", 1},
      {{0, 0, 0}, {"RET", "9", "ESC"}, "ESC", "1,29,3", 1},  // down the column as passed
      {{0, 0, 0}, {"F3", "RET", "9", "ESC"}, "ESC", "1,2,3", 0},
      {{0, 0, 0}, {"F6", "RIGHT", "F5", "LEFT", "F4"}, "ESC", ",,", 1},
  };
  for (Member m : {Member::C005, Member::C006, Member::C007}) {
    for (const auto& c : cases) {
      TextGrid g = standard_table(2, 3);
      g.s.direction = 1;
      g.s.end_flags = c.flags;
      RecordingWindow rw(c.keys);
      rw.backend().add_script({"ESC"});
      run(m, g);
      EXPECT_EQ(g.key, c.key) << name(m);
      EXPECT_EQ(column_text(g.cells, 2), c.col2) << name(m) << " " << c.keys.front();
      EXPECT_EQ(g.s.direction, c.direction);
      EXPECT_EQ(utf(g.labels[3]), utf("Inp↓"));
      EXPECT_EQ(utf(g.labels[10]), " INS");
    }
  }
}

}  // namespace
}  // namespace kov::test
