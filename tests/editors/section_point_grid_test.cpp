// INP_COLUM004: points typed beside the live section, the preview files they become, the
// grid's own polyline and marks, the redraw, the stratum prompt and the no-line mode.
#include "editors/point_grids.h"

#include "platform/program_state.h"
#include "screen/number_text.h"
#include "grid_test_support.h"
#include "sketch_test_support.h"

namespace kov::test {
namespace {

class SectionPointGrid : public ScreenFolderTest {
 protected:
  void run(std::vector<std::string> keys) {
    start(std::move(keys));
    INP_COLUM004(files, colour, rows, window, "地下水デ－タ", "説明１", "説明２", "説明３", cells, key);
  }
  void fill(const std::vector<std::pair<std::string, std::string>>& pts) {
    for (std::size_t i = 0; i < pts.size(); ++i) {
      cells(static_cast<int>(i) + 1, 1) = pts[i].first;
      cells(static_cast<int>(i) + 1, 2) = pts[i].second;
    }
  }
  // The points as the input pages read them back: up to the first row with both cells empty.
  Points typed_points() const {
    Points pts{};
    for (int r = 1; r <= cells.rows() && !(cells(r, 1).empty() && cells(r, 2).empty()); ++r) {
      pts.x.push_back(static_cast<float>(text_value(cells(r, 1))));
      pts.y.push_back(static_cast<float>(text_value(cells(r, 2))));
    }
    return pts;
  }
  std::vector<Primitive> drawn() const { return since_cover(rw->window()); }

  PreviewFiles files = PreviewFiles(kPreviewFileSlots + 1);
  int colour = 4;  // shown in screen colour 5
  int rows = 600;
  DataWindow window{0, 100, 0, 50};  // a point (X, Y) lands on the pixel (4X + 40, 297.5 - 4Y)
  GridCells cells{600, 2};
  KeyName key;
};

TEST_F(SectionPointGrid, TypedLinesBecomeTheirPreviewFiles) {
  // The water line of two typed points.
  colour = 3;
  run({"10.5", "RET", "20.25", "RET", "95", "RET", "25", "ESC"});
  EXPECT_EQ(key, "ESC");
  Points water = typed_points();
  ASSERT_EQ(water.n(), 2);
  XYDATA("WATER.GR", 3, "1", water.x, water.y, water.n(), window);
  EXPECT_EQ(read_bytes("WATER.GR"), golden("editors/WATER.GR"));

  // The ground surface: the top stratum's line, colour 7, solid.
  cells = GridCells(600, 2);
  colour = 7;
  run({"0", "RET", "30", "RET", "40", "RET", "30", "RET", "70", "RET", "45", "RET", "100", "RET", "45", "ESC"});
  Points ground = typed_points();
  XYDATA("GRND01.GR", 7, "0", ground.x, ground.y, ground.n(), window);
  EXPECT_EQ(read_bytes("GRND01.GR"), golden("editors/GRND01.GR"));

  // A slip surface of three vertices in the no-line mode.
  cells = GridCells(3, 2);
  rows = 3;
  key = "NOLINE";
  run({"20", "RET", "30", "RET", "50", "RET", "10", "RET", "80", "RET", "40", "ESC"});
  Points slip = typed_points();
  XYDATA("SLIP_1.GR", 4, "1", slip.x, slip.y, slip.n(), window);
  EXPECT_EQ(read_bytes("SLIP_1.GR"), golden("editors/SLIP_1.GR"));
}

TEST_F(SectionPointGrid, TheScreenHoldsThePreviewTheGridAndItsLabels) {
  write_lines("GRND01.GR", {"Line\\ 7\\ 0\\ \\ 0\\ 0\\ 133\\ 64\\ 133\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\"});
  files[1] = "GRND01.GR";
  run({"ESC"});
  const Window& w = rw->window();
  const Snapshot& s = rw->waits().back();
  EXPECT_SHOWS(s, 15, 1, "【 地下水デ－タ 】");
  EXPECT_SHOWS(s, 19, 18, "説明１");
  EXPECT_SHOWS(s, 19, 20, "説明３");
  EXPECT_SHOWS(s, 57, 3, " NO.     X        Y");
  EXPECT_SHOWS(s, 57, 4, "   1");
  EXPECT_SHOWS(s, 57, 13, "  10");
  EXPECT_EQ(s.color(57, 4), 7);  // the current row's number is not highlighted
  EXPECT_TRUE(has_box(w, Primitive::Kind::Box, 453, 52, 640, 252, 15));
  EXPECT_TRUE(has_text(w, 40, 397, "前頁", 0));
  EXPECT_TRUE(has_text(w, 152, 397, "改線", 0));
  EXPECT_TRUE(has_text(w, 282, 397, "層Get", 0));
  EXPECT_TRUE(has_text(w, 450, 397, "Copy", 0));
  const auto p = drawn();
  EXPECT_EQ(count_line(p, 40, 297, 440, 297, 9), 2);    // the preview frame's bottom and the 0 m line
  EXPECT_EQ(count_line(p, 40, 177, 200, 177, 15), 1);  // the preview file
  EXPECT_EQ(PlotDevice, "");

  // The large layout: title at column 8, the grid frame scaled to 10 x 22 cells.
  CoverArea = 2;
  run({"ESC"});
  EXPECT_SHOWS(rw->waits().back(), 8, 1, "【 地下水デ－タ 】");
  EXPECT_TRUE(has_box(rw->window(), Primitive::Kind::Box, 567, 64, 800, 308, 15));
}

TEST_F(SectionPointGrid, TheOwnPolylineEndsAtTheFirstEmptyXCell) {
  fill({{"0", "10"}, {"20", "10"}, {"40", "20"}, {"60", "20"}, {"", "30"}, {"100", "30"}});
  run({"ESC"});
  auto p = drawn();
  EXPECT_EQ(count_line(p, 40, 257, 120, 257, 5), 1);
  EXPECT_EQ(count_line(p, 120, 257, 200, 217, 5), 1);
  EXPECT_EQ(count_line(p, 200, 217, 280, 217, 5), 1);
  EXPECT_EQ(count_line(p, 280, 217, 40, 177, 5) + count_line(p, 280, 217, 360, 177, 5), 0);

  key = "NOLINE";
  run({"ESC"});
  p = drawn();
  EXPECT_EQ(count_line(p, 40, 257, 120, 257, 5) + count_line(p, 120, 257, 200, 217, 5), 0);
  EXPECT_TRUE(has_text(rw->window(), 152, 397, "改線", 0));
  for (const auto& q : rw->window().primitives()) EXPECT_FALSE(q.kind == Primitive::Kind::Text && q.x1 == 282);
}

TEST_F(SectionPointGrid, TheOwnPolylineUsesTheWritersOneSidedTest) {
  // Second point right of the window: dropped; first point above the top, second inside: drawn.
  fill({{"90", "10"}, {"110", "10"}});
  run({"ESC"});
  EXPECT_EQ(count_line(drawn(), 400, 257, 480, 257, 5), 0);
  fill({{"10", "70"}, {"20", "20"}});
  run({"ESC"});
  EXPECT_EQ(count_line(drawn(), 80, 17, 120, 217, 5), 1);
}

TEST_F(SectionPointGrid, LeavingACellMarksItsPointInsideTheWindow) {
  // An empty row marks (0, 0), the window's lower left corner: an upward triangle of size 1.
  run({"ESC"});
  EXPECT_EQ(lines_within(drawn(), 5, 37, 294, 43, 300), 3);
  window = {10, 110, 0, 50};  // (0, 0) outside: no mark
  run({"ESC"});
  EXPECT_EQ(lines_in(drawn(), 5).size(), 0u);
  // A typed point is marked after each of its cells is stored.
  window = {0, 100, 0, 50};
  run({"50", "RET", "25", "RET", "ESC"});
  EXPECT_EQ(lines_within(drawn(), 5, 236, 194, 244, 200), 3);  // (50, 25)
  EXPECT_EQ(lines_within(drawn(), 5, 236, 294, 244, 300), 3);  // (50, 0), before Y was typed
}

TEST_F(SectionPointGrid, F3DrawsTheScreenAgainWithTheNewPoints) {
  run({"0", "RET", "10", "RET", "100", "RET", "40", "F3", "7", "ESC"});
  EXPECT_EQ(key, "ESC");
  const auto p = drawn();
  EXPECT_EQ(count_line(p, 40, 257, 440, 137, 5), 1);          // the polyline through the typed points
  EXPECT_EQ(lines_within(p, 5, 436, 133, 444, 141), 0);       // the old marks are gone
  EXPECT_EQ(utf(cells(1, 1)), "07");                          // the cursor went back to row 1, column 1
  EXPECT_EQ(utf(cells(2, 1)), "100");

  key = "NOLINE";
  cells = GridCells(600, 2);
  run({"1", "F3"});
  EXPECT_EQ(key, "F3");
  EXPECT_EQ(utf(cells(1, 1)), "1");
}

TEST_F(SectionPointGrid, F5AsksForAnotherStratumInTheLineModeOnly) {
  run({"F5", "7", "x", "2"});
  EXPECT_EQ(key, "Z2");
  const Window& w = rw->window();
  EXPECT_EQ(txt(w, 19, 18, 57), utf(" 他の地層番号(１～５)を入力して下さい。" + std::string(18, ' ')));
  EXPECT_EQ(txt(w, 19, 19, 57), std::string(57, ' '));
  EXPECT_EQ(txt(w, 19, 20, 13), "      >>>7x2 ");
  run({"F5", "5"});
  EXPECT_EQ(key, "Z5");
  // A long run of wrong keys: the echo stops at the screen's last column.
  std::vector<std::string> keys = {"F5"};
  for (int i = 0; i < 70; ++i) keys.push_back("x");
  keys.push_back("3");
  run(keys);
  EXPECT_EQ(key, "Z3");
  EXPECT_EQ(rw->window().row_text(20, 28, 53), std::string(52, 'x') + " ");

  key = "NOLINE";
  rows = 3;
  run({"F5", "9", "ESC"});
  EXPECT_EQ(key, "ESC");
  EXPECT_EQ(cells(1, 1), "9");
}

TEST_F(SectionPointGrid, ThreeRowsPageByTwoAndTheRowKeysWork) {
  rows = 3;
  cells = GridCells(3, 2);
  key = "NOLINE";
  run({"SUP", "9", "ESC"});
  EXPECT_EQ(cells(3, 1), "9");
  EXPECT_TRUE(has_box(rw->window(), Primitive::Kind::Box, 453, 52, 640, 126, 15));
  EXPECT_EQ(rw->waits().back().text(57, 6, 4), "   3");

  // PASTE before any cut inserts an empty row; F6 on the Y column empties every Y cell.
  cells = GridCells(3, 2);
  fill({{"1", "2"}, {"3", "4"}});
  run({"F9", "ESC"});
  EXPECT_EQ(column_text(cells, 1), ",1,3");
  run({"RIGHT", "F6", "ESC"});
  EXPECT_EQ(column_text(cells, 2), ",,");
  EXPECT_EQ(column_text(cells, 1), ",1,3");
}

TEST_F(SectionPointGrid, AValueTooWideForTheColumnIsAskedAgain) {
  run(too_wide_then_kept());
  EXPECT_EQ(cells(1, 1), "-9999.9");
  EXPECT_EQ(rw->backend().beeps, 1);
  EXPECT_SHOWS(rw->waits().back(), 62, 4, "-9999.900");
}

}  // namespace
}  // namespace kov::test
