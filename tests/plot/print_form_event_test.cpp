// Form-event drawing and printing: the display list onto a printer page or the main window,
// in the window of the orientation that TEMP.$$$ begins with.
#include <cstdio>

#include "print_test_support.h"

using namespace kov;

namespace {

class FormEvent : public test::PrintTest {
 protected:
  FormEvent() { write_lines("GRAPH.$$$", test::kReplayList); }
  // FE_DRAWGRP onto an open page of the recording printer.
  void draw_on_page() {
    rec.clear_log();
    rec.start_document("T");
    rec.start_page();
    FE_DRAWGRP(rec);
    rec.end_document();
  }
};

}  // namespace

TEST_F(FormEvent, PortraitWindowBlackThreeSidedBoxesAndNoB3) {
  write_lines("TEMP.$$$", {"1"});
  draw_on_page();
  // The portrait window of the colour replay (s = 1.7), everything in colour 0.
  EXPECT_EQ(logged("line").front(), "line 225 1935 1925 915 c0");
  std::vector<std::string> boxes = {"box 402 1727 746 1581 c0", "box 909 1755 909 1420 c0",
                                    "box 909 1420 1253 1420 c0", "box 1253 1420 1253 1755 c0"};
  EXPECT_EQ(logged("box"), boxes);
  EXPECT_TRUE(logged("fill").empty());
  EXPECT_EQ(logged("size"), (std::vector<std::string>{"size 5", "size 1"}));
  EXPECT_EQ(logged("font").front(), "font \"ＭＳ ゴシック\"");
}

TEST_F(FormEvent, OrientationOfTempFile) {
  struct Case {
    std::vector<std::string> temp;
    std::string layout;
    const char* first_line;
  };
  const char* portrait = "line 225 1935 1925 915 c0";
  const char* landscape = "line 225 1790 2775 260 c0";
  const std::vector<Case> cases = {
      {{"2"}, "", landscape},
      {{"0"}, "Y", landscape},
      {{"-1,5"}, "Y", landscape},
      {{"1,\"x\""}, "", portrait},
      // A legend page file (its first item "PGS") or no file: the plot's layout decides.
      {{"PGS   ", "LIN   "}, "Y", portrait},
      {{"PGS   ", "LIN   "}, "N", landscape},
      {{}, "Y", portrait},
  };
  for (const auto& c : cases) {
    if (c.temp.empty())
      std::remove("TEMP.$$$");
    else
      write_lines("TEMP.$$$", c.temp);
    PlotLayout = c.layout;
    draw_on_page();
    EXPECT_EQ(logged("line").front(), c.first_line) << (c.temp.empty() ? "no file" : c.temp[0]);
  }
}

TEST_F(FormEvent, PrintDialogCancelledPrintsNothing) {
  write_lines("TEMP.$$$", {"1"});
  FE_PRINT_ON(hw.window());
  std::vector<std::string> expected = {"reset", "setup-dialog cancel", "print-dialog cancel"};
  EXPECT_EQ(rec.log, expected);
  EXPECT_FALSE(rec.document_open());
}

TEST_F(FormEvent, PrintDialogConfirmedPrintsOnePageWithTheHourglass) {
  write_lines("TEMP.$$$", {"1"});
  rec.printers = {"Plotter"};
  rec.print_dialog_answer = true;
  rec.print_dialog_printer = "Plotter";
  FE_PRINT_ON(hw.window());
  std::vector<std::string> head = {"reset", "setup-dialog cancel", "print-dialog ok \"Plotter\"", "open \"Plotter\"",
                                   "wait-cursor on", "document \"文書\" portrait A4", "page 1"};
  ASSERT_GT(rec.log.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(rec.log.begin(), rec.log.begin() + head.size()), head);
  std::vector<std::string> tail = {"end-page", "end-document", "close", "wait-cursor off"};
  EXPECT_EQ(std::vector<std::string>(rec.log.end() - tail.size(), rec.log.end()), tail);
  EXPECT_EQ(rec.pages(), 1);
}

TEST_F(FormEvent, MainformStartDrawsOnTheWindowFirst) {
  write_lines("TEMP.$$$", {"1"});
  MAINFORM_START();
  // 0.1 mm on the window at 96 pixels an inch: (225, 1935) is pixel (85, 731).
  const auto& prims = hw.window().primitives();
  ASSERT_FALSE(prims.empty());
  EXPECT_EQ(prims[0].kind, Primitive::Kind::Line);
  EXPECT_EQ(prims[0].x1, 85);
  EXPECT_EQ(prims[0].y1, 731);
  EXPECT_EQ(prims[0].color, 0);
  bool text = false;
  for (const auto& p : prims) text = text || (p.kind == Primitive::Kind::Text && p.text == "斜面");
  EXPECT_TRUE(text);
  // Then the dialogs: cancelled here, so no document.
  EXPECT_EQ(rec.log.back(), "print-dialog cancel");
}

TEST_F(FormEvent, PrinterSetupAloneKeepsNothing) {
  rec.setup_dialog_answer = true;
  rec.setup_dialog_choice = {Orientation::Landscape, *PaperSize::named("A3")};
  FE_PRINTER_ON();
  std::vector<std::string> expected = {"reset", "setup-dialog ok landscape A3", "reset"};
  EXPECT_EQ(rec.log, expected);
  EXPECT_EQ(rec.setup().paper.name, "A4");
}
