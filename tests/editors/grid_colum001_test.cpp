// The first form of the table grid editor, over single-precision numbers.
#include "editors/grid_editors.h"
#include "grid_test_support.h"

namespace kov::test {
namespace {

class GridColum001 : public ScreenTest {
 protected:
  static void run(NumberGrid& g) {
    INP_COLUM001(g.s, g.title, g.help[1], g.help[2], g.help[3], g.headers, g.pictures, g.cells, g.labels, g.key);
  }
  // Three number columns: " ###.##" (limit 100), "####.##" (limit 1000) and "#########.##".
  static NumberGrid table(int rows = 3, int first_column = 1, int direction = 0) {
    NumberGrid g(5, first_column, direction);
    g.column(" A", " ###.##").column(" B", "####.##").column(" C", "#########.##");
    g.rows(rows, rows);
    return g;
  }
  static std::vector<float> column(const GridNumbers& c, int col) {
    std::vector<float> v;
    for (int r = 1; r <= c.rows(); ++r) v.push_back(c(r, col));
    return v;
  }
};

using V = std::vector<float>;

TEST_F(GridColum001, TypingATableOfNumbers) {
  NumberGrid g = table();
  RecordingWindow rw({"12.5", "RET", "-3", "RET", "1e6", "RET",  // RET at the row's end: next row
                      ".5", "RET", "", "RET", "0", "ESC"});
  run(g);
  EXPECT_EQ(g.key, "ESC");
  EXPECT_EQ(column(g.cells, 1), (V{12.5f, 0.5f, 0}));
  EXPECT_EQ(column(g.cells, 2), (V{-3, 0, 0}));
  EXPECT_EQ(column(g.cells, 3), (V{1e6f, 0, 0}));
  // Row numbers in "####", values through their pictures, zero cells blank.
  const Snapshot& s = rw.waits().back();
  EXPECT_EQ(s.text(6, 4, 31), "   1   12.50  -3.00  1000000.00");
  EXPECT_EQ(s.text(6, 5, 18), "   2    0.50      ");
  EXPECT_EQ(s.color(9, 5), 7);  // the current row number is not highlighted
  EXPECT_EQ(g.labels[3], "Inp");
  EXPECT_EQ(g.labels[4], "Rcopy");
  EXPECT_EQ(rw.backend().beeps, 0);
}

TEST_F(GridColum001, ACellIsOfferedAsItsShortNumberTextOrEmpty) {
  struct Case {
    float value;
    const char* offered;
  } cases[] = {{12.5f, "12.5"}, {0.5f, ".5"}, {-1.5f, "-1.5"}, {1234567, "1.23457E+06"}, {0, ""}};
  for (const auto& c : cases) {
    NumberGrid g = table(1, 3);
    g.cells(1, 3) = c.value;
    RecordingWindow rw({"ESC"});
    run(g);
    std::string shown = rw.waits().back().text(25, 4, 12);
    EXPECT_EQ(shown, std::string(c.offered) + std::string(12 - std::string(c.offered).size(), ' '));
    EXPECT_EQ(g.cells(1, 3), c.value);
  }
}

TEST_F(GridColum001, APassedOverCellKeepsItsValueExactly) {
  NumberGrid g = table(1);
  g.cells(1, 1) = 12.345678f;  // its six-digit text would be 12.3457
  g.cells(1, 2) = 0.000015f;   // its text .000015 is longer than the field holds
  g.cells(1, 3) = 1e12f;       // beyond the column's limit, as the caller gave it
  RecordingWindow rw({"RET", "RET", "RET", "ESC"});
  run(g);
  EXPECT_EQ(column(g.cells, 1), (V{12.345678f}));
  EXPECT_EQ(column(g.cells, 2), (V{0.000015f}));
  EXPECT_EQ(column(g.cells, 3), (V{1e12f}));
  EXPECT_EQ(rw.backend().beeps, 0);
}

TEST_F(GridColum001, AnEntryTooWideForItsColumnIsRefusedWithABeep) {
  struct Case {
    const char* typed;
    float stored;
    int beeps;
  } cases[] = {{"123.45", 0, 1}, {"-150", 0, 1}, {"1e3", 0, 1}, {"99.99", 99.99f, 0}, {"abc", 0, 0}};
  for (const auto& c : cases) {
    NumberGrid g = table(1);
    RecordingWindow rw({c.typed, "ESC", "HCLR", "ESC"});
    run(g);
    EXPECT_EQ(g.cells(1, 1), c.stored) << c.typed;
    EXPECT_EQ(rw.backend().beeps, c.beeps) << c.typed;
  }
}

TEST_F(GridColum001, InputDownTheColumnAndTheDirectionKey) {
  NumberGrid g = table(3, 1, 1);
  RecordingWindow rw({"1", "RET", "2", "F3", "RET", "3", "ESC"});
  run(g);
  EXPECT_EQ(column(g.cells, 1), (V{1, 2, 0}));
  EXPECT_EQ(column(g.cells, 2), (V{0, 3, 0}));
  EXPECT_EQ(g.s.direction, 0);
  EXPECT_TRUE(has_text(rw.window(), 152, 397, "Inp→", 0));
  EXPECT_EQ(g.labels[3], "Inp");
}

TEST_F(GridColum001, ColumnAndRowKeys) {
  struct Case {
    int first_column;
    std::vector<std::string> keys;
    V col1, col2;
  } cases[] = {
      {1, {"F4", "RIGHT", "F5"}, {1, 2, 3}, {1, 2, 3}},
      {1, {"F5"}, {0, 0, 0}, {10, 20, 30}},  // nothing copied yet: the column is set to 0
      {1, {"F6", "RIGHT", "F5"}, {0, 0, 0}, {1, 2, 3}},
      {1, {"F9"}, {0, 1, 2}, {0, 10, 20}},   // paste before any copy: a row of zeros
      {1, {"DOWN", "F7"}, {1, 3, 0}, {10, 30, 0}},
      {1, {"DOWN", "F8", "UP", "F9"}, {2, 1, 2}, {20, 10, 20}},
      {1, {"DOWN", "DOWN", "F10"}, {1, 2, 0}, {10, 20, 0}},
      // With a first editable column of 2 the row keys change nothing.
      {2, {"F7", "DOWN", "F8", "F9", "F10"}, {1, 2, 3}, {10, 20, 30}},
  };
  for (const auto& c : cases) {
    NumberGrid g = table(3, c.first_column);
    for (int r = 1; r <= 3; ++r) g.cells(r, 1) = static_cast<float>(r), g.cells(r, 2) = 10.0f * r;
    RecordingWindow rw(c.keys);
    rw.backend().add_script({"ESC"});
    run(g);
    EXPECT_EQ(column(g.cells, 1), c.col1) << c.keys.back();
    EXPECT_EQ(column(g.cells, 2), c.col2) << c.keys.back();
  }
}

TEST_F(GridColum001, EndKeysIncludingF11) {
  struct Case {
    std::vector<int> flags;
    std::vector<std::string> keys;
    const char* key;
    std::size_t hard_copies;
  } cases[] = {
      {{0, -1, 0}, {"F11"}, "F11", 1},
      {{0, 0, -1}, {"F11", "F1", "F2"}, "F2", 1},  // F11 without F1's flag only redraws
      {{0, -1, 0}, {"F1"}, "F1", 0},
      {{0, 0, 0}, {"F1", "F2", "F11", "F12", "ESC"}, "ESC", 1},
  };
  for (const auto& c : cases) {
    NumberGrid g = table(2);
    g.s.end_flags = c.flags;
    RecordingWindow rw(c.keys);
    run(g);
    EXPECT_EQ(g.key, c.key);
    EXPECT_EQ(rw.backend().hard_copies.size(), c.hard_copies) << c.key;
  }
}

TEST_F(GridColum001, PagingAndClampsAreThoseOfTheTableGrid) {
  NumberGrid g(5);
  g.column(" A", "####").rows(10, 4);
  RecordingWindow rw({"SUP", "SUP", "SUP", "SUP", "7", "UP", "LEFT", "ESC"});
  run(g);
  EXPECT_EQ(g.cells(10, 1), 7);
  EXPECT_EQ(rw.backend().beeps, 1);  // SUP past row N; LEFT on the only column goes a row up
  EXPECT_EQ(rw.waits().back().text(6, 4, 4), "   7");
  EXPECT_EQ(rw.waits().back().cursor_row, 3 + 2);
}

}  // namespace
}  // namespace kov::test
