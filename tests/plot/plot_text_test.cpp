// Text of the plotting kit: stroke text scaled and turned, numbers by picture, place marks.
#include <cmath>

#include "plot_fixture.h"
#include "screen/number_text.h"
#include "strokefont/glyph_lookup.h"

namespace kov::test {
namespace {

using Kind = Primitive::Kind;

struct Seg {
  float x1, y1, x2, y2;
};

// Strokes of one character placed in a cell whose lower left is (cx, cy), scaled by
// pitch/6 across and height/6 up, on the paper.
std::vector<Seg> glyph_in_cell(const std::string& ch, float cx, float cy, float pitch, float height) {
  StrokeArrays g;
  int n = NUMBECTOR(ch, g);
  std::vector<Seg> out;
  for (int k = 1; k <= n; ++k)
    out.push_back({cx + g.X1[k] * pitch / 6, cy + g.Y1[k] * height / 6, cx + g.X2[k] * pitch / 6,
                   cy + g.Y2[k] * height / 6});
  return out;
}

int stroke_count(const std::string& ch) {
  StrokeArrays g;
  return NUMBECTOR(ch, g);
}

// The pixel of a landscape paper point.
int px(float x) { return static_cast<int>(std::floor(2.5 * x + 40)); }
int py(float y) { return static_cast<int>(std::floor(510 - 2.5 * y)); }

std::vector<std::vector<int>> pixels(const std::vector<Seg>& segs) {
  std::vector<std::vector<int>> out;
  for (auto& s : segs) out.push_back({px(s.x1), py(s.y1), px(s.x2), py(s.y2)});
  return out;
}

std::vector<std::vector<int>> drawn(const std::vector<Primitive>& prims) {
  std::vector<std::vector<int>> out;
  for (auto& p : prims) {
    EXPECT_EQ(p.kind, Kind::Line);
    out.push_back({p.x1, p.y1, p.x2, p.y2});
  }
  return out;
}

std::vector<Seg> cat(std::initializer_list<std::vector<Seg>> parts) {
  std::vector<Seg> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class PlotText : public PlotTest {};

TEST_F(PlotText, NumberKeepsItsCellsRightAligned) {
  // "  123": two blank cells, then 1, 2, 3 in cells starting at x = 14, 16, 18.
  P_FNUM(10, 20, "#####", 3, 2, 4, 123.4f);
  auto want = cat({glyph_in_cell("1", 14, 20, 2, 3), glyph_in_cell("2", 16, 20, 2, 3),
                   glyph_in_cell("3", 18, 20, 2, 3)});
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(drawn(prims()), pixels(want));
  for (auto& p : prims()) EXPECT_EQ(p.color, 5);  // plot colour 4 on the screen
}

TEST_F(PlotText, NumberPicturesAndOverflow) {
  struct Case { std::string picture; float value; std::vector<std::pair<std::string, int>> cells; } cases[] = {
      {"##.##", 1.5f, {{"1", 1}, {".", 2}, {"5", 3}, {"0", 4}}},
      {"##.##", -1.5f, {{"-", 0}, {"1", 1}, {".", 2}, {"5", 3}, {"0", 4}}},
      // "% 123.456": "%" and the blank are empty cells.
      {"##.##", 123.456f, {{"1", 2}, {"2", 3}, {"3", 4}, {".", 5}, {"4", 6}, {"5", 7}, {"6", 8}}},
      // A full-width picture is made half-width first.
      {"＃＃．＃", 2.25f, {{"2", 1}, {".", 2}, {"3", 3}}},
  };
  for (auto& c : cases) {
    hw.window().clear_primitives();
    P_FNUM(0, 0, c.picture, 6, 6, 1, c.value);
    std::vector<Seg> want;
    for (auto& [ch, cell] : c.cells) {
      auto g = glyph_in_cell(ch, 6.0f * cell, 0, 6, 6);
      want.insert(want.end(), g.begin(), g.end());
    }
    EXPECT_EQ(drawn(prims()), pixels(want)) << c.picture << " " << c.value;
  }
}

TEST_F(PlotText, TextIsTakenByteByByte) {
  // "×" stays two bytes; neither byte has a glyph of its own, the blank neither.
  P_CHR(0, 0, 6, 6, 1, 1, "0.7× Pr");
  auto want = cat({glyph_in_cell("0", 0, 0, 6, 6), glyph_in_cell(".", 6, 0, 6, 6),
                   glyph_in_cell("7", 12, 0, 6, 6), glyph_in_cell("P", 36, 0, 6, 6),
                   glyph_in_cell("r", 42, 0, 6, 6)});
  EXPECT_EQ(drawn(prims()), pixels(want));
  // Full-width letters and digits draw as their single-byte forms.
  hw.window().clear_primitives();
  P_CHR(0, 0, 6, 6, 1, 1, "ＨＷＬ１");
  want = cat({glyph_in_cell("H", 0, 0, 6, 6), glyph_in_cell("W", 6, 0, 6, 6),
              glyph_in_cell("L", 12, 0, 6, 6), glyph_in_cell("1", 18, 0, 6, 6)});
  EXPECT_EQ(drawn(prims()), pixels(want));
  // An empty text draws nothing.
  hw.window().clear_primitives();
  P_CHR(0, 0, 6, 6, 1, 1, "");
  EXPECT_TRUE(prims().empty());
}

TEST_F(PlotText, NegativePitchTurnsTheTextUpward) {
  // Recorded strokes give the paper values: pitch -2 at (100, 50), height 3.
  P_PNUM(100, 50, "##", 3, -2, 0, 14);
  auto recs = records();
  std::size_t n1 = stroke_count("1"), n4 = stroke_count("4");
  ASSERT_EQ(recs.size(), n1 + n4);
  StrokeArrays g;
  NUMBECTOR("1", g);
  for (std::size_t k = 1; k <= n1; ++k) {
    // A glyph point (X, Y) of the first character lands at (100 - Y*h/6, 50 + X/3).
    auto got = numbers(recs[k - 1].points);
    std::vector<double> want = {100 - g.Y1[k] * 0.5, 50 + g.X1[k] / 3.0, 100 - g.Y2[k] * 0.5, 50 + g.X2[k] / 3.0};
    ASSERT_EQ(got.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << k;
    EXPECT_EQ(recs[k - 1].tag, "\"LP\"");
    EXPECT_EQ(recs[k - 1].size_colour, "0,0,0,0");
    EXPECT_EQ(recs[k - 1].text, "\"\"");
  }
  // The second cell starts at (100, 52).
  NUMBECTOR("4", g);
  auto got = numbers(recs[n1].points);
  EXPECT_NEAR(got[0], 100 - g.Y1[1] * 0.5, 1e-4);
  EXPECT_NEAR(got[1], 52 + g.X1[1] / 3.0, 1e-4);
}

TEST_F(PlotText, StrokeRecordsOnEveryDevice) {
  // No plot open and the empty device: the strokes still go to the list, without header.
  P_PNUM(0, 0, "#", 6, 6, 0, 7);
  EXPECT_EQ(records().size(), static_cast<std::size_t>(stroke_count("7")));
  EXPECT_EQ(display_list().rfind(" ***", 0), std::string::npos);
  EXPECT_EQ(prims().size(), static_cast<std::size_t>(stroke_count("7")));
}

TEST_F(PlotText, TurningAPoint) {
  struct Case { float x, y, angle, xr, yr; } cases[] = {
      {12, 20, 90, 10, 22}, {10, 23, 90, 7, 20}, {12, 20, 0, 12, 20}, {12, 20, 180, 8, 20}};
  for (auto& c : cases) {
    float xr = 0, yr = 0;
    KAITEN_XY(10, 20, c.x, c.y, c.angle, xr, yr);
    EXPECT_NEAR(xr, c.xr, 1e-5) << c.x << "," << c.y << " " << c.angle;
    EXPECT_NEAR(yr, c.yr, 1e-5);
  }
}

TEST_F(PlotText, JapaneseTextShowsAPlaceMark) {
  P_OPEN("CONS:");
  P_KANJI(20, 30, 5, 2.5f, 1, 7, "土層");
  P_KANJI(20, 30, 5, 0.2f, 1, 3, "");
  ASSERT_EQ(prims().size(), 2u);
  EXPECT_EQ(prims()[0].kind, Kind::Circle);
  EXPECT_EQ(prims()[0].x1, px(22.5f));
  EXPECT_EQ(prims()[0].y1, py(30));
  EXPECT_EQ(prims()[0].radius, 4);
  EXPECT_EQ(prims()[0].color, 7);  // the colour number itself
  EXPECT_EQ(prims()[1].radius, 0.1);
  EXPECT_EQ(prims()[1].color, 3);
}

TEST_F(PlotText, HalfWidthConversion) {
  struct Case { std::string in, out; } cases[] = {
      {"ＡＢ１ｚ", "AB1z"},
      {"　！”’￥￣", " !\"'\\~"},
      {"。ヲーン゛゜", "\xA1\xA6\xB0\xDD\xDE\xDF"},
      {"ガパヴ", "\xB6\xDE\xCA\xDF\x83\x94"},  // ヴ is not in the list
      {"土×α", "土×α"},
      {"abc", "abc"},
      {"表", "表"},  // second byte 0x5C is not a backslash
  };
  for (auto& c : cases) EXPECT_EQ(to_half_width(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace kov::test
