// The printer display list GRAPH.$$$ and the lifecycle of the "PRINTER" and screen devices.
#include "plot_fixture.h"

namespace kov::test {
namespace {

using Kind = Primitive::Kind;

class DisplayList : public PlotTest {};

TEST_F(DisplayList, SmallPlotMatchesGolden) {
  PP_CHANGEXY(0);
  P_OPEN("PRINTER");
  P_PEN(1);
  P_LINE(0, 0, 100, 50, 1, 2);
  P_BOX(10, 20, 60, 40, 3, 9);
  P_BOX2(10, 20, 60, 40, 0, 0);
  P_CIRCLE(50, 50, 10, 0, 90, 0, 1);
  P_CIRCLE(50, 50, 10, 0, 360, 0, 1);
  P_CIRCLE(50, 50, 10, 180, 360, 2, 9);
  P_KANJI(20, 30, 5, 2.5f, 1, 7, "ABC");
  P_CHR(5, 6, 3, -2, 1, 2, "Fs=");
  P_FNUM(10, 20, "#####", 3, 2, 0, 123.4f);
  P_FNUM(10, 20, "##.##", 3, -2, 0, -1.5f);
  // Values of very different sizes and signs check how numbers are written into the file.
  P_LINE(123.4567f, -0.5f, 1000000, 0.0000125f, 0, 0);
  P_KANJI(0, 0, 0, 0, 1, 0, "土層");
  P_CLOSE();
  std::string want = golden("plot/printer_plot.graph");
  std::string got = display_list();
  EXPECT_EQ(got, want) << first_difference(want, got);
  // The drawing stays on the screen after closing a printer plot.
  EXPECT_FALSE(prims().empty());
}

TEST_F(DisplayList, BoxOnPrinterIsOneRecordAndFourSolidSides) {
  P_OPEN("PRINTER");
  P_BOX(10, 20, 60, 40, 3, 9);
  // The printer file gets a single "B" record of five lines, while the screen receives four
  // separate sides.
  EXPECT_EQ(display_list(), kHeader + crlf({"\"B\"", "10,20,60,40", "0,8,0,0", "\"\"", "3,0"}));
  ASSERT_EQ(prims().size(), 4u);
  for (auto& p : prims()) {
    EXPECT_EQ(p.style, 0);
    EXPECT_EQ(p.color, 0);  // the screen sides take colour 0 outside 0..7
  }
  EXPECT_EQ(prims()[0].x1, 65);
  EXPECT_EQ(prims()[0].y1, 460);
}

TEST_F(DisplayList, PrinterLineDrawsDottedOnScreen) {
  P_OPEN("PRINTER");
  P_LINE(0, 0, 100, 50, 1, 2);
  ASSERT_EQ(prims().size(), 1u);
  // The screen copy of a printer line carries style 2 and colour 9 rather than being solid.
  EXPECT_EQ(prims()[0].style, 2);
  EXPECT_EQ(prims()[0].color, 9);
  EXPECT_EQ(prims()[0].x2, 290);
  EXPECT_EQ(prims()[0].y2, 385);
}

TEST_F(DisplayList, PenOnPrinterKeepsCurrentPen) {
  CurrentPen = 1;
  P_OPEN("PRINTER");
  P_PEN(2);
  // On the printer, P_PEN only writes a "P" record, and CurrentPen keeps its earlier value.
  EXPECT_EQ(CurrentPen, 1);
  EXPECT_EQ(display_list(), kHeader + crlf({"\"P\"", "0,0,0,0", "0,0,0,0", "\"\"", "0,2"}));
}

TEST_F(DisplayList, OpeningAgainReplacesTheList) {
  P_OPEN("PRINTER");
  P_LINE(0, 0, 1, 1, 0, 0);
  P_OPEN("PRINTER");
  // Opening again truncates the file back to the header line.
  EXPECT_EQ(display_list(), kHeader);
  // A plot without primitives leaves the header line only, and closing changes nothing.
  P_CLOSE();
  EXPECT_EQ(display_list(), kHeader);
  // Closing a printer plot leaves PlotDevice as it was.
  EXPECT_EQ(PlotDevice, "PRINTER");
}

TEST_F(DisplayList, OpeningClearsTheScreen) {
  hw.window().print_at(3, 3, "X");
  P_LINE(0, 0, 1, 1, 0, 0);
  // Opening the printer clears both the drawn primitives and the text grid.
  P_OPEN("PRINTER");
  EXPECT_TRUE(prims().empty());
  EXPECT_EQ(hw.window().cell(3, 3).ch, ' ');
}

TEST_F(DisplayList, CirclesOnScreenDevicesAppendWithoutHeader) {
  P_OPEN("CONS:");
  // A screen device creates no file at open. Circles are still appended to it, with no header.
  EXPECT_FALSE(path_exists("GRAPH.$$$"));
  P_CIRCLE(50, 50, 10, 0, 360, 0, 1);
  EXPECT_EQ(display_list(), crlf({"\"C\"", "50,50,0,1", "10,3,0,0", "\"\"", "0,0"}));
  // An empty device name also appends circle records.
  PlotDevice = "";
  P_CIRCLE(1, 2, 3, 0, 180, 1, 0);
  EXPECT_EQ(display_list(), crlf({"\"C\"", "50,50,0,1", "10,3,0,0", "\"\"", "0,0", "\"C\"", "1,2,.5,1",
                                  "3,15,0,0", "\"\"", "1,0"}));
  // Lines, boxes, pens and text stay on the screen.
  std::string before = display_list();
  P_LINE(0, 0, 1, 1, 0, 0);
  P_BOX(0, 0, 1, 1, 0, 0);
  P_PEN(1);
  P_KANJI(0, 0, 1, 1, 1, 0, "A");
  P_FNUM(0, 0, "##", 1, 1, 0, 5);
  // None of the five calls above added a record, so the file is unchanged.
  EXPECT_EQ(display_list(), before);
}

TEST_F(DisplayList, ConsDeviceClearsOnOpenAndClose) {
  P_LINE(0, 0, 1, 1, 0, 0);
  P_OPEN("CONS:");
  EXPECT_TRUE(prims().empty());
  P_LINE(0, 0, 1, 1, 0, 0);
  P_CLOSE();
  // CONS: clears the screen at close as well, unlike the printer, whose drawing stays.
  EXPECT_TRUE(prims().empty());
}

TEST_F(DisplayList, UnknownDeviceDrawsOnScreenOnly) {
  P_LINE(0, 0, 1, 1, 0, 0);
  // Device names are compared case-sensitively, so "printer" is an unknown device: nothing is
  // cleared and no file is opened.
  P_OPEN("printer");
  EXPECT_EQ(prims().size(), 1u);  // not cleared
  P_LINE(0, 0, 100, 50, 0, 1);
  P_BOX(0, 0, 10, 10, 0, 1);
  P_CLOSE();
  EXPECT_FALSE(path_exists("GRAPH.$$$"));
  // The earlier line, the new line and the box's four sides make six primitives.
  EXPECT_EQ(prims().size(), 6u);
}

TEST_F(DisplayList, QuoteInTextCannotBreakTheRecord) {
  P_OPEN("PRINTER");
  P_KANJI(1, 2, 3, 4, 1, 1, "A\"B");
  // The double quote is stored as a two-byte character, so the quoted text field is not cut short.
  EXPECT_EQ(display_list(), kHeader + crlf({"\"M\"", "1,2,0,0", "0,3,4,3", "\"A\x81\x68" "B\"", "0,0"}));
}

TEST_F(DisplayList, PaperChoice) {
  P_OPEN("CONS:");
  EXPECT_EQ(PaperWidth, 190);
  EXPECT_EQ(PaperHatchScale, 1);
  EXPECT_FLOAT_EQ(PaperTextScale, 1.9368421f);
  P_INIT("A3");
  EXPECT_EQ(PaperWidth, 240);
  // The hatch scale is the width over A4's 190: 240 / 190 ≈ 1.2631579.
  EXPECT_FLOAT_EQ(PaperHatchScale, 1.2631579f);
  EXPECT_FLOAT_EQ(PaperTextScale, 1.5333333f);
  struct Case { const char* name; float width; } papers[] = {
      {"A0", 755}, {"A1", 530}, {"A2", 375}, {"A3", 240}, {"B1", 635}, {"B2", 450},
      {"B3", 315}, {"B4", 220}, {"B5", 160}, {"A4", 190}, {"a3", 190}, {"", 190}};
  // Lower-case "a3" and the empty name fall back to the A4 width of 190, so paper names are
  // case-sensitive.
  for (auto& c : papers) {
    P_INIT(c.name);
    EXPECT_EQ(PaperWidth, c.width) << c.name;
    EXPECT_EQ(PaperHatchScale, c.width / 190.0f);
  }
  // P_SAME restores the A4 values whatever paper was chosen last.
  P_SAME();
  EXPECT_EQ(PaperWidth, 190);
  EXPECT_EQ(PaperHatchScale, 1);
  EXPECT_EQ(CadRatio, 0);  // only the XDF device sets the XDF mapping
}

}  // namespace
}  // namespace kov::test
