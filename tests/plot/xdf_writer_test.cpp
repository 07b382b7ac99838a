// XDF drawing writer: header block, elements, attribute numbers, scale and mapping.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/program_state.h"
#include "plot/cad_devices.h"
#include "plot/plot_state.h"
#include "screen/number_text.h"
#include "support/test_support.h"

namespace kov {
namespace {

using test::read_bytes;

// Each test runs in its own temporary folder with program and plot state reset; the destructor
// also closes every file still open.
class XdfWriter : public ::testing::Test {
 protected:
  XdfWriter() {
    reset_program_state();
    reset_plot_state();
  }
  ~XdfWriter() override {
    close_all_files();
    reset_program_state();
    reset_plot_state();
  }
  // Splits on CR LF; bytes after the last CR LF are not returned.
  std::vector<std::string> lines(const std::string& path) {
    std::string b = read_bytes(path);
    std::vector<std::string> out;
    for (std::size_t at = 0, e; (e = b.find("\r\n", at)) != std::string::npos; at = e + 2)
      out.push_back(b.substr(at, e - at));
    return out;
  }
  // The data line that one element operation writes, in a drawing of its own.
  std::string element(const std::function<void()>& write, int line = 1) {
    ITSCADINIT("", "e", "", "", "", "");
    write();
    ITSCADEND();
    return lines("e.xdf").at(54 + line);
  }
  test::TempDir dir;
};

// IRATIO over the window (30, 15)-(320, 190) yields 1.2413793, and ICHANGE maps paper points
// through it; the pens and colours vary so that each element kind and attribute number appears in
// the golden file.
TEST_F(XdfWriter, WorkedExamplesMatchByteForByte) {
  PlotLayout = "N";
  CadOriginX = 30, CadOriginY = 15;
  IRATIO(30, 15, 320, 190, CadRatio);
  ITSCADINIT("", "S1_cad_1", "ABC", "2024/05/01", "", "作成者");
  float x1, y1, x2, y2;
  CurrentPen = 1;
  ICHANGE(CadOriginX, CadOriginY, CadRatio, 0, 0, x1, y1);
  ICHANGE(CadOriginX, CadOriginY, CadRatio, 100, 50, x2, y2);
  ILINE(x1, y1, x2, y2, 0, 0);
  CurrentPen = 0;
  ILINE(10.5f, 20, -3, 0, 2, 3);
  CurrentPen = 1;
  ICIRCLE(0, 0, 5, 0, 360, 0, 0);
  CurrentPen = 0;
  IMOJI(10, 20, 4, 3, 2, "ABC");
  IMOJI(10, 20, 4, -3, 2, "ABC");
  CurrentPen = 2;
  ICHANGE(CadOriginX, CadOriginY, CadRatio, 138.75f, 103.6f, x2, y2);
  ILINE(x1, y1, x2, y2, 4, 7);
  ITSCADEND();
  std::string expected = test::golden("plot/xdf/landscape.xdf");
  std::string actual = read_bytes("S1_cad_1.xdf");
  EXPECT_EQ(actual, expected) << test::first_difference(expected, actual);
}

// The existing file's content must be replaced, leaving only the 55 lines of an empty drawing; in
// portrait the A3 sheet is 297 by 420 and the origin is minus half of each side.
TEST_F(XdfWriter, PortraitHeaderEmptyNameAndReplacedFile) {
  test::write_bytes("old.xdf", "old content that must go\r\n");
  PlotLayout = "Y";
  ITSCADINIT("", "old", "", "", "", "");
  ITSCADEND();
  auto l = lines("old.xdf");
  ASSERT_EQ(l.size(), 55u);
  EXPECT_EQ(l[1], "[TITLE]\t");
  EXPECT_EQ(l[7], "[PAPER]\tA3 297 420");
  EXPECT_EQ(l[11], "[ORIGIN]\t-148.5 -210");
  EXPECT_EQ(l[54], "[END]");

  PlotLayout = "";  // no layout chosen yet: landscape
  ITSCADINIT("", "", "T", "", "", "");
  ITSCADEND();
  l = lines(".xdf");
  EXPECT_EQ(l[2], "[TITLE2]\t");
  EXPECT_EQ(l[7], "[PAPER]\tA3 420 297");
}

TEST_F(XdfWriter, AttributeNumbersAnglesAndOneLineTexts) {
  struct Case {
    int pen, colour;
    const char* tail;
  } cases[] = {{2, 7, " 27 0 0"}, {2, 0, " 27 0 0"}, {1, 11, " 21 0 0"}, {0, 5, " 5 0 0"}};
  // The attribute number is 10 * pen + colour, with colour 0 counted as 7: pen 2 and colour 0 give
  // 27, pen 1 and colour 11 give 21.
  for (const Case& c : cases) {
    CurrentPen = c.pen;
    std::string l = element([&] { ILINE(1, 1, 2, 2, 0, c.colour); });
    EXPECT_EQ(l, std::string("\t 1  1  2  2") + c.tail) << c.pen << " " << c.colour;
  }
  CurrentPen = 0;
  // Arc angles are written in radians: 90 and 180 degrees become 1.5708 and 3.14159, 270 and 360
  // become 4.71239 and 6.28319.
  EXPECT_EQ(element([] { ICIRCLE(1, -2, 3, 90, 180, 1, 7); }), "\t 1 -2 3  1.5708  3.14159 7 1 0");
  EXPECT_EQ(element([] { ICIRCLE(0, 0, 1, 270, 360, 0, 7); }), "\t 0  0 1  4.71239  6.28319 7 0 0");
  EXPECT_EQ(element([] { IMOJI(0, 0, 2, 0, 7, "v"); }), "\t 0  0 0 3 0 1.5708 3 7");
  // A line break in a text or header value cannot split the element.
  EXPECT_EQ(element([] { IMOJI(0, 0, 2, 2, 7, "a\r\nb"); }, 2), "\ta  b");
  // A newline in a header value becomes a blank, so the title stays on one line and the file keeps
  // its 55 lines.
  ITSCADINIT("", "t", "x\ny", "", "", "");
  ITSCADEND();
  EXPECT_EQ(lines("t.xdf").size(), 55u);
  EXPECT_EQ(lines("t.xdf")[1], "[TITLE]\tx y");
}

// The ratio is the smaller of 360 / width and 250 / height: the window 290 by 175 gives
// min(1.2413793, 1.4285714), and 360 by 250 gives exactly 1.
TEST(XdfMapping, RatioAndMapping) {
  float ratio = 0;
  IRATIO(30, 15, 320, 190, ratio);
  EXPECT_EQ(ratio, 1.2413793f);
  EXPECT_EQ(number_text(ratio), " 1.24138");
  IRATIO(0, 0, 360, 250, ratio);
  EXPECT_EQ(ratio, 1.0f);
  IRATIO(5, 5, 5, 5, ratio);  // an empty window is widened, not divided by zero
  EXPECT_EQ(ratio, 250.0f);

  const float r = 1.2413793f;
  struct Case {
    const char* layout;
    float x, y;
    const char* cx;
    const char* cy;
  } cases[] = {{"N", 30, 15, "-135", "-110"},       {"N", 0, 0, "-172.241", "-128.621"},
               {"N", 277, 190, " 171.621", " 107.241"}, {"Y", 30, 15, "-35", "-180"},
               {"Y", 0, 0, "-72.2414", "-198.621"},   {"N", 138.75f, 103.6f, "-5.36442E-06", "-1.37994E-02"}};
  // Landscape maps x to (x - 30) * r - 135 and y to (y - 15) * r - 110, so (0, 0) gives -135 -
  // 37.241 and -110 - 18.621; the last case lands next to zero, leaving only float residue.
  for (const Case& c : cases) {
    PlotLayout = c.layout;
    float cx, cy;
    ICHANGE(30, 15, r, c.x, c.y, cx, cy);
    EXPECT_EQ(number_text(cx), c.cx) << c.layout << c.x;
    EXPECT_EQ(number_text(cy), c.cy) << c.layout << c.y;
  }
  PlotLayout.clear();
}

}  // namespace
}  // namespace kov
