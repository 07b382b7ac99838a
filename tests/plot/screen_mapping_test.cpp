// Paper to pixel mapping, colour and style tables, lines, boxes, circles and pens on the screen.
#include <cmath>

#include "plot_fixture.h"

namespace kov::test {
namespace {

using Kind = Primitive::Kind;

class ScreenMapping : public PlotTest {};

// Landscape ("N", "" and the unknown "X") maps x to 40 + 2.5x and y to 510 - 2.5y; portrait ("Y")
// maps x to 290 + 1.75x and y to 510 - 1.75y.
TEST_F(ScreenMapping, PaperPointToPixel) {
  struct Case { std::string layout; float x, y, px, py; } cases[] = {
      {"N", 0, 0, 40, 510},        {"N", 100, 50, 290, 385},  {"N", 10.3f, 20.1f, 65, 459},
      {"N", -16.1f, 0, -1, 510},   {"", 0, 0, 40, 510},       {"", 100, 50, 290, 385},
      {"Y", 0, 0, 290, 510},       {"Y", 100, 100, 465, 335}, {"Y", 10.3f, 20.1f, 308, 474},
      {"N", 0, 204.1f, 40, -1},    {"X", 100, 50, 290, 385},
  };
  // Pixels are rounded down, not truncated: 10.3 gives 65.75 → 65, while -16.1 gives -0.25 → -1
  // and y = 204.1 gives -1 too.
  for (auto& c : cases) {
    PlotLayout = c.layout;
    float px = 0, py = 0;
    P_TODIS(c.x, c.y, px, py);
    EXPECT_EQ(px, c.px) << c.layout << " " << c.x;
    EXPECT_EQ(py, c.py) << c.layout << " " << c.y;
  }
}

// Baseline selection 1 lowers the landscape point from y 385 to 475, 90 pixels; the portrait point
// stays at (465, 335).
TEST_F(ScreenMapping, BaselineSelectionMovesLandscapeOnly) {
  ScreenBaselineSel = 1;
  float px = 0, py = 0;
  P_TODIS(100, 50, px, py);
  EXPECT_EQ(px, 290);
  EXPECT_EQ(py, 475);
  PlotLayout = "Y";
  P_TODIS(100, 100, px, py);
  EXPECT_EQ(px, 465);
  EXPECT_EQ(py, 335);
}

// The result is a * (d - b) + c: 2 * (13 - 10) + 5 = 11 and 0.5 * (-4 - 0) + 20 = 18.
TEST_F(ScreenMapping, GraphScaling) {
  float out = 0;
  GR_HEN(2, 10, 5, 13, out);
  EXPECT_EQ(out, 11);
  GR_HEN(0.5f, 0, 20, -4, out);
  EXPECT_EQ(out, 18);
}

// The layout starts empty; code 1 chooses "Y", and every other code tried, negative included,
// chooses "N".
TEST_F(ScreenMapping, LayoutCodes) {
  EXPECT_EQ(PlotLayout, "");
  for (int code : {0, 2, 3, -1}) {
    PP_CHANGEXY(code);
    EXPECT_EQ(PlotLayout, "N");
  }
  PP_CHANGEXY(1);
  EXPECT_EQ(PlotLayout, "Y");
}

TEST_F(ScreenMapping, LineColoursAndStyles) {
  // Window styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
  struct Case { int lineType, colour; int style, screen; } cases[] = {
      {0, 0, 0, 15}, {1, 1, 2, 3},  {2, 2, 1, 9},  {3, 3, 3, 11}, {4, 4, 4, 5},
      {5, 5, 2, 7},  {6, 6, 2, 13}, {0, 7, 0, 15}, {0, 9, 0, 8},  {0, 11, 0, 8},
      {0, -1, 0, 8},
  };
  // Line types 1, 5 and 6 all give dashes and type 2 dots; colours 0 and 7 both give 15, and any
  // colour outside 0..7 gives 8.
  for (auto& c : cases) {
    hw.window().clear_primitives();
    P_LINE(0, 0, 100, 50, c.lineType, c.colour);
    ASSERT_EQ(prims().size(), 1u);
    const auto& p = prims()[0];
    EXPECT_EQ(p.kind, Kind::Line);
    EXPECT_EQ(p.style, c.style) << "line type " << c.lineType;
    EXPECT_EQ(p.color, c.screen) << "colour " << c.colour;
    EXPECT_EQ((std::vector<int>{p.x1, p.y1, p.x2, p.y2}), (std::vector<int>{40, 510, 290, 385}));
  }
  // Line types outside 0..6 draw nothing on the screen.
  hw.window().clear_primitives();
  P_LINE(0, 0, 100, 50, 7, 1);
  P_LINE(0, 0, 100, 50, -1, 1);
  EXPECT_TRUE(prims().empty());
}

// Unlike P_LINE, an out-of-range colour here gives 0 rather than 8, while colour 2 still gives 9;
// the style is solid regardless of colour.
TEST_F(ScreenMapping, ScreenOnlyLineIsSolidWithColourZeroOutside) {
  P_LINEC(0, 0, 100, 50, 9);
  P_LINEC(0, 0, 100, 50, 2);
  ASSERT_EQ(prims().size(), 2u);
  EXPECT_EQ(prims()[0].color, 0);
  EXPECT_EQ(prims()[0].style, 0);
  EXPECT_EQ(prims()[1].color, 9);
}

// The corners (10, 20) and (60, 40) map to (65, 460) and (190, 410); the four sides run from the
// first corner along its y, and style 1 and colour 11 follow the P_LINE tables for type 2 and
// colour 3.
TEST_F(ScreenMapping, BoxesOnScreenDevices) {
  P_BOX(10, 20, 60, 40, 2, 3);
  ASSERT_EQ(prims().size(), 4u);
  std::vector<std::vector<int>> sides;
  for (auto& p : prims()) {
    sides.push_back({p.x1, p.y1, p.x2, p.y2});
    EXPECT_EQ(p.style, 1);
    EXPECT_EQ(p.color, 11);
  }
  EXPECT_EQ(sides, (std::vector<std::vector<int>>{
                       {65, 460, 190, 460}, {190, 460, 190, 410}, {190, 410, 65, 410}, {65, 410, 65, 460}}));
  hw.window().clear_primitives();
  // P_BOX2 leaves out the side along the first corner's y: it climbs the left side, crosses the
  // top and comes down the right.
  P_BOX2(10, 20, 60, 40, 0, 7);
  sides.clear();
  for (auto& p : prims()) sides.push_back({p.x1, p.y1, p.x2, p.y2});
  EXPECT_EQ(sides, (std::vector<std::vector<int>>{{65, 460, 65, 410}, {65, 410, 190, 410}, {190, 410, 190, 460}}));
}

// The centre (50, 50) maps to (165, 385) and radius 10 becomes 25 pixels at 2.5 a millimetre;
// colour 1 becomes 3 as for lines.
TEST_F(ScreenMapping, CirclesAndArcs) {
  P_CIRCLE(50, 50, 10, 0, 360, 0, 1);
  ASSERT_EQ(prims().size(), 1u);
  EXPECT_EQ(prims()[0].kind, Kind::Circle);
  EXPECT_EQ(prims()[0].x1, 165);
  EXPECT_EQ(prims()[0].y1, 385);
  EXPECT_EQ(prims()[0].radius, 25);
  EXPECT_EQ(prims()[0].color, 3);
  EXPECT_EQ(prims()[0].style, 0);

  // Arcs: the window receives the counter-clockwise angles of the turn fractions.
  struct Case { float start, end; double a1, a2; } arcs[] = {{0, 180, 0, 180}, {180, 360, 180, 360}, {0, 90, 0, 90}};
  for (auto& c : arcs) {
    hw.window().clear_primitives();
    P_CIRCLE(50, 50, 10, c.start, c.end, 3, 9);
    ASSERT_EQ(prims().size(), 1u);
    EXPECT_EQ(prims()[0].kind, Kind::Arc);
    EXPECT_EQ(prims()[0].start_deg, c.a1);
    EXPECT_EQ(prims()[0].end_deg, c.a2);
    EXPECT_EQ(prims()[0].color, 0);  // outside 0..7
    EXPECT_EQ(prims()[0].style, 0);  // circles are always solid
  }

  // Pixel radius: floor; portrait uses 1.5 pixels per millimetre.
  hw.window().clear_primitives();
  // Radius 0.1 gives 0.25 pixels, rounded down to 0; after switching to portrait, radius 4 gives 6
  // and the centre (0, 0) maps to x 290.
  P_CIRCLE(0, 0, 0.1f, 0, 360, 0, 1);
  PP_CHANGEXY(1);
  P_CIRCLE(0, 0, 4, 0, 360, 0, 1);
  EXPECT_EQ(prims()[0].radius, 0);
  EXPECT_EQ(prims()[1].radius, 6);
  EXPECT_EQ(prims()[1].x1, 290);
}

// The pen is recorded both for the console device opened here and for an empty device name.
TEST_F(ScreenMapping, PenOnScreenDevicesSetsCurrentPen) {
  P_OPEN("CONS:");
  P_PEN(2);
  EXPECT_EQ(CurrentPen, 2);
  PlotDevice = "";
  P_PEN(1);
  EXPECT_EQ(CurrentPen, 1);
}

// Coordinates of 1e30, -1e30 and NaN still yield exactly one line, with large positive pixel
// values instead of a failure.
TEST_F(ScreenMapping, FarPointsDoNotBreakTheWindow) {
  P_LINE(1e30f, -1e30f, std::nanf(""), 0, 0, 1);
  ASSERT_EQ(prims().size(), 1u);
  EXPECT_GT(prims()[0].x1, 10000);
  EXPECT_GT(prims()[0].y1, 10000);
}

}  // namespace
}  // namespace kov::test
