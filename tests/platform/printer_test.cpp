// The printer service through the recording printer, and drawing in 0.1 mm on the window.
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/headless/headless.h"
#include "platform/printer.h"
#include "platform/recording_printer.h"
#include "support/test_support.h"

using namespace kov;

// The whole log is compared with a golden file, so any change in a call's wording or order fails
// the test. first_difference points at the first byte that differs.
TEST(RecordingPrinter, LogsASmallDocumentCallByCall) {
  RecordingPrinter p;
  p.reset();
  p.prepare({Orientation::Landscape, PaperSize::a4()});
  p.open("");
  p.start_document("PRINT");
  p.set_font_face("ＭＳ ゴシック");
  p.set_font_size(8);
  p.start_page();
  p.set_line_width(3);
  p.line(300, 220, 1920, 220);
  p.line(300, 300.5, 301, 300.5, 15);  // a white dot that places the text
  p.print("表題 Title");
  p.print_line();
  p.box(1000, 1000, 900, 900, 5);
  p.fill_box(10, 20, 30, 40, 3);
  p.arc(1000, 1500, 250, 0, 180);
  p.circle(1000, 1500, 100);
  p.print_line("abc");  // at the circle's centre, where the circle left the position
  p.end_page();
  p.end_document();
  // A second document with no drawing follows, so the log also records how a document with no
  // pages ends.
  p.start_document("EMPTY");
  p.end_document();
  p.close();
  std::string expected = test::golden("platform/recording_printer.log");
  EXPECT_EQ(p.log_text(), expected) << test::first_difference(expected, p.log_text());
}

TEST(RecordingPrinter, PagesStartLazilyAndDrawingOpensOne) {
  RecordingPrinter p;
  p.start_document("A");
  p.end_document();
  // start_document alone opens no page, so ending it leaves the count at zero.
  EXPECT_EQ(p.pages(), 0);
  EXPECT_FALSE(p.document_open());

  // Clearing drops document A's entries, so the expected vector starts with document B.
  p.clear_log();
  p.start_document("B");
  p.move_to(5, 5);
  p.line_to(10, 10);  // no page open: one is started first, keeping the position
  p.end_document();
  EXPECT_EQ(p.pages(), 1);
  // "move 5 5" is logged before "page 1", so only line_to opened the page, and the line still
  // starts where move_to left the position.
  std::vector<std::string> expected = {"document \"B\" portrait A4", "move 5 5", "page 1", "line 5 5 10 10 c0",
                                       "end-document"};
  EXPECT_EQ(p.log, expected);
}

TEST(RecordingPrinter, PreparedSettingsApplyToTheDefaultPrinterOnly) {
  RecordingPrinter p;
  p.printers = {"Other"};
  p.prepare({Orientation::Landscape, *PaperSize::named("a3")});
  p.open("Other");
  // The prepared landscape A3 reaches only the default printer, so "Other" keeps portrait A4 with
  // a printable width of 2000.
  EXPECT_EQ(p.setup().orientation, Orientation::Portrait);
  EXPECT_EQ(p.setup().paper.name, "A4");
  EXPECT_DOUBLE_EQ(p.page_width(), 2000);

  p.reset();
  p.prepare({Orientation::Landscape, *PaperSize::named("A3")});
  p.open("");
  EXPECT_EQ(p.setup().paper.name, "A3");
  EXPECT_DOUBLE_EQ(p.page_width(), 4100);  // 420 mm less two 5 mm margins
  // The same margins apply to height: 297 mm less two 5 mm margins is 287 mm, or 2870 tenths.
  EXPECT_DOUBLE_EQ(p.page_height(), 2870);

  // A name outside printers makes open throw KovError, and only its number is checked.
  try {
    p.open("Nowhere");
    FAIL() << "an unknown printer must fail";
  } catch (const KovError& e) {
    EXPECT_EQ(e.number, 482);
  }
}

TEST(RecordingPrinter, DialogsConfirmOrCancel) {
  RecordingPrinter p;
  PageRange range;
  // By default both dialogs answer cancel: each returns false and the setup stays at portrait A4.
  EXPECT_FALSE(p.print_dialog(range));
  EXPECT_FALSE(p.page_setup_dialog());
  EXPECT_EQ(p.setup().orientation, Orientation::Portrait);

  // These two fields script the page-setup dialog's reply and the setup it hands back.
  p.setup_dialog_answer = true;
  p.setup_dialog_choice = {Orientation::Landscape, *PaperSize::named("B5")};
  EXPECT_TRUE(p.page_setup_dialog());
  EXPECT_EQ(p.setup().paper.name, "B5");

  p.printers = {"Laser"};
  p.print_dialog_answer = true;
  p.print_dialog_printer = "Laser";
  EXPECT_TRUE(p.print_dialog(range));
  EXPECT_EQ(range.copies, 1);
  // Confirming the print dialog opens the printer chosen there, which is the last logged call.
  EXPECT_EQ(p.log.back(), "open \"Laser\"");
  EXPECT_EQ(p.setup().paper.name, "B5");  // the dialog's settings stay with the printer chosen there
}

TEST(RecordingPrinter, ColourTableAndPaperNames) {
  RecordingPrinter p;
  EXPECT_EQ(p.palette_entry(14), rgb_colour(192, 192, 192));
  p.set_palette_entry(0, 255, 200, 100);
  EXPECT_EQ(p.palette_entry(0), rgb_colour(255, 200, 100));
  // A negative component and entry 16 both throw, so entries run 0..15 and components 0..255.
  EXPECT_THROW(p.set_palette_entry(0, -1, 0, 0), KovError);
  EXPECT_THROW(p.set_palette_entry(16, 0, 0, 0), KovError);
  p.reset();
  // reset restores entry 0 to black after the change above.
  EXPECT_EQ(p.palette_entry(0), 0u);
  // An unknown paper gives an empty optional, while lower-case "b4" still resolves.
  EXPECT_FALSE(PaperSize::named("Letter"));
  EXPECT_DOUBLE_EQ(PaperSize::named("b4")->width_mm, 257);
}

TEST(RecordingPrinter, ArcsGivenAsFractionsOfATurn) {
  RecordingPrinter p;
  p.start_page();
  p.clear_log();
  // In the expected log, fraction 1 becomes 0 degrees, 0.5 becomes 180, 0.25 becomes 270 and 0
  // becomes 360, which is written as 0. The second fraction gives the start angle.
  p.arc_fractions(100, 100, 50, 0.5, 1);     // start 0, end 180: the upper half
  p.arc_fractions(100, 100, 50, 0, 0.25);    // from 270 round to 360
  p.arc_fractions(100, 100, 50, 1, 0);       // equal once 1 counts as 0: the whole circle
  // Equal fractions again give a whole circle. The extra arguments show up in its entry as colour
  // 2 and aspect 0.5.
  p.arc_fractions(100, 100, 50, 0.3, 0.3, 2, 0.5);
  std::vector<std::string> expected = {"arc 100 100 r50 0 180 c0", "arc 100 100 r50 270 0 c0",
                                       "circle 100 100 r50 c0", "circle 100 100 r50 c2 aspect 0.5"};
  EXPECT_EQ(p.log, expected);
}

TEST(HardCopyPage, WindowImageFillsOneLandscapePage) {
  RecordingPrinter p;
  // The log shows the full sequence print_window_image drives, with the wait cursor on before the
  // document and off after closing. In the image entry, 2774 is the right edge: 96.46 + 2677.08
  // rounded.
  print_window_image(p, Bitmap(1028, 768), "KOV");
  // 2870 x 2000 printable; scale 2000 / 768, width 2677.08, centred at x 96.46
  std::vector<std::string> expected = {
      "reset",  "prepare landscape A4", "open \"\"",     "wait-cursor on",    "document \"KOV\" landscape A4",
      "page 1", "image 96 0 2774 2000 1028x768",       "end-page",          "end-document",
      "close",  "wait-cursor off"};
  EXPECT_EQ(p.log, expected);
}

TEST(WindowCanvas, DrawsInTenthsOfAMillimetreOnTheWindow) {
  HeadlessWindow hw;
  Window& w = hw.window();
  WindowCanvas c(w);
  c.set_line_width(5);
  c.line(0, 0, 254, 508, 3);  // 25.4 mm = 96 pixels
  c.set_font_size(12);        // 16 pixels
  c.move_to(254, 254);
  c.print("ab");
  // The two characters advance the pen by 16 pixels, which is 16 × 254 / 96 ≈ 42.33 tenths of a
  // millimetre.
  EXPECT_NEAR(c.x(), 254 + 16 * 254.0 / 96, 1e-9);
  c.set_palette_entry(0, 10, 20, 30);
  c.fill_box(0, 0, 25.4, 25.4, 0);
  ASSERT_EQ(w.primitives().size(), 3u);
  const auto& l = w.primitives()[0];
  EXPECT_EQ(l.kind, Primitive::Kind::Line);
  // Tenths convert at 96 pixels per 254: 254 gives 96 and 508 gives 192.
  EXPECT_EQ(l.x2, 96);
  EXPECT_EQ(l.y2, 192);
  // A line width of 5 tenths is 0.5 mm, about 1.89 pixels, rounded to 2.
  EXPECT_EQ(l.width, 2);
  EXPECT_EQ(l.color, 3);
  const auto& t = w.primitives()[1];
  EXPECT_EQ(t.kind, Primitive::Kind::Text);
  EXPECT_EQ(t.x1, 96);
  EXPECT_EQ(t.size, 16);
  // fill_box records the RGB the palette held when it was drawn, so the earlier set_palette_entry
  // shows in this primitive.
  EXPECT_EQ(w.primitives()[2].rgb, rgb_colour(10, 20, 30));
  EXPECT_EQ(w.palette(0), rgb_colour(10, 20, 30));
}

TEST(WindowPalette, ChangedEntryAffectsOnlyLaterDrawing) {
  HeadlessWindow hw;
  Window& w = hw.window();
  // Each primitive keeps the RGB its palette entry had at drawing time, so later palette changes
  // leave it as drawn.
  w.fill_box(0, 0, 9, 9, 0);
  w.set_palette(0, 255, 200, 100);
  w.fill_box(10, 10, 19, 19, 0);
  w.set_palette(0, 0, 0, 0);
  w.fill_box(20, 20, 29, 29, 0);
  EXPECT_EQ(w.primitives()[0].rgb, 0u);
  EXPECT_EQ(w.primitives()[1].rgb, rgb_colour(255, 200, 100));
  EXPECT_EQ(w.primitives()[2].rgb, 0u);
  try {
    w.set_palette(0, 256, 0, 0);
    FAIL() << "a component above 255 must fail";
  } catch (const KovError& e) {
    // A component above 255 fails with KovError number 5 rather than being clamped.
    EXPECT_EQ(e.number, 5);
  }
}
