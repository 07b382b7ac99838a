// INP_COLUM003: a point list beside a sketch read from a file.
#include "editors/point_grids.h"

#include "grid_test_support.h"
#include "platform/program_state.h"
#include "sketch_test_support.h"

namespace kov::test {
namespace {

class PointGridSketch : public ScreenFolderTest {
 protected:
  void SetUp() override {
    ScreenFolderTest::SetUp();
    write_lines("S.GR", {"Line\\ 1\\ 0\\ \\ 0\\ 10\\ 100\\ 20\\ 100\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\"});
  }
  void run(std::vector<std::string> keys) {
    start(std::move(keys));
    INP_COLUM003(path, rows, "点の入力", "説明１", "説明２", "説明３", cells, scale, xo, yo, key);
  }
  std::string path = "S.GR";
  int rows = 20;
  GridCells cells{20, 2};
  float scale = 1, xo = 0, yo = 0;
  KeyName key;
};

TEST_F(PointGridSketch, TheSketchIsPlacedByScaleOffsetsAndLayout) {
  run({"ESC"});
  EXPECT_EQ(count_line(since_cover(rw->window()), 65, 260, 90, 260, 3), 1);  // (10, 100) to (20, 100) mm
  scale = 2, xo = 5;
  run({"ESC"});
  EXPECT_EQ(count_line(since_cover(rw->window()), 115, 10, 165, 10, 3), 1);  // x = 10 lands at 30 mm
  // Large layout: k = 1.23, so (12.3, 123) to (24.6, 123) mm.
  scale = 1, xo = 0;
  CoverArea = 2;
  run({"ESC"});
  EXPECT_EQ(count_line(rw->window().primitives(), 70, 202, 101, 202, 3), 1);
  EXPECT_EQ(PlotDevice, "");
}

TEST_F(PointGridSketch, NoPathOrAnEmptyFileDrawsNoSketch) {
  path = "";
  PlotDevice = "CONS:";
  run({"ESC"});
  EXPECT_TRUE(lines_in(since_cover(rw->window()), 3).empty());
  EXPECT_EQ(PlotDevice, "CONS:");
  write_bytes("E.GR", "");
  path = "E.GR";
  run({"ESC"});
  EXPECT_TRUE(lines_in(since_cover(rw->window()), 3).empty());
}

TEST_F(PointGridSketch, EndingKeys) {
  for (const char* k : {"ESC", "F1", "F2", "F11", "F12"}) {
    run({"1", k});
    EXPECT_EQ(key, k);
    EXPECT_EQ(cells(1, 1), "1") << k;
    cells(1, 1) = "";
  }
  EXPECT_EQ(rw->backend().hard_copies.size(), 0u);  // the last run ended on F12
  run({"F11"});
  EXPECT_EQ(rw->backend().hard_copies.size(), 1u);
}

TEST_F(PointGridSketch, GridLayoutLabelsAndDirection) {
  rows = 4;
  run({"SUP", "9", "F3", "ESC"});
  EXPECT_EQ(cells(4, 1), "9");  // a page of four rows moves by three
  const Window& w = rw->window();
  EXPECT_TRUE(has_box(w, Primitive::Kind::Box, 453, 52, 624, 144, 15));
  EXPECT_TRUE(has_text(w, 152, 397, "Inp", 0));
  EXPECT_TRUE(has_text(w, 338, 397, "Rcut", 0));
  EXPECT_TRUE(has_box(w, Primitive::Kind::FillBox, 150, 396, 198, 414, 11));
  EXPECT_TRUE(has_text(w, 152, 397, "Inp↓", 0));
  const Snapshot& s = rw->waits().front();
  EXPECT_SHOWS(s, 57, 3, " NO.     X       Y");
  EXPECT_SHOWS(s, 57, 4, "   1");
  EXPECT_SHOWS(s, 15, 1, "【 点の入力 】");

  // Along the row: RET in the Y column of row N goes back to the X column of row 1.
  rows = 2;
  cells = GridCells(2, 2);
  run({"1", "RET", "2", "RET", "3", "RET", "4", "RET", "5", "ESC"});
  EXPECT_EQ(column_text(cells, 1), "15,3");
}

TEST_F(PointGridSketch, AValueTooWideForTheColumnIsAskedAgain) {
  run(too_wide_then_kept());
  EXPECT_EQ(cells(1, 1), "-9999.9");
  EXPECT_EQ(rw->backend().beeps, 1);
  EXPECT_SHOWS(rw->waits().back(), 62, 4, "-9999.90");
}

}  // namespace
}  // namespace kov::test
