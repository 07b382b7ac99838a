// The cover panel and the framed menu as the Qt window paints them, offscreen: the panel
// colours at their pixels, entries legible on the panel, the current entry in reverse video.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../platform/qt/qt_app.h"
#include "../../platform/qt/qt_photograph.h"
#include "platform/program_state.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_window.h"
#include "screen/cover.h"
#include "screen/framed_menu.h"

namespace kov::test {
namespace {

QRgb rgb(std::uint32_t c) { return to_qcolor(c).rgb(); }
QRgb box_colour(int n) { return rgb(kDefaultPalette[n]); }
QRgb text_hue(int n) { return rgb(kTextPalette[n & 7]); }

struct Pixel {
  int x, y;
  int colour;  // of the 16-colour palette
};

class QtScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    set_window(&qw.window());
  }
  void TearDown() override {
    set_window(nullptr);
    reset_program_state();
  }
  void use_layout(int area) {
    CoverArea = area;
    qw.window().set_layout(area);
  }
  QImage image() { return qw.grab().convertToFormat(QImage::Format_RGB32); }

  void expect_pixels(const QImage& img, const std::vector<Pixel>& pixels, const char* what) {
    for (const auto& p : pixels)
      EXPECT_EQ(img.pixel(p.x, p.y), box_colour(p.colour)) << what << " at " << p.x << "," << p.y;
  }

  // Pixels of cell (col, row) that satisfy `pred`.
  template <class Pred>
  int count_in_cell(const QImage& img, int col, int row, Pred pred) {
    const Window& w = qw.window();
    int n = 0;
    for (int y = row * w.cell_height(); y < (row + 1) * w.cell_height(); ++y)
      for (int x = col * w.cell_width(); x < (col + 1) * w.cell_width(); ++x) n += pred(img.pixel(x, y)) ? 1 : 0;
    return n;
  }

  // Three entries of 20 bytes at column 18, rows 4, 6 and 8: the panel spans columns 18..38.
  // Returns the window as it showed while the menu waited for its first key (Ret then chose).
  QImage menu_while_waiting(int star_row) {
    std::vector<std::string> labels = {"", " (1) 計算", " (2) 表示", " (3) 終了"};
    for (auto& l : labels) l.resize(20, ' ');
    std::vector<int> columns = {0, 18, 18, 18}, rows = {0, 4, 6, 8};
    int choice = 0, colour = 7;
    const QImage shot = photograph_when(
        qw, [&] { return qw.window().row_text(star_row, 17, 2) == "★"; }, Qt::Key_Return, QStringLiteral("\r"),
        [&] { INP_MENU(3, choice, colour, labels, columns, rows, "メニュー"); }, "the menu never showed its star");
    EXPECT_EQ(choice, 1);
    return shot;
  }

  QApplication& app = qt_app();  // before the window
  QtWindow qw;
};

TEST_F(QtScreen, CoverPanelIsWhiteFramedBlackInBothLayouts) {
  const QRgb background = box_colour(2);
  struct Case {
    int area;
    std::vector<Pixel> pixels;
    std::vector<QPoint> outside;
  } cases[] = {
      {1,
       {{0, 0, 15}, {664, 0, 15}, {0, 434, 15}, {664, 434, 15}, {1, 1, 15}, {663, 433, 15},
        {2, 2, 0}, {662, 432, 0}, {2, 432, 0}, {331, 217, 0}},
       {{665, 0}, {0, 435}, {665, 435}}},
      {2,
       {{0, 0, 15}, {843, 551, 15}, {2, 2, 15}, {842, 550, 15}, {3, 2, 15},
        {3, 3, 0}, {841, 549, 0}, {420, 275, 0}},
       {{844, 0}, {0, 552}, {844, 552}}},
  };
  for (const auto& c : cases) {
    use_layout(c.area);
    qw.window().cls();
    COVERSCREEN();
    QImage img = image();
    expect_pixels(img, c.pixels, c.area == 2 ? "large cover" : "small cover");
    for (QPoint p : c.outside)
      EXPECT_EQ(img.pixel(p), background) << "layout " << c.area << " at " << p.x() << "," << p.y();
  }
}

TEST_F(QtScreen, MenuPanelShowsShadowFaceAndInnerBoxAtTheirPixels) {
  struct Case {
    int area;
    int frame;  // MenuFrameColor
    int shown;  // the shadow's colour
    std::vector<Pixel> pixels;
  };
  // Small layout: shadow (128, 54)-(348, 171), face (120, 45)-(339, 160), inner (122, 47)-(337, 158).
  auto small = [](int frame) {
    return std::vector<Pixel>{{348, 171, frame}, {340, 161, frame}, {345, 60, frame}, {130, 165, frame},
                              {128, 171, frame}, {120, 45, 14},     {121, 46, 14},     {339, 160, 14},
                              {121, 100, 14},    {122, 47, 3},      {337, 158, 3},     {330, 150, 3},
                              {349, 172, 0},     {127, 165, 0},     {340, 53, 0},      {119, 100, 0}};
  };
  // Large layout: shadow (156, 86)-(426, 223), face (148, 77)-(417, 212), inner (150, 79)-(415, 210).
  std::vector<Pixel> large = {{426, 223, 11}, {420, 100, 11}, {418, 213, 11}, {160, 220, 11},
                              {148, 77, 14},  {149, 150, 14}, {417, 212, 14}, {150, 79, 3},
                              {415, 210, 3},  {427, 224, 0},  {155, 220, 0},  {418, 85, 0}};
  Case cases[] = {{1, 0, 11, small(11)}, {1, 5, 5, small(5)}, {1, 8, 8, small(8)}, {2, 0, 11, large}};
  for (const auto& c : cases) {
    use_layout(c.area);
    MenuFrameColor = c.frame;
    qw.window().cls();
    QImage img = menu_while_waiting(c.area == 2 ? 4 : 3);
    ASSERT_FALSE(img.isNull());
    std::string what = "layout " + std::to_string(c.area) + " frame " + std::to_string(c.frame);
    expect_pixels(img, c.pixels, what.c_str());
  }
}

// The entries lie on the panel: they must show above it, the current one reversed (the hue of
// 14 mod 8 behind black text), the others in their own colour.
TEST_F(QtScreen, MenuEntriesShowOnThePanelAndTheCurrentOneIsReversed) {
  for (int area : {1, 2}) {
    use_layout(area);
    qw.window().cls();
    int first = area == 2 ? 4 : 3, second = first + 2;
    QImage img = menu_while_waiting(first);
    ASSERT_FALSE(img.isNull());
    const QRgb hue = text_hue(14);
    auto is_hue = [hue](QRgb c) { return c == hue; };
    // Black, the hue, or the glyphs' edges blended between the two.
    auto off_reverse = [](QRgb c) { return qRed(c) != qGreen(c) || qBlue(c) != 0; };
    auto dark = [](QRgb c) { return qRed(c) < 100 && qGreen(c) < 100; };
    auto yellow = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 60; };
    // Current entry: cells 17 (the star) to 38 (end of the label) on the hue and nothing else;
    // the star and the label's characters in black.
    for (int col = 17; col <= 38; ++col) {
      EXPECT_GT(count_in_cell(img, col, first, is_hue), 0) << "layout " << area << " cell " << col;
      EXPECT_EQ(count_in_cell(img, col, first, off_reverse), 0) << "layout " << area << " cell " << col;
    }
    for (int col : {17, 18, 20, 21, 22, 24, 25, 26, 27})  // ★, "(1)", "計算"
      EXPECT_GT(count_in_cell(img, col, first, dark), 0) << "layout " << area << " cell " << col;
    // Entry 2: its characters in colour 6 (yellow) on the menu's background, not hidden by the panel.
    for (int col : {20, 21, 22, 24, 25, 26, 27})  // "(2)", "表示"
      EXPECT_GT(count_in_cell(img, col, second, yellow), 0) << "layout " << area << " cell " << col;
    for (int col = 17; col <= 38; ++col)
      EXPECT_EQ(count_in_cell(img, col, second, [](QRgb c) { return c == box_colour(3); }), 0)
          << "layout " << area << " cell " << col;
    EXPECT_EQ(count_in_cell(img, 17, second, yellow), 0) << "layout " << area;  // no star there
  }
}

}  // namespace
}  // namespace kov::test
