// The Qt window offscreen: key events and input-method text in, pixels out.
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>

#include "platform/qt/qt_window.h"
#include "platform/recording_printer.h"
#include "qt_app.h"

using namespace kov;

namespace {

// inkey takes one key per call, so this loops until the buffer is empty.
std::string drain(Window& w) {
  std::string got;
  while (w.pending_keys() > 0) got += w.inkey();
  return got;
}

// sendEvent delivers the event at once, so the key is queued before press returns.
void press(QWidget* widget, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent e(QEvent::KeyPress, key, mods, text);
  QCoreApplication::sendEvent(widget, &e);
}

}  // namespace

TEST(QtKeys, KeyEventsQueueTheKeyTableCodes) {
  test::qt_app();
  QtWindow qw;
  Window& w = qw.window();
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
    std::string bytes;
  } cases[] = {
      {"up", Qt::Key_Up, Qt::NoModifier, {}, "\x1e"},
      {"down", Qt::Key_Down, Qt::NoModifier, {}, "\x1f"},
      {"left", Qt::Key_Left, Qt::KeypadModifier, {}, "\x1d"},
      {"right", Qt::Key_Right, Qt::NoModifier, {}, "\x1c"},
      {"page down", Qt::Key_PageDown, Qt::NoModifier, {}, "\x14"},
      {"page up", Qt::Key_PageUp, Qt::NoModifier, {}, "\x13"},
      {"home", Qt::Key_Home, Qt::NoModifier, {}, "\x0b"},
      {"shift+home", Qt::Key_Home, Qt::ShiftModifier, {}, "\x0c"},
      {"end", Qt::Key_End, Qt::NoModifier, {}, "\x15"},
      {"insert", Qt::Key_Insert, Qt::NoModifier, {}, "\x12"},
      {"delete", Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), "\x7f"},
      {"enter", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), "\r"},
      {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), "\r"},
      {"esc", Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), "\x1b"},
      {"backspace", Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), "\b"},
      {"tab", Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), "\t"},
      {"ctrl+m", Qt::Key_M, Qt::ControlModifier, QStringLiteral("\r"), "\r"},
      {"ctrl+a", Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), "\x01"},
      {"ctrl+shift+z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, {}, "\x1a"},
      {"a", Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), "a"},
      {"shift+a", Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), "A"},
      {"表 typed", Qt::Key_unknown, Qt::NoModifier, QStringLiteral("表"), "表"},
      {"half-width katakana", Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ｱ"), "ｱ"},
      {"shift alone", Qt::Key_Shift, Qt::ShiftModifier, {}, ""},
  };
  for (const auto& c : cases) {
    press(qw.widget(), c.key, c.mods, c.text);
    // Draining after each press keeps the buffer empty for the next case. A case that queues extra
    // bytes fails on its own, and shift alone must queue nothing.
    EXPECT_EQ(drain(w), c.bytes) << c.name;
  }
}

TEST(QtKeys, FunctionKeysQueueTheirTextOnceSet) {
  test::qt_app();
  QtWindow qw;
  Window& w = qw.window();
  // Before set_function_key gives F3 a text, pressing it queues nothing.
  press(qw.widget(), Qt::Key_F3);
  EXPECT_EQ(drain(w), "");
  w.set_function_key(3, "\x19");
  w.set_function_key(12, "END");
  press(qw.widget(), Qt::Key_F3);
  // With Shift held, F12 still queues the text set for key 12.
  press(qw.widget(), Qt::Key_F12, Qt::ShiftModifier);
  EXPECT_EQ(drain(w), "\x19" "END");
}

TEST(QtKeys, CommittedInputMethodTextIsQueuedAsCp932) {
  test::qt_app();
  QtWindow qw;
  Window& w = qw.window();
  // Composing text arrives as a preedit string and must not reach the key buffer.
  QInputMethodEvent preedit(QStringLiteral("ひょうじ"), {});
  QCoreApplication::sendEvent(qw.widget(), &preedit);
  EXPECT_EQ(drain(w), "");  // text still being composed is not a key
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("表示"));
  QCoreApplication::sendEvent(qw.widget(), &commit);
  // Committed text is converted to cp932 before it is queued.
  EXPECT_EQ(drain(w), "\x95\x5c\x8e\xa6");

  int beeps = qw.beeps();
  QInputMethodEvent emoji;
  emoji.setCommitString(QStringLiteral("a😀b"));  // no cp932 form: dropped with a beep
  QCoreApplication::sendEvent(qw.widget(), &emoji);
  EXPECT_EQ(drain(w), "ab");
  // Only the character with no cp932 form is dropped. Its neighbours are kept, and exactly one
  // beep sounds.
  EXPECT_EQ(qw.beeps(), beeps + 1);
}

namespace {

// is_red finds solid text pixels. reddish, which only needs red above 60, also catches antialiased
// edges that leak out of a cell.
bool is_red(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
bool reddish(QRgb c) { return qRed(c) > 60; }

// Pixels of cell (col, row) of the small layout that satisfy `pred`.
template <class Pred>
int count_in_cell(const QImage& img, int col, int row, Pred pred) {
  // Cells are 8 by 18 pixels, so cell (10, 1) covers x 80..87 and y 18..35.
  int n = 0;
  for (int y = row * 18; y < row * 18 + 18; ++y)
    for (int x = col * 8; x < col * 8 + 8; ++x) n += pred(img.pixel(x, y)) ? 1 : 0;
  return n;
}

}  // namespace

TEST(QtRender, TextColourStaysInsideItsCells) {
  test::qt_app();
  QtWindow qw;
  Window& w = qw.window();
  w.cls();
  w.color(2);                   // red text on the dark blue background
  w.print_at(2, 1, "Ab表c");     // cells 2, 3, 4-5 (full width), 6
  w.color(12);                  // 12: shown reversed, green (12 mod 8 = 4) behind black text
  w.print_at(10, 1, "X");
  QImage img = qw.grab().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(img.width(), 1028);
  ASSERT_EQ(img.height(), 768);

  // Each of cells 2..6 must hold some red, including both halves of the full-width character.
  for (int col = 2; col <= 6; ++col) EXPECT_GT(count_in_cell(img, col, 1, is_red), 0) << "cell " << col;
  // Outside cells 2..6 of row 1 no pixel is even partly red.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      // This is the pixel box of cells 2..6 in row 1: x from 2 × 8 = 16 to 7 × 8 − 1 = 55, and y
      // 18..35.
      bool inside = y >= 18 && y < 36 && x >= 16 && x < 56;
      if (!inside && reddish(img.pixel(x, y))) {
        ADD_FAILURE() << "red outside the text at " << x << "," << y;
        // The test stops at the first stray pixel so one leak does not report thousands of
        // failures.
        return;
      }
    }
  EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 128));  // background 2

  int green = count_in_cell(img, 10, 1, [](QRgb c) { return c == qRgb(0, 255, 0); });
  int black = count_in_cell(img, 10, 1, [](QRgb c) { return c == qRgb(0, 0, 0); });
  // More than half of the 144 pixels of cell 10 are the green reversed background, with black
  // glyph pixels over it.
  EXPECT_GT(green, 18 * 8 / 2);
  EXPECT_GT(black, 0);
}

TEST(QtRender, FullWidthCharacterCoversTwoCells) {
  test::qt_app();
  QtWindow qw;
  Window& w = qw.window();
  w.color(7);
  w.print_at(0, 3, "表");
  QImage img = qw.grab().convertToFormat(QImage::Format_RGB32);
  auto white = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; };
  EXPECT_GT(count_in_cell(img, 0, 3, white), 4);
  EXPECT_GT(count_in_cell(img, 1, 3, white), 4);
  // The character covers cells 0 and 1 only, so cell 2 stays without white.
  EXPECT_EQ(count_in_cell(img, 2, 3, white), 0);
}

TEST(QtRender, PrimitivesAreDrawnOnTopWithBothEnds) {
  test::qt_app();
  QtWindow qw;
  Window& w = qw.window();
  w.print_at(12, 22, "under");
  w.line(100, 400, 200, 400, 14);
  w.box(300, 300, 310, 320, 13);
  w.fill_box(96, 396, 99, 399, 5);
  QImage img = qw.grab().convertToFormat(QImage::Format_RGB32);
  // Both endpoints are drawn in grey, while the next pixel, 201, shows the background.
  EXPECT_EQ(img.pixel(100, 400), qRgb(192, 192, 192));
  EXPECT_EQ(img.pixel(200, 400), qRgb(192, 192, 192));
  EXPECT_EQ(img.pixel(201, 400), qRgb(0, 0, 128));
  // The outline's far corner and bottom edge are drawn. The unfilled inside at (305, 310) and the
  // pixel past the corner show background.
  EXPECT_EQ(img.pixel(310, 320), qRgb(255, 255, 0));
  EXPECT_EQ(img.pixel(305, 320), qRgb(255, 255, 0));
  EXPECT_EQ(img.pixel(311, 320), qRgb(0, 0, 128));
  EXPECT_EQ(img.pixel(305, 310), qRgb(0, 0, 128));  // outline only
  // Cell 12 of row 22 spans x 96..103 and y 396..413, where "under" was printed, so solid red
  // there shows that a primitive covers earlier text.
  EXPECT_EQ(img.pixel(96, 396), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(99, 399), qRgb(255, 0, 0));
}

TEST(QtRender, LaterDrawingLiesOnTop) {
  test::qt_app();
  QtWindow qw;
  Window& w = qw.window();
  w.cls();
  w.print_at(1, 1, "A");           // printed before the panel: hidden by it
  w.fill_box(0, 0, 400, 200, 14);  // a grey panel over rows 0..11
  w.color(2, 14);
  w.print_at(5, 2, "B");           // printed on the panel: shown over it
  w.fill_box(160, 36, 175, 53, 9); // a green box drawn over cells 20..21 of row 2 after the text
  w.print_at(20, 2, "");
  QImage img = qw.grab().convertToFormat(QImage::Format_RGB32);
  auto red = [](QRgb c) { return qRed(c) > 100 && qGreen(c) < 80 && qBlue(c) < 80; };
  auto white = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; };
  EXPECT_EQ(count_in_cell(img, 1, 1, white), 0);  // "A" lies under the panel
  EXPECT_GT(count_in_cell(img, 5, 2, red), 0);    // "B" lies on it
  // (30, 30) lies inside the panel and away from any text, so it shows the panel's grey.
  EXPECT_EQ(img.pixel(30, 30), qRgb(192, 192, 192));
  // (165, 45) lies in cell 20 of row 2. The empty print there after the green box must not repaint
  // the box with a background.
  EXPECT_EQ(img.pixel(165, 45), qRgb(0, 255, 0));
  w.cls();  // after a clear, text is on top of nothing again
  w.print_at(1, 1, "A");
  img = qw.grab().convertToFormat(QImage::Format_RGB32);
  // color(2, 14) is still in force after cls, so "A" shows in red with no panel over it.
  EXPECT_GT(count_in_cell(img, 1, 1, red), 0);
}

TEST(QtWindowService, CaptionLayoutAndHardCopy) {
  test::qt_app();
  QtWindow qw;
  Window& w = qw.window();
  EXPECT_EQ(qw.widget()->windowTitle(), QStringLiteral("KOV-FsⅡ"));
  w.set_caption("斜面");
  EXPECT_EQ(qw.widget()->windowTitle(), QStringLiteral("斜面"));
  // Layout 2 has 102 by 34 cells, yet the grab below still has the same 1028x768 size.
  w.set_layout(2);
  w.print_at(101, 33, "Z");  // the last cell of the large layout lies inside the window
  QImage img = qw.grab();
  EXPECT_EQ(img.size(), QSize(1028, 768));

  RecordingPrinter rec;
  ScopedPrinter installed(rec);
  w.hard_copy(2, 0);
  std::vector<std::string> expected = {"document \"斜面\" landscape A4", "page 1",
                                       "image 96 0 2774 2000 1028x768"};
  // Earlier entries precede the document line, so the test finds it rather than comparing the
  // whole log. The image fit matches the HardCopyPage test.
  auto at = std::find(rec.log.begin(), rec.log.end(), expected[0]);
  ASSERT_NE(at, rec.log.end());
  EXPECT_EQ(std::vector<std::string>(at, at + 3), expected);
}

TEST(QtWindowService, ClosingTheWindowEndsAWait) {
  test::qt_app();
  QtWindow qw;
  qw.show();
  Window& w = qw.window();
  for (int i = 0; i < 100; ++i) EXPECT_EQ(w.inkey(), "");  // polls: nothing pending
  qw.widget()->close();
  // Closing the widget makes a blocking wait throw WindowClosed instead of waiting forever.
  EXPECT_THROW(w.wait_key(), WindowClosed);
}
