// Colour fills of the main window and the pixel colours of a bitmap file.
#include <algorithm>

#include "print_test_support.h"

using namespace kov;

namespace {

class ColourFill : public test::PrintTest {
 protected:
  std::vector<Primitive> fills() {
    std::vector<Primitive> out;
    for (const auto& p : hw.window().primitives())
      if (p.kind == Primitive::Kind::FillBox) out.push_back(p);
    return out;
  }
};

struct Segments {
  std::vector<float> cx = std::vector<float>(11), cy = std::vector<float>(11);
  std::vector<float> x, chain_y, other_y;
  int count = -1;
  Segments(std::initializer_list<std::pair<float, float>> corners) {
    int i = 1;
    for (auto [px, py] : corners) cx[i] = px, cy[i] = py, ++i;
    SQUR_FILL_1(cx, cy, x, chain_y, other_y, count);
  }
};

// A 24-bit bottom-up .BMP of the given pixels (rows from the top, red + 256 green + 65536 blue).
std::string bmp24(const std::vector<std::vector<std::uint32_t>>& rows) {
  const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
  const int stride = (w * 3 + 3) / 4 * 4;
  auto le = [](std::string& s, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s += static_cast<char>(v >> (8 * i) & 255);
  };
  std::string b = "BM";
  le(b, 54 + stride * h, 4);
  le(b, 0, 4);
  le(b, 54, 4);
  le(b, 40, 4);
  le(b, w, 4);
  le(b, h, 4);
  le(b, 1, 2);
  le(b, 24, 2);
  le(b, 0, 4);
  le(b, stride * h, 4);
  le(b, 2835, 4);
  le(b, 2835, 4);
  le(b, 0, 4);
  le(b, 0, 4);
  for (int y = h - 1; y >= 0; --y) {
    std::string row;
    for (std::uint32_t c : rows[y]) {
      row += static_cast<char>(c >> 16 & 255);  // blue, green, red
      row += static_cast<char>(c >> 8 & 255);
      row += static_cast<char>(c & 255);
    }
    row.resize(stride, '\0');
    b += row;
  }
  return b;
}

}  // namespace

TEST_F(ColourFill, ScaledComponentsLimitedFromAbove) {
  RGB_COLOR_PR(10, 20, 30, 40, 200, 100, 50, 2);
  HG_COLOR_PR(30, 40, 10, 20, 65280, 0.5f);  // green 127.5 rounds to 128; corners reversed
  RGB_COLOR_PR(0, 0, 5, 5, 200, 100, 50, 0);
  auto f = fills();
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].rgb, rgb_colour(255, 200, 100));
  EXPECT_EQ(f[1].rgb, rgb_colour(0, 128, 0));
  EXPECT_EQ(f[2].rgb, rgb_colour(0, 0, 0));
  EXPECT_EQ(std::vector<int>({f[1].x1, f[1].y1, f[1].x2, f[1].y2}), std::vector<int>({10, 20, 30, 40}));
  EXPECT_EQ(f[0].color, 0);
  // Colour 0 is black again for whatever is drawn next.
  EXPECT_EQ(hw.window().palette(0), rgb_colour(0, 0, 0));
}

TEST_F(ColourFill, NegativeComponentIsAnError) {
  EXPECT_EQ(test::error_number([] { RGB_COLOR_PR(0, 0, 1, 1, 10, 10, 10, -1); }), 5);
  EXPECT_EQ(test::error_number([] { RGB_COLOR_PR(0, 0, 1, 1, -0.4f, 0, 0, 1); }), 0);  // rounds to 0
}

TEST_F(ColourFill, SquareGivesTenSegments) {
  Segments s({{10, 10}, {20, 10}, {20, 20}, {10, 20}});
  ASSERT_EQ(s.count, 10);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(s.x[k], 9 + k);
    EXPECT_EQ(s.chain_y[k], 10);
    EXPECT_EQ(s.other_y[k], 20);
  }
  EXPECT_EQ(s.cx[5], 10);  // copies of the corners
  EXPECT_EQ(s.cy[8], 20);
}

TEST_F(ColourFill, SlantedQuadrilateralMeetsTheOppositeSide) {
  // Chain 1-2 from (0, 0) to (4, 4) (y = x); opposite side 3-4 at y = 10; sides 2-3, 4-1
  // are vertical.
  Segments s({{0, 0}, {4, 4}, {4, 10}, {0, 10}});
  ASSERT_EQ(s.count, 4);
  EXPECT_EQ(s.chain_y[3], 2);
  EXPECT_EQ(s.other_y[3], 10);
}

TEST_F(ColourFill, EdgeCasesOfTheChain) {
  EXPECT_EQ(Segments({{5, 0}, {5, 10}, {5, 20}, {5, 30}}).count, 0);   // all on one vertical
  EXPECT_EQ(Segments({{-5, 0}, {10, 0}, {10, 10}, {-5, 10}}).count, 0);  // chain starts below x = 0
  // A chain edge running left (8 to -2) gives its steps down to x = 0 only.
  Segments left({{-4, 0}, {8, 2}, {-2, 6}, {10, 9}});
  EXPECT_EQ(left.count, 26);
  EXPECT_EQ(*std::min_element(left.x.begin() + 1, left.x.begin() + 1 + left.count), 0);
  // 3000 units wide: exactly 2000 segments, the rest is lost.
  EXPECT_EQ(Segments({{0, 0}, {3000, 0}, {3000, 10}, {0, 10}}).count, 2000);
  // Far-off corners end at once instead of stepping forever.
  EXPECT_EQ(Segments({{3e7f, 0}, {6e7f, 5}, {6e7f, 9}, {3e7f, 7}}).count, 2000);
}

TEST_F(ColourFill, QuadrilateralPaintsEdgeBoxesThenBars) {
  HG_SQUERCOLOR_PR(10, 10, 20, 10, 20, 20, 10, 20, 255, 1);
  auto f = fills();
  ASSERT_EQ(f.size(), 4u + 10);
  EXPECT_EQ(std::vector<int>({f[1].x1, f[1].y1, f[1].x2, f[1].y2}), std::vector<int>({20, 10, 20, 20}));
  EXPECT_EQ(std::vector<int>({f[4].x1, f[4].y1, f[4].x2, f[4].y2}), std::vector<int>({10, 10, 10, 20}));
  for (const auto& p : f) EXPECT_EQ(p.rgb, rgb_colour(255, 0, 0));
  EXPECT_EQ(hw.window().palette(0), rgb_colour(0, 0, 0));
}

TEST_F(ColourFill, BitmapColoursRowByRow) {
  const std::uint32_t white = rgb_colour(255, 255, 255), red = rgb_colour(255, 0, 0);
  test::write_bytes("PIC.BMP", bmp24({{red, 0, red}, {0, red, white}}));
  hw.window().print("old text");
  std::vector<std::vector<float>> colours(1, std::vector<float>(1, -7));  // grows to the picture
  float last_row = 0, last_col = 0;
  BITMAPCOLORGET("", "pic", colours, last_row, last_col);
  EXPECT_EQ(last_row, 1);
  EXPECT_EQ(last_col, 2);
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours[0], (std::vector<float>{255, 0, 255}));
  EXPECT_EQ(colours[1], (std::vector<float>{0, 255, 16777215}));
  EXPECT_EQ(row(0), " I=   1  P=    16777215");
  EXPECT_EQ(row(1), "");
  const auto& prims = hw.window().primitives();
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_EQ(prims[0].kind, Primitive::Kind::Image);
  EXPECT_EQ(std::vector<int>({prims[0].x1, prims[0].y1, prims[0].x2, prims[0].y2}), std::vector<int>({0, 0, 2, 1}));

  EXPECT_EQ(test::error_number([&] { BITMAPCOLORGET("", "NONE", colours, last_row, last_col); }), 53);
}

TEST_F(ColourFill, ATallBitmapShowsItsProgressAFewTimesInsteadOfEveryRow) {
  const std::uint32_t white = rgb_colour(255, 255, 255);
  test::write_bytes("TALL.BMP", bmp24(std::vector<std::vector<std::uint32_t>>(6000, {white, 0})));
  std::vector<std::vector<float>> colours;
  float last_row = 0, last_col = 0;
  const std::uint64_t before = hw.window().generation();
  BITMAPCOLORGET("", "tall", colours, last_row, last_col);
  EXPECT_EQ(last_row, 5999);
  ASSERT_EQ(colours.size(), 6000u);
  EXPECT_EQ(colours[5999], (std::vector<float>{16777215, 0}));
  // The first and the last row and a few more a second, not 6000 lines: the scan takes well
  // under a second here, so the window changes a few dozen times at most.
  EXPECT_LT(hw.window().generation() - before, 300u);
  EXPECT_EQ(row(0), " I=5999  P=           0");
}
