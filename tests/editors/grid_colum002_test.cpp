// The table grid editor with three help lines, and the entry limit of a column.
#include "editors/grid_editors.h"
#include "grid_test_support.h"
#include "platform/program_state.h"

namespace kov::test {
namespace {

// A row number right-aligned in four columns.
std::string right4(int n) {
  // Pads the decimal text of n with leading blanks to four characters, so 7 gives "   7" and 1234
  // gives "1234", matching how the grid draws row numbers.
  std::string s = std::to_string(n);
  return std::string(4 - s.size(), ' ') + s;
}

// Each test builds a TextGrid, queues keys in a RecordingWindow, runs the editor once and then
// checks the cells, the key that ended it, the labels, the beeps and the screen at each key wait.
class GridColum002 : public ScreenTest {
 protected:
  // INP_COLUM002 writes its results back through the grid's own members (cells, labels, key and
  // the state s), which is why the tests read g after the call.
  static void run(TextGrid& g) {
    INP_COLUM002(g.s, g.title, g.help[1], g.help[2], g.help[3], g.headers, g.pictures, g.cells, g.labels, g.key);
  }
  // A table of dam conditions: comment, two levels and a ratio.
  static TextGrid dam_table(int rows, int page_rows, int first_column = 1, int direction = 0) {
    // The first argument is the grid's left column (the first test reads it back as g.s.left ==
    // 5); first_column is the first editable column and direction 1 means input runs down a
    // column.
    TextGrid g(5, first_column, direction);
    // One text column whose field holds 8 bytes, then three number columns; the two "####.##"
    // columns take entries below 1000.
    g.column(" コメント", " &      &").column(" HWL", "####.##").column(" LWL", "####.##").column(" μ", " ##.##");
    // rows sets the row count and the rows per page; when there are fewer rows than a page, the
    // editor cuts page_rows down to the row count.
    g.rows(rows, page_rows);
    return g;
  }
  // One number column " ###.##" (entry limit 100) of three rows.
  static TextGrid level_table() {
    TextGrid g(5);
    g.column(" 水位", " ###.##");
    g.rows(3, 3);
    return g;
  }
};

TEST_F(GridColum002, TypingATableOfTextsAndNumbersAlongTheRows) {
  TextGrid g = dam_table(3, 3);
  // Numbers are stored as the text typed, so "1e2" stays "1e2" in the cell but is drawn through
  // "####.##" as 100.00.
  RecordingWindow rw({"上流", "RET", "12.5", "RET", "10", "RET", ".5", "RET",  // RET at the row's end: next row
                      "下流", "RET", "-3", "RET", "1e2", "RET", "0", "ESC"});
  run(g);
  EXPECT_EQ(g.key, "ESC");
  // column_text joins a column's cells with commas; the third row is never typed into, hence the
  // trailing comma.
  EXPECT_EQ(column_text(g.cells, 1), utf("上流,下流,"));
  EXPECT_EQ(column_text(g.cells, 2), "12.5,-3,");
  EXPECT_EQ(column_text(g.cells, 3), "10,1e2,");
  EXPECT_EQ(column_text(g.cells, 4), ".5,0,");
  // The page as shown before the last key: texts padded, numbers through their pictures.
  const Snapshot& s = rw.waits().back();
  EXPECT_EQ(s.text(6, 4, 34), utf("   1  上流      12.50  10.00  0.50"));
  EXPECT_EQ(s.text(6, 5, 28), utf("   2  下流      -3.00 100.00"));
  // Row 3 shows only its number: empty cells are drawn as blanks, not as 0.00.
  EXPECT_EQ(s.text(6, 6, 34), "   3" + std::string(30, ' '));
  // The labels of F3..F10; the caller's own labels stay.
  std::vector<std::string> want = {"前頁", "破棄", "Inp→", "Rcopy", "Rpste", "Rcut", " CUT", "COPY", "PASTE", " INS"};
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(utf(g.labels[i]), utf(want[i - 1])) << i;
  EXPECT_EQ(utf(g.labels[11]), utf("次頁"));
  EXPECT_EQ(g.s.left, 5);
  EXPECT_EQ(g.s.header_row, 3);
  EXPECT_EQ(rw.backend().beeps, 0);
}

TEST_F(GridColum002, InputDownTheColumnAndTheDirectionKey) {
  // Input runs down column 2 from the start: RET moves to the next row, and on row 3 (the last)
  // RET beeps and stays, so the "4" typed next is appended to "3" and gives "34".
  TextGrid g = dam_table(3, 3, 2, 1);
  RecordingWindow rw({"1", "RET", "2", "RET", "3", "RET",  // RET on row N beeps and stays
                      "4", "F3", "RET", "9", "ESC"});       // F3: along the row from here on
  run(g);
  EXPECT_EQ(column_text(g.cells, 2), "1,2,34");
  EXPECT_EQ(utf(g.cells(3, 3)), "9");
  EXPECT_EQ(rw.backend().beeps, 1);
  EXPECT_EQ(g.s.direction, 0);
  EXPECT_EQ(utf(g.labels[3]), utf("Inp↓"));  // as written at the start
  // After F3 the direction is 0, so the F3 box is filled in colour 13 and labelled "Inp→"; the
  // label vector itself keeps the text written at the start.
  EXPECT_TRUE(has_box(rw.window(), Primitive::Kind::FillBox, 150, 396, 198, 414, 13));
  EXPECT_TRUE(has_text(rw.window(), 152, 397, "Inp→", 0));
}

TEST_F(GridColum002, TheDirectionKeyDrawsTheNewDirectionOnTheF3Box) {
  struct Case {
    int direction, after, box_color;
    const char* text;
    int cover_area;
  } cases[] = {
      {0, 1, 11, "Inp↓", 1},
      {1, 0, 13, "Inp→", 1},
      {0, 1, 11, "Inp↓", 2},
      {5, 0, -1, nullptr, 1},  // another value as passed in: set to 0, nothing drawn
  };
  for (const auto& c : cases) {
    TextGrid g = dam_table(3, 3, 1, c.direction);
    RecordingWindow rw({"F3", "ESC"});
    // CoverArea is global program state, so it is set together with the window's layout and put
    // back to 0 at the end of each case.
    if (c.cover_area == 2) {
      CoverArea = 2;
      rw.window().set_layout(2);
    }
    run(g);
    EXPECT_EQ(g.s.direction, c.after);
    const Window& w = rw.window();
    if (c.text == nullptr) {
      // With a direction other than 0 or 1 the editor only resets it; the count shows no F3 box
      // was drawn on top of the usual fills.
      EXPECT_EQ(count_kind(w, Primitive::Kind::FillBox), 2 + 12 + 1) << "cover, key bar and header band only";
    } else if (c.cover_area == 2) {
      // In the large layout the F3 box moves from 150,396 to 215,469.
      EXPECT_TRUE(has_box(w, Primitive::Kind::FillBox, 215, 469, 267, 487, c.box_color));
      EXPECT_TRUE(has_text(w, 217, 470, c.text, 0));
    } else {
      EXPECT_TRUE(has_box(w, Primitive::Kind::FillBox, 150, 396, 198, 414, c.box_color));
      EXPECT_TRUE(has_text(w, 152, 397, c.text, 0));
    }
    CoverArea = 0;
  }
}

TEST_F(GridColum002, AnEntryTooWideForItsColumnIsRefusedWithABeepAndAskedAgain) {
  struct Case {
    const char* typed;
    const char* stored;  // after the first ESC, or after HCLR and ESC when it was refused
    int beeps;
  } cases[] = {
      {"123.45", "", 1},  // limit 100: never cut to "12"
      {"-150", "", 1},
      {"1e5", "", 1},     // an exponent cannot get past the limit
      {"1D3", "", 1},
      {"100", "", 1},
      {"99.99", "99.99", 0},
      {"-99.99", "-99.99", 0},
      {"abc", "abc", 0},  // not a number: stored as typed
  };
  // A refused entry beeps and is asked again, so the first ESC does not end the grid; HCLR empties
  // the field and the second ESC ends it with "". An accepted entry ends on the first ESC and the
  // last two keys are never read.
  for (const auto& c : cases) {
    TextGrid g = level_table();
    RecordingWindow rw({c.typed, "ESC", "HCLR", "ESC"});
    run(g);
    EXPECT_EQ(g.key, "ESC");
    EXPECT_EQ(g.cells(1, 1), c.stored) << c.typed;
    EXPECT_EQ(rw.backend().beeps, c.beeps) << c.typed;
  }
  // A nine-digit number in a column whose limit is 10^8.
  TextGrid g(5);
  // Nine integer digits give a limit of 10^8, so 123456789 is refused on RET while 12345678 is
  // taken.
  g.column(" 値", "#########.## ").rows(1, 1);
  RecordingWindow rw({"123456789", "RET", "HCLR", "12345678", "ESC"});
  run(g);
  EXPECT_EQ(g.cells(1, 1), "12345678");
  EXPECT_EQ(rw.backend().beeps, 1);
}

TEST_F(GridColum002, ARefusedEntryIsOfferedAgainForCorrection) {
  TextGrid g = level_table();
  // 123.45 is refused on DOWN and offered again; HELP moves the cursor before "1", DEL removes it,
  // and the second DOWN accepts 23.45 and leaves rows 2 and 3 empty.
  RecordingWindow rw({"123.45", "DOWN", "HELP", "DEL", "DOWN", "ESC"});
  run(g);
  EXPECT_EQ(column_text(g.cells, 1), "23.45,,");
  // While it was asked again, the field showed the refused text and the cursor stayed.
  const Snapshot& again = rw.waits()[2];
  EXPECT_EQ(again.text(11, 4, 7), "123.45 ");
  EXPECT_EQ(again.cursor_row, 4);
  EXPECT_EQ(again.cursor_col, 17);
  EXPECT_EQ(rw.backend().beeps, 1);
}

TEST_F(GridColum002, AnEntryOverItsLimitNeverTrapsTheGrid) {
  // The reason shown on the last help line while an entry is refused.
  const std::string why = "桁数を超える値です。訂正するか HCLR で消去して下さい。";
  const struct {
    const char* what;
    int f2_flag;
    std::vector<std::string> keys;
    const char* key;     // the ending key
    const char* stored;  // cell (1, 1), "50" at the start
    int beeps;
    const char* told;    // per wait, 1 when the help line said why the entry was refused
  } cases[] = {
      {"F2 ends at once; the refused entry is not stored", -1, {"HCLR", "123.45", "F2", "F2", "ESC"}, "F2", "50", 0,
       "000"},
      {"ESC is refused and told; F2 still ends", -1, {"HCLR", "123.45", "ESC", "F2"}, "F2", "50", 1, "0001"},
      {"ESC after HCLR", -1, {"HCLR", "123.45", "ESC", "HCLR", "ESC"}, "ESC", "", 1, "00011"},
      {"F1 is refused like ESC", -1, {"HCLR", "123.45", "F1", "HELP", "DEL", "F1"}, "F1", "23.45", 1, "000111"},
      {"a correction clears the help line", -1, {"HCLR", "123.45", "DOWN", "BS", "BS", "BS", "BS", "DOWN", "ESC"},
       "ESC", "12", 1, "000111110"},
      {"F2 without its flag ends nothing", 0, {"HCLR", "123.45", "F2", "HCLR", "ESC"}, "ESC", "", 1, "00011"},
  };
  for (const auto& c : cases) {
    TextGrid g = level_table();
    // Index 1 is F1's flag and index 2 is F2's; -1 lets that key end the grid.
    g.s.end_flags = {0, -1, c.f2_flag};
    // The cell starts as "50" so each case shows whether HCLR and the refused entry reached the
    // cell: an F2 ending keeps "50", while ESC after HCLR stores "".
    g.cells(1, 1) = "50";
    RecordingWindow rw(c.keys);
    run(g);
    EXPECT_EQ(g.key, c.key) << c.what;
    EXPECT_EQ(g.cells(1, 1), c.stored) << c.what;
    EXPECT_EQ(rw.backend().beeps, c.beeps) << c.what;
    const std::string told = c.told;
    // Checked first so that the loop below never indexes past the recorded waits.
    ASSERT_EQ(rw.waits().size(), told.size()) << c.what;
    for (std::size_t i = 0; i < told.size(); ++i) {
      const Snapshot& s = rw.waits()[i];
      // The last help line gives way to the reason while the entry is refused.
      EXPECT_EQ(s.text(19, 20, 60), utf(told[i] == '1' ? why : "説明３") + std::string(told[i] == '1' ? 6 : 54, ' '))
          << c.what << ", wait " << i;
      EXPECT_EQ(s.text(19, 18, 6), utf("説明１")) << c.what;
      if (told[i] == '1') {
        // While the reason is shown, the line is drawn in colour 6.
        EXPECT_EQ(s.color(19, 20), 6) << c.what;
      }
    }
  }
}

TEST_F(GridColum002, APassedOverCellLosesOnlyItsLeadingBlanks) {
  TextGrid g = dam_table(2, 2);
  // A cell is rewritten when the cursor passes over it, and only its leading blanks are dropped;
  // even a text longer than its field or a number over its limit is kept as given, with no beep.
  g.cells(1, 1) = "とても長いコメント";  // more than the field holds
  g.cells(1, 2) = "  18";
  g.cells(1, 3) = "123456";               // beyond the column's limit, as the caller gave it
  g.cells(1, 4) = "  .5";
  RecordingWindow rw({"RET", "RET", "RET", "RET", "ESC"});
  run(g);
  EXPECT_EQ(utf(g.cells(1, 1)), utf("とても長いコメント"));
  EXPECT_EQ(g.cells(1, 2), "18");
  EXPECT_EQ(g.cells(1, 3), "123456");
  EXPECT_EQ(g.cells(1, 4), ".5");
  EXPECT_EQ(rw.backend().beeps, 0);
}

TEST_F(GridColum002, TextColumnsTakeAnyTextThatFitsAndNeverHalfACharacter) {
  TextGrid g = dam_table(2, 2);
  // Text columns take "1e7abc" without checking it as a number; five double-byte characters are
  // ten bytes, so the field keeps the first four whole characters.
  RecordingWindow rw({"1e7abc", "DOWN", "表表表表表", "ESC"});  // the field holds 8 bytes
  run(g);
  EXPECT_EQ(g.cells(1, 1), "1e7abc");
  EXPECT_EQ(utf(g.cells(2, 1)), utf("表表表表"));
  EXPECT_EQ(rw.backend().beeps, 0);
}

TEST_F(GridColum002, CursorMovesAreHeldAtTheEdgesWithABeep) {
  struct Case {
    int first_column;
    std::vector<std::string> keys;
    const char* lands;  // row,col of the mark typed after the keys
    int beeps;
  } cases[] = {
      {1, {"LEFT"}, "1,4", 1},  // from column 1 of row 1 to the last column, held on row 1
      {1, {"UP"}, "1,1", 1},
      {1, {"DOWN", "DOWN", "DOWN"}, "3,1", 1},
      {1, {"DOWN", "LEFT"}, "1,4", 0},  // column 1: last column of the previous row
      {1, {"RIGHT", "RIGHT", "RIGHT", "RIGHT"}, "2,1", 0},
      {1, {"SDOWN"}, "1,1", 1},
      {1, {"SUP"}, "3,1", 0},
      {1, {"SUP", "SUP"}, "3,1", 1},
      {2, {"LEFT"}, "1,2", 1},   // first editable column 2: held there
      {2, {"RIGHT", "RIGHT", "RIGHT"}, "2,2", 0},
      {2, {"DOWN", "RIGHT", "RIGHT", "LEFT", "LEFT", "LEFT"}, "2,2", 1},
  };
  for (const auto& c : cases) {
    TextGrid g = dam_table(3, 3, c.first_column);
    std::vector<std::string> keys = c.keys;
    keys.insert(keys.end(), {"x", "ESC"});
    RecordingWindow rw(keys);
    run(g);
    // where finds the cell holding the typed "x" and gives it as "row,col", which shows where the
    // moves left the cursor.
    EXPECT_EQ(where(g.cells, "x"), c.lands) << c.keys.size() << " keys from column " << c.first_column;
    EXPECT_EQ(rw.backend().beeps, c.beeps) << c.lands;
  }
}

TEST_F(GridColum002, RetOnTheLastCellGoesBackToTheFirstCellAndPage) {
  TextGrid g = dam_table(6, 3, 2);
  std::vector<std::string> keys;
  // Columns 2 to 4 are editable, so six rows make 18 cells: 17 RETs reach cell (6,4) and the 18th
  // wraps round to (1,2) and shows page one again.
  for (int i = 0; i < 6 * 3; ++i) keys.push_back("RET");
  keys.insert(keys.end(), {"x", "ESC"});
  RecordingWindow rw(keys);
  run(g);
  EXPECT_EQ(where(g.cells, "x"), "1,2");
  EXPECT_EQ(rw.waits().back().text(6, 4, 4), "   1");
  EXPECT_EQ(rw.backend().beeps, 0);
}

// Ten rows on four-row pages: SUP moves three rows (a page less one), so from row 1 it goes to 4,
// then 7, then 10, and a fourth SUP beeps and holds on row 10 with rows 7 to 10 shown.
TEST_F(GridColum002, PagingScrollsAndHoldsAtTheEnds) {
  struct Case {
    std::vector<std::string> keys;
    int first_shown, current, beeps;
  } cases[] = {
      {{"DOWN", "DOWN", "DOWN", "DOWN"}, 2, 5, 0},  // DOWN on the page's last row scrolls by one
      {{"SUP"}, 1, 4, 0},                           // a page less one row
      {{"SUP", "SUP"}, 4, 7, 0},
      {{"SUP", "SUP", "SUP", "SUP"}, 7, 10, 1},     // held at row N
      {{"DOWN", "DOWN", "SDOWN"}, 1, 1, 1},         // from row 3 back to row 1
      {{"SUP", "SUP", "SUP", "SDOWN"}, 7, 7, 0},
      {{"SUP", "SUP", "SUP", "UP", "UP", "UP", "UP"}, 6, 6, 0},
  };
  for (const auto& c : cases) {
    TextGrid g(5);
    g.column(" 値", "####").rows(10, 4);
    std::vector<std::string> keys = c.keys;
    keys.insert(keys.end(), {"x", "ESC"});
    RecordingWindow rw(keys);
    run(g);
    const Snapshot& s = rw.waits().back();
    EXPECT_EQ(s.text(6, 4, 4), right4(c.first_shown)) << c.keys.size();
    EXPECT_EQ(s.text(6, 7, 4), right4(c.first_shown + 3));
    EXPECT_EQ(where(g.cells, "x"), std::to_string(c.current) + ",1");
    EXPECT_EQ(rw.backend().beeps, c.beeps);
  }
}

TEST_F(GridColum002, FewerRowsThanAPageShowOnlyThoseRows) {
  TextGrid g(5);
  g.column(" 値", "####").rows(3, 10);
  RecordingWindow rw({"SUP", "x", "ESC"});
  run(g);
  // Ten page rows were asked for but only three rows exist, so the page is three rows and SUP
  // steps by two, from row 1 to row 3.
  EXPECT_EQ(g.s.page_rows, 3);
  EXPECT_EQ(where(g.cells, "x"), "3,1");  // the page step is 2
  EXPECT_TRUE(has_box(rw.window(), Primitive::Kind::Box, 45, 52, 120, (3 + 3 + 1) * 18, 15));
  EXPECT_EQ(rw.waits().back().text(6, 7, 4), "    ");
}

TEST_F(GridColum002, ColumnKeysCopyPasteAndCutAColumn) {
  struct Case {
    std::vector<std::string> keys;
    const char* col2;
    const char* col3;
  } cases[] = {
      {{"RIGHT", "F4", "RIGHT", "F5"}, "1,2,3,4", "1,2,3,4"},
      {{"RIGHT", "F6", "RIGHT", "F5"}, ",,,", "1,2,3,4"},
      {{"RIGHT", "RIGHT", "F5"}, "1,2,3,4", ",,,"},           // nothing copied yet: empties the column
      {{"RIGHT", "9", "F4", "RIGHT", "F5"}, "19,2,3,4", "19,2,3,4"},  // the new text is stored first
      {{"RIGHT", "F4", "DOWN", "DOWN", "F6", "F5"}, "1,2,3,4", ",,,"},
  };
  for (const auto& c : cases) {
    TextGrid g = dam_table(4, 4);
    fill_column(g.cells, 2, {"1", "2", "3", "4"});
    RecordingWindow rw(c.keys);
    rw.backend().add_script({"ESC"});
    run(g);
    EXPECT_EQ(column_text(g.cells, 2), c.col2);
    EXPECT_EQ(column_text(g.cells, 3), c.col3);
  }
}

TEST_F(GridColum002, RowKeysMoveOnlyTheEditableCells) {
  struct Case {
    std::vector<std::string> keys;
    const char* col2;
    const char* col4;
  } cases[] = {
      {{"DOWN", "DOWN", "F7"}, "1,2,4,5,", "10,20,40,50,"},  // cut row 3
      {{"DOWN", "F8", "DOWN", "DOWN", "F9"}, "1,2,3,2,4", "10,20,30,20,40"},
      {{"F10"}, ",1,2,3,4", ",10,20,30,40"},  // insert on row 1: row 5 is lost
      {{"F9"}, ",1,2,3,4", ",10,20,30,40"},   // paste before any copy inserts an empty row
      {{"DOWN", "DOWN", "DOWN", "DOWN", "F7", "UP", "F9"}, "1,2,3,5,4", "10,20,30,50,40"},
      {{"DOWN", "DOWN", "DOWN", "DOWN", "F10"}, "1,2,3,4,", "10,20,30,40,"},
  };
  for (const auto& c : cases) {
    // The first editable column is 2, so the row keys F7 (cut), F8 (copy), F9 (paste as a new row)
    // and F10 (insert an empty row) shift columns 2 to 4 only, and column 1 stays "A,B,C,D,E".
    TextGrid g = dam_table(5, 5, 2);
    fill_column(g.cells, 1, {"A", "B", "C", "D", "E"});
    fill_column(g.cells, 2, {"1", "2", "3", "4", "5"});
    fill_column(g.cells, 4, {"10", "20", "30", "40", "50"});
    RecordingWindow rw(c.keys);
    rw.backend().add_script({"ESC"});
    run(g);
    EXPECT_EQ(column_text(g.cells, 1), "A,B,C,D,E");
    EXPECT_EQ(column_text(g.cells, 2), c.col2);
    EXPECT_EQ(column_text(g.cells, 4), c.col4);
  }
}

TEST_F(GridColum002, EndKeysAndKeysWithoutMeaning) {
  struct Case {
    std::vector<int> flags;
    std::vector<std::string> keys;
    const char* key;
    const char* cell;
    std::size_t hard_copies;
  } cases[] = {
      {{0, 0, 0}, {"7", "ESC"}, "ESC", "7", 0},
      {{0, -1, 0}, {"7", "F1"}, "F1", "7", 0},
      {{0, 0, -1}, {"7", "F2"}, "F2", "7", 0},
      {{0, -1, -1}, {"F2"}, "F2", "", 0},
      {{0, 0, -1}, {"F1", "8", "ESC"}, "ESC", "8", 0},  // F1 without its flag only redraws
      {{0, -1, 0}, {"F2", "8", "ESC"}, "ESC", "8", 0},
      {{0, -1, -1}, {"F11", "F12", "8", "ESC"}, "ESC", "8", 1},
      {{}, {"F1", "F2", "ESC"}, "ESC", "", 0},
  };
  for (const auto& c : cases) {
    TextGrid g = dam_table(2, 2);
    // An empty flag vector lets neither F1 nor F2 end the grid; F11 makes a hard copy and F12
    // leaves the grid running.
    g.s.end_flags = c.flags;
    RecordingWindow rw(c.keys);
    run(g);
    EXPECT_EQ(g.key, c.key);
    EXPECT_EQ(g.cells(1, 1), c.cell) << c.key;
    EXPECT_EQ(rw.backend().hard_copies.size(), c.hard_copies);
  }
}

TEST_F(GridColum002, TheCurrentRowNumberStandsOutWhenOnlyTheLastColumnIsEditable) {
  struct Case {
    int first_column, color_base, number_color;
  } cases[] = {{4, 7, 15}, {4, 3, 11}, {2, 7, 7}};
  for (const auto& c : cases) {
    TextGrid g = dam_table(3, 3, c.first_column);
    g.s.color_base = c.color_base;
    RecordingWindow rw({"DOWN", "ESC"});
    run(g);
    const Snapshot& s = rw.waits().back();
    EXPECT_EQ(s.color(9, 5), c.number_color);  // row 2, the current one
    EXPECT_EQ(s.color(9, 4), 7);
    EXPECT_EQ(s.text(6, 5, 4), "   2");
  }
}

TEST_F(GridColum002, SetUpDrawsCoverKeyBarTitleHelpAndFrame) {
  TextGrid g(5);
  g.column(" 名前", " &      &").column(" 値", "####.##").rows(3, 3);
  g.title = "条件";
  RecordingWindow rw({"ESC"});
  run(g);
  const Window& w = rw.window();
  // Text cells are 8 pixels wide and 18 high, so the first column rule at 88 is text column 11 and
  // the row rules at 90 and 108 fall between rows; the outline's bottom at 126 gets no row rule.
  EXPECT_TRUE(has_box(w, Primitive::Kind::FillBox, 0, 0, 664, 434, 15));   // cover
  EXPECT_TRUE(has_box(w, Primitive::Kind::FillBox, 38, 317, 140, 339, 13));  // three-line help frame
  EXPECT_TRUE(has_box(w, Primitive::Kind::Box, 45, 52, 216, 126, 15));       // outline
  EXPECT_TRUE(has_line(w, 45, 72, 216, 72, 15));                             // header rule
  EXPECT_TRUE(has_box(w, Primitive::Kind::FillBox, 46, 53, 215, 71, 3));     // header band
  EXPECT_TRUE(has_line(w, 45, 90, 216, 90, 1));                              // row rules
  EXPECT_TRUE(has_line(w, 45, 108, 216, 108, 1));
  EXPECT_FALSE(has_line(w, 45, 126, 216, 126, 1));
  EXPECT_TRUE(has_line(w, 88, 52, 88, 126, 15));  // column rules
  EXPECT_TRUE(has_line(w, 160, 52, 160, 126, 15));
  // The title goes in brackets at column 15; the brackets are drawn in colour 4 and the title in
  // colour 7.
  EXPECT_EQ(txt(w, 15, 1, 10), utf("【 条件 】"));
  EXPECT_EQ(w.cell(15, 1).fg, 4);
  EXPECT_EQ(w.cell(18, 1).fg, 7);
  EXPECT_EQ(w.cell(23, 1).fg, 4);
  EXPECT_EQ(txt(w, 6, 3, 4), " NO.");
  EXPECT_EQ(txt(w, 12, 3, 5), utf(" 名前"));
  EXPECT_EQ(txt(w, 21, 3, 3), utf(" 値"));
  EXPECT_EQ(w.cell(6, 3).fg, 6);
  EXPECT_EQ(w.cell(21, 3).fg, 6);
  // The three help lines are drawn at column 19 on text rows 18 to 20; row 17 above them stays
  // empty.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(txt(w, 19, 17 + i, 6), utf(g.help[i]));
    EXPECT_EQ(w.cell(19, 17 + i).fg, 7);
  }
  EXPECT_EQ(row_utf8(w, 17), "");
}

TEST_F(GridColum002, TheLargeLayoutUsesLargerCellsAndTheTitleAtColumn8) {
  TextGrid g(5);
  g.column(" 値", "####.##").rows(2, 2);
  g.title = "条件";
  RecordingWindow rw({"ESC"});
  // The large layout moves the frame to 57,64 and the title to column 8.
  CoverArea = 2;
  rw.window().set_layout(2);
  run(g);
  const Window& w = rw.window();
  EXPECT_TRUE(has_box(w, Primitive::Kind::Box, 57, 64, 180, 132, 15));
  EXPECT_TRUE(has_line(w, 110, 64, 110, 132, 15));
  EXPECT_EQ(txt(w, 8, 1, 10), utf("【 条件 】"));
}

TEST_F(GridColum002, TenThousandRowsWidenTheRowNumbersAndTheFrame) {
  struct Case {
    int rows;
    const char* number;
    int right;
  } cases[] = {{9999, "   1 ", 18 * 8}, {10000, "    1 ", 20 * 8}};
  for (const auto& c : cases) {
    TextGrid g(5);
    g.column(" 値", "#######").rows(c.rows, 10);
    RecordingWindow rw({"ESC"});
    run(g);
    EXPECT_EQ(rw.waits().back().text(6, 4, 6).substr(0, std::string(c.number).size()), c.number);
    // Ten page rows give a frame bottom of (3 + 10 + 1) × 18.
    EXPECT_TRUE(has_box(rw.window(), Primitive::Kind::Box, 45, 52, c.right, 14 * 18, 15)) << c.rows;
    EXPECT_TRUE(has_line(rw.window(), 11 * 8, 52, 11 * 8, 14 * 18, 15));  // the columns stay
  }
}

TEST_F(GridColum002, AGridWithoutRowsShowsOneEmptyRow) {
  TextGrid g(5);
  // With no rows the editor still shows one empty row, with page_rows 1; nothing typed is stored,
  // since the cells keep zero rows, and DOWN beeps because it cannot leave that row.
  g.column(" 名前", " &      &").column(" 値", "####").rows(0, 10);
  RecordingWindow rw({"abc", "RET", "12", "DOWN", "ESC"});
  run(g);
  EXPECT_EQ(g.key, "ESC");
  EXPECT_EQ(g.cells.rows(), 0);
  EXPECT_EQ(g.s.page_rows, 1);
  EXPECT_EQ(rw.backend().beeps, 1);  // DOWN held on the one row
  EXPECT_EQ(rw.waits().back().text(6, 4, 4), "   1");
}

TEST_F(GridColum002, AFieldBeyondTheScreenNeverLoopsTheCellEditor) {
  // With a left column of 70 the field would end beyond column 79, so the cell editor returns "-2"
  // without reading a key; the grid carries on, "  5" still loses its blanks, the typed "x" is
  // never stored, and the only beep is the second UP held on row 1.
  TextGrid g(70);
  g.column(" 値", "#######.#").rows(2, 2);  // the field would end at column 84
  fill_column(g.cells, 1, {"  5", "6"});
  RecordingWindow rw({"DOWN", "x", "UP", "UP", "ESC"});
  run(g);
  EXPECT_EQ(g.key, "ESC");
  EXPECT_EQ(column_text(g.cells, 1), "5,6");
  EXPECT_EQ(rw.backend().beeps, 1);
}

// INP_FORMXX derives both values from a picture: for the number pictures here, the scale is 10 to
// the number of '#' after the point and the limit is 10 to the number of '#' before it less one,
// so "####.##" gives 100 and 1000 and ".##" gives 100 and 0.1.
TEST_F(GridColum002, EntryLimitOfAColumnPicture) {
  struct Case {
    const char* picture;
    float scale, limit;
  } cases[] = {
      {" ###.##", 100, 100},   {"####.##", 100, 1000}, {"#####.## ", 100, 10000}, {"  ##.### ", 1000, 10},
      {"####", 1, 1000},       {"&     &", 1, 1e6f},   {"　###　", 1, 100},      {".##", 100, 0.1f},
  };
  for (const auto& c : cases) {
    float scale = 0, limit = 0;
    INP_FORMXX(c.picture, scale, limit);
    EXPECT_EQ(scale, c.scale) << c.picture;
    EXPECT_EQ(limit, c.limit) << c.picture;
  }
}

}  // namespace
}  // namespace kov::test
