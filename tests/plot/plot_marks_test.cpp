// Plot marks: the strokes and circles of every mark type, as the display list records them.
#include "plot_fixture.h"

namespace kov::test {
namespace {

class PlotMarks : public PlotTest {
 protected:
  void SetUp() override { P_OPEN("PRINTER"); }
  // The line and circle records of one mark, "L x1,y1,x2,y2 colour" or "C x,y r colour".
  std::vector<std::string> mark(int type, float size, int colour = 2) {
    P_OPEN("PRINTER");
    P_MARK(100, 100, size, type, colour);
    std::vector<std::string> out;
    for (auto& r : records()) {
      std::string colour_item = r.size_colour.substr(r.size_colour.find(',') + 1);
      colour_item = colour_item.substr(0, colour_item.find(','));
      if (r.tag == "\"L\"") out.push_back("L " + r.points + " " + colour_item);
      if (r.tag == "\"C\"")
        out.push_back("C " + r.points + " " + r.size_colour.substr(0, r.size_colour.find(',')) + " " +
                      colour_item);
    }
    return out;
  }
};

using Lines = std::vector<std::string>;

TEST_F(PlotMarks, StrokeMarks) {
  // Centre (100, 100), size 10, colour 2 (screen colour 9 in the records).
  struct Case { int type; Lines want; } cases[] = {
      {1, {"L 93,107,93,93 9", "L 93,93,107,93 9", "L 107,93,107,107 9", "L 107,107,93,107 9"}},
      {2, {"L 100,108,92,93.6 9", "L 92,93.6,108,93.6 9", "L 108,93.6,100,108 9"}},
      {22, {"L 100,100,92,108 9", "L 92,108,108,108 9", "L 108,108,100,100 9"}},
      {3, {"L 93,107,107,93 9", "L 93,93,107,107 9"}},
      {33, {"L 93,104,107,96 9", "L 93,96,107,104 9"}},
      {5, {"L 100,107,100,93 9", "L 93,100,107,100 9"}},
      {6, {"L 93,107,107,93 9", "L 107,93,93,93 9", "L 93,93,107,107 9", "L 107,107,93,107 9"}},
      {7, {"L 100,108.5,100,91.5 9", "L 91.5,94.3333,108.5,105.667 9", "L 91.5,105.667,108.5,94.3333 9"}},
      {9, {"L 100,108,92,100 9", "L 92,100,100,92 9", "L 100,92,108,100 9", "L 108,100,100,108 9"}},
      {11, {"L 87,113,95.6667,104.333 9", "L 87,87,95.6667,95.6667 9", "L 113,113,104.333,104.333 9",
            "L 113,87,104.333,95.6667 9"}},
      {12, {"L 100,130,95,125 9", "L 105,125,100,120 9", "L 100,80,95,75 9", "L 105,75,100,70 9",
            "L 75,105,80,100 9", "L 70,100,75,95 9", "L 125,105,130,100 9", "L 120,100,125,95 9",
            "L 100,105,92,75 9", "L 92,75,108,75 9", "L 108,75,100,105 9", "L 100,105,96,75 9",
            "L 96,75,104,75 9", "L 104,75,100,105 9"}},
      {13, {"L 93,107,93,93 9", "L 93,93,107,93 9"}},
      {14, {"L 93,107,100,93 9", "L 100,93,107,107 9"}},
      {15, {"L 93,107,100,93 9", "L 100,93,107,107 9", "L 93,114,100,100 9", "L 100,100,107,114 9"}},
      {17, {"L 96,100,104,100 9", "L 97,98,103,98 9", "L 99,96,101,96 9", "L 100,100,97,107 9",
            "L 97,107,103,107 9", "L 103,107,100,100 9"}},
  };
  for (auto& c : cases) EXPECT_EQ(mark(c.type, 10), c.want) << "type " << c.type;
}

TEST_F(PlotMarks, CircleMarks) {
  struct Case { int type; Lines want; } cases[] = {
      {0, {"C 100,100,0,1 .1 3"}},  // colour 1 whatever the argument
      {8, {"C 100,100,0,1 6 9", "C 100,100,0,1 3 9"}},
      {10, {"C 100,100,0,1 10 9"}},
      {16, {"C 95,100,.5,1 5 9", "C 105,100,0,.5 5 9"}},
      {18, {"C 100,100,0,1 2 3"}},
      {19, {"C 100,100,0,1 .1 9"}},
      {21, {"C 100,100,0,1 .1 9"}},
      {34, {"C 100,100,0,1 .1 9"}},
      {-3, {"C 100,100,0,1 .1 9"}},
  };
  for (auto& c : cases) EXPECT_EQ(mark(c.type, 10), c.want) << "type " << c.type;
}

TEST_F(PlotMarks, StarIsOnePathOfTenStrokes) {
  P_MARK(0, 0, 1, 4, 1);
  auto pts = points_of("L");
  ASSERT_EQ(pts.size(), 10u);
  for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
    std::string end = pts[k].substr(pts[k].find(',', pts[k].find(',') + 1) + 1);
    EXPECT_EQ(pts[k + 1].rfind(end, 0), 0u) << "stroke " << k << " does not continue";
  }
  // First point at 18 degrees on radius 0.8; the inner point after it at 54 degrees on
  // radius 0.305573; the top point straight above the centre.
  EXPECT_EQ(pts[0], ".760845,.247214,.179611,.247214");
  EXPECT_EQ(pts[1], ".179611,.247214,1.55766E-07,.8");
}

TEST_F(PlotMarks, SizeZeroAndNegativeSize) {
  EXPECT_EQ(mark(1, 0), Lines(4, "L 100,100,100,100 9"));
  EXPECT_EQ(mark(0, 0), Lines{"C 100,100,0,1 .1 3"});
  EXPECT_EQ(mark(10, 0), Lines{"C 100,100,0,1 0 9"});
  // A negative size turns the figure through 180 degrees; circles take the radius as it is.
  EXPECT_EQ(mark(2, -10), (Lines{"L 100,92,108,106.4 9", "L 108,106.4,92,106.4 9", "L 92,106.4,100,92 9"}));
  EXPECT_EQ(mark(10, -2), Lines{"C 100,100,0,1 -2 9"});
}

TEST_F(PlotMarks, MarkLeavesItsArgumentsAlone) {
  float x = 5, y = 6, size = 0.84f;
  int type = 4, colour = 6;
  P_MARK(x, y, size, type, colour);
  EXPECT_EQ(size, 0.84f);
  EXPECT_EQ(PlotDevice, "PRINTER");
}

}  // namespace
}  // namespace kov::test
