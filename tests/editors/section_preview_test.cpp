// The section preview: grid step, coordinate grid with its numbers, frame, preview files,
// and a small model drawn from its preview files.
#include "editors/section_preview.h"

#include "platform/program_state.h"
#include "sketch_test_support.h"

namespace kov::test {
namespace {

class SectionPreview : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    CoverArea = 1;
  }
  // Draws the grid and frame of a window; returns what was drawn.
  std::vector<Primitive> grid(const DataWindow& window) {
    hw.window().clear_primitives();
    const SectionView v = section_view(window);
    preview_grid(v);
    preview_frame(v);
    return hw.window().primitives();
  }
  // A full-height vertical line of the small preview window (y 85..185 mm: pixels 297..47).
  static int vertical(const std::vector<Primitive>& p, int x, int color) { return count_line(p, x, 297, x, 47, color); }
  static int horizontal(const std::vector<Primitive>& p, int y, int color) { return count_line(p, 40, y, 440, y, color); }
  TempDir dir;
  HeadlessWindow hw;
};

TEST_F(SectionPreview, TheStepComesFromTheWidthAlone) {
  struct Case {
    float w, d;
  } cases[] = {{5, 2},      {20, 2},      {20.5f, 5},   {50, 5},      {200, 10},     {500, 20},
               {1000, 50},  {2000, 100},  {4000, 200},  {4500, 250},  {5000, 250},   {6000, 1000},
               {7500, 1000}, {10000, 1000}, {12000, 1000}, {15000, 1000}, {16000, 2000}, {20000, 2000},
               {30000, 5000}, {100000, 10000}};
  for (const Case& c : cases) EXPECT_EQ(grid_step(c.w), c.d) << c.w;
}

TEST_F(SectionPreview, GridLinesTicksAndNumbersOfAWindow) {
  // x 0..100, y 50..100: k = 1.6, d = 10. Plot colour 11 shows as 8, plot colour 2 as 9.
  const auto p = grid({0, 100, 50, 100});
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(vertical(p, 40 + 40 * i, 8), 1) << i;  // x = 0, 16, ..., 160 mm
  EXPECT_EQ(vertical(p, 480, 8), 0);
  for (int y : {297, 257, 217, 177, 137, 97, 57}) EXPECT_EQ(horizontal(p, y, 8), 1) << y;  // 50 .. 110 m
  EXPECT_EQ(lines_in(p, 8).size(), 18u);
  // Lines on multiples of 50 m are drawn again in colour 2 (the frame's sides add one).
  EXPECT_EQ(vertical(p, 40, 9), 2);
  EXPECT_EQ(vertical(p, 240, 9), 1);
  EXPECT_EQ(vertical(p, 440, 9), 2);
  EXPECT_EQ(vertical(p, 80, 9), 0);
  EXPECT_EQ(horizontal(p, 297, 9), 2);
  EXPECT_EQ(horizontal(p, 97, 9), 1);
  EXPECT_EQ(horizontal(p, 257, 9), 0);
  // Tick marks one millimetre outside the frame.
  EXPECT_EQ(count_line(p, 37, 257, 40, 257, 9), 1);
  EXPECT_EQ(count_line(p, 80, 300, 80, 297, 9), 1);
  // Numbers (colour 6, shown 13): 50 below x = 80 mm, its digits from 79 mm, 78..83 mm high;
  // 100 left of y = 165 mm; none for 10 or 60.
  EXPECT_GT(lines_within(p, 13, 237, 302, 251, 316), 0);
  EXPECT_EQ(lines_within(p, 13, 220, 300, 236, 320), 0);
  EXPECT_GT(lines_within(p, 13, 18, 84, 38, 98), 0);
  EXPECT_EQ(lines_within(p, 13, 60, 300, 100, 320), 0);   // 10 m
  EXPECT_EQ(lines_within(p, 13, 10, 244, 38, 259), 0);    // 60 m
  // The frame: plot colour 2 around 0..160 x 85..185 mm.
  EXPECT_EQ(count_line(p, 440, 297, 440, 47, 9) + count_line(p, 40, 47, 40, 297, 9), 4);
}

TEST_F(SectionPreview, TheFirstTickMayFallOutsideTheFrameAndNegativeTicksAreNumbered) {
  // Xmin = 3 with d = 2: the first line stands at 2 m, k x 1 = 10 mm left of the frame.
  auto p = grid({3, 13, 0, 10});
  EXPECT_EQ(vertical(p, 15, 8), 1);
  // From -11 m: -10 is a multiple of 5 d and numbered (drawn again in colour 2); -4 is not.
  p = grid({-11, -1, 0, 10});
  EXPECT_EQ(vertical(p, 65, 9), 1);
  EXPECT_EQ(vertical(p, 215, 9), 0);
  EXPECT_EQ(vertical(p, 215, 8), 1);
}

TEST_F(SectionPreview, EachDirectionStopsAfter200Lines) {
  // Width 10, height 1000: d = 2 both ways, k = 0.1; 200 lines span 39.8 mm.
  const auto p = grid({0, 10, 0, 1000});
  int vert = 0, horiz = 0;
  for (const auto& q : lines_in(p, 8)) {
    if (q.x1 == q.x2 && q.y1 == 297 && q.y2 == 47) ++vert;
    if (q.y1 == q.y2 && q.x1 == 40 && q.x2 == 440) ++horiz;
  }
  EXPECT_EQ(vert, 200);
  EXPECT_EQ(horiz, 200);
}

TEST_F(SectionPreview, AWindowWithoutExtentStillDrawsAGridAndItsFrame) {
  for (DataWindow w : {DataWindow{5, 5, 5, 5}, DataWindow{50, 0, 10, 0}}) {
    const auto p = grid(w);
    EXPECT_EQ(count_line(p, 40, 297, 440, 297, 9) >= 1, true);
    EXPECT_GT(lines_in(p, 8).size(), 0u);
    EXPECT_LE(lines_in(p, 8).size(), 400u);
  }
}

TEST_F(SectionPreview, FilesAreDrawnInSlotOrderEachFromItsOwnLines) {
  auto rec = [](int colour, int x) {
    return "Line\\ " + std::to_string(colour) + "\\ 0\\ \\ 0\\ " + std::to_string(x) + "\\ 100\\ " +
           std::to_string(x + 1) + "\\ 100\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\ 0\\";
  };
  write_lines("A.GR", {rec(1, 1), rec(1, 2), rec(1, 3), rec(1, 4), rec(1, 5)});
  write_lines("B.GR", {rec(4, 11), rec(4, 12), rec(4, 13)});
  write_lines("C.GR", {rec(5, 20)});
  write_bytes("E.GR", "");
  PreviewFiles names(32);
  names[1] = "A.GR";
  names[3] = "MISSING.GR";
  names[5] = "B.GR";
  names[6] = "E.GR";
  names[31] = "C.GR";  // only slots 1 to 30 are drawn
  hw.window().clear_primitives();
  preview_files(names);
  const auto& p = hw.window().primitives();
  ASSERT_EQ(p.size(), 8u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(p[i].color, 3) << i;
  for (int i = 5; i < 8; ++i) EXPECT_EQ(p[i].color, 5) << i;
}

TEST_F(SectionPreview, ASmallModelIsDrawnInThePreviewWindow) {
  // x 0..100 m, y 0..50 m: a point (X, Y) lands on the pixel (4X + 40, 297.5 - 4Y).
  const DataWindow window{0, 100, 0, 50};
  PreviewFiles files(kPreviewFileSlots + 1);
  auto write = [&](int slot, const std::string& name, int colour, const char* style, Points pts) {
    files[slot] = name;
    XYDATA(name, colour, style, pts.x, pts.y, pts.n(), window);
  };
  write(1, "GRND01.GR", 7, "0", {{0, 30}, {40, 30}, {70, 45}, {100, 45}});
  write(2, "GRND02.GR", 6, "1", {{0, 15}, {100, 20}});
  write(3, "WATER.GR", 3, "1", {{0, 20}, {100, 25}});
  write(11, "SLIP_1.GR", 4, "1", {{20, 30}, {50, 10}, {80, 40}});
  write(29, "BankCut.GR", 2, "0", {{0, 30}, {40, 30}, {55, 37.5f}, {100, 37.5f}});
  hw.window().clear_primitives();
  draw_section_preview(section_view(window), files);
  const auto p = hw.window().primitives();

  struct Seg {
    int x1, y1, x2, y2, color, style;
    const char* what;
  } segs[] = {
      {40, 177, 200, 177, 15, 0, "ground"},   {200, 177, 320, 117, 15, 0, "ground"},
      {320, 117, 440, 117, 15, 0, "ground"},  {40, 237, 440, 217, 13, 2, "stratum 2, dotted"},
      {40, 217, 440, 197, 11, 2, "water"},    {120, 177, 240, 257, 5, 2, "slip"},
      {240, 257, 360, 137, 5, 2, "slip"},     {40, 177, 200, 177, 9, 0, "fill and cut"},
      {200, 177, 260, 147, 9, 0, "fill and cut"}, {260, 147, 440, 147, 9, 0, "fill and cut"},
  };
  for (const Seg& s : segs) {
    bool found = false;
    for (const auto& q : lines_in(p, s.color))
      found |= q.x1 == s.x1 && q.y1 == s.y1 && q.x2 == s.x2 && q.y2 == s.y2 && q.style == s.style;
    EXPECT_TRUE(found) << s.what << " " << s.x1 << "," << s.y1;
  }
  // Every line of the files lies in the preview window, drawn after the grid and the frame.
  std::size_t first_file_line = p.size();
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i].kind == Primitive::Kind::Line && p[i].color == 15) first_file_line = std::min(first_file_line, i);
  for (std::size_t i = first_file_line; i < p.size(); ++i) {
    EXPECT_GE(std::min(p[i].x1, p[i].x2), 40);
    EXPECT_LE(std::max(p[i].x1, p[i].x2), 440);
    EXPECT_GE(std::min(p[i].y1, p[i].y2), 47);
    EXPECT_LE(std::max(p[i].y1, p[i].y2), 297);
    EXPECT_NE(p[i].color, 8);
  }
  EXPECT_EQ(p.size() - first_file_line, 3u + 1u + 1u + 2u + 3u);
  EXPECT_EQ(PlotDevice, "");
}

}  // namespace
}  // namespace kov::test
