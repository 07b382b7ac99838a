// Text grid, print semantics and key buffer of the window model.
#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "platform/headless/headless.h"
#include "platform/window.h"

using namespace kov;

TEST(TextGrid, DoubleByteCharacterFillsTwoCellsAndKeepsItsBytes) {
  HeadlessWindow hw;
  Window& w = hw.window();
  w.print_at(3, 1, "表A");
  EXPECT_EQ(static_cast<unsigned char>(w.cell(3, 1).ch), 0x95);
  EXPECT_EQ(static_cast<unsigned char>(w.cell(4, 1).ch), 0x5C);
  EXPECT_EQ(w.cell(5, 1).ch, 'A');
  EXPECT_EQ(w.cursor_col(), 6);
}

TEST(TextGrid, PrintEndsMoveTheCursor) {
  HeadlessWindow hw;
  Window& w = hw.window();
  w.locate(2, 3);
  w.print("ab", PrintEnd::Semicolon);
  EXPECT_EQ(w.cursor_col(), 4);
  EXPECT_EQ(w.cursor_row(), 3);
  w.print("c", PrintEnd::Comma);  // next 14-column zone
  EXPECT_EQ(w.cursor_col(), 14);
  w.print("xyz", PrintEnd::Comma);
  EXPECT_EQ(w.cursor_col(), 28);
  w.print("end");
  EXPECT_EQ(w.cursor_col(), 0);
  EXPECT_EQ(w.cursor_row(), 4);
}

TEST(TextGrid, WrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  HeadlessWindow hw;
  Window& w = hw.window();
  w.print_at(0, 0, "top");
  w.locate(w.cols() - 1, w.rows() - 1);
  w.print("ab");  // 'a' fills the last cell; 'b' and the line end each scroll once
  EXPECT_EQ(w.row_text(0, 0, 3), "   ");
  EXPECT_EQ(w.cell(w.cols() - 1, w.rows() - 3).ch, 'a');
  EXPECT_EQ(w.cell(0, w.rows() - 2).ch, 'b');
  EXPECT_EQ(w.cursor_row(), w.rows() - 1);
}

TEST(TextGrid, DoubleByteCharacterNeverSplitsAtTheEdge) {
  HeadlessWindow hw;
  Window& w = hw.window();
  w.locate(w.cols() - 1, 0);
  w.print("表", PrintEnd::Semicolon);
  EXPECT_EQ(w.cell(w.cols() - 1, 0).ch, ' ');
  EXPECT_EQ(static_cast<unsigned char>(w.cell(0, 1).ch), 0x95);
}

TEST(TextGrid, ColoursAreStoredPerCellAndLayoutsHaveTheirSizes) {
  HeadlessWindow hw;
  Window& w = hw.window();
  EXPECT_EQ(w.cols(), 128);
  EXPECT_EQ(w.rows(), 42);
  w.color(10, 3);
  w.print_at(0, 0, "x");
  EXPECT_EQ(w.cell(0, 0).fg, 10);
  EXPECT_EQ(w.cell(0, 0).bg, 3);
  w.set_layout(2);
  EXPECT_EQ(w.cols(), 102);
  EXPECT_EQ(w.rows(), 34);
  EXPECT_THROW(w.locate(102, 0), std::out_of_range);
  w.locate(5, 40);  // a row of the small layout only: clamped to the last row
  EXPECT_EQ(w.cursor_row(), 33);
  EXPECT_THROW(w.locate(0, 42), std::out_of_range);
  EXPECT_THROW(w.locate(0, -1), std::out_of_range);
}


// Blank cells made by a clear, a layout switch or a scroll show the background, never the
// reversed highlight of a text colour 8..15 that happens to be set (a chooser leaves one).
TEST(TextGrid, BlankCellsShowTheBackgroundWhateverTheTextColour) {
  HeadlessWindow hw;
  Window& w = hw.window();
  auto expect_plain = [&](int from_row, int to_row, const char* what) {
    for (int r = from_row; r <= to_row; ++r)
      for (int c = 0; c < w.cols(); ++c) {
        const Cell& cell = w.cell(c, r);
        if (cell.ch != ' ' || cell.fg >= 8 || cell.bg != 2) {
          ADD_FAILURE() << what << ": cell " << c << "," << r << " fg " << int(cell.fg) << " bg " << int(cell.bg);
          return;
        }
      }
  };
  for (int fg : {14, 15, 8}) {
    w.color(fg);
    w.print_at(3, 3, "  ");  // a highlighted blank stays highlighted
    EXPECT_EQ(w.cell(3, 3).fg, fg);
    w.cls();
    expect_plain(0, w.rows() - 1, "clear");
    w.set_layout(w.layout() == 1 ? 2 : 1);
    expect_plain(0, w.rows() - 1, "layout switch");
    w.locate(0, w.rows() - 1);
    w.print("x");  // scrolls one row in at the bottom
    expect_plain(w.rows() - 1, w.rows() - 1, "scrolled-in row");
  }
  w.color(7, 2);
  w.set_layout(1);
}
TEST(KeyBuffer, ScriptItemsYieldTheKeyTableCodes) {
  struct Case {
    const char* item;
    std::string bytes;
  } cases[] = {
      {"UP", "\x1e"},     {"DOWN", "\x1f"}, {"LEFT", "\x1d"}, {"RIGHT", "\x1c"}, {"PGDN", "\x14"},
      {"PGUP", "\x13"},   {"HOME", "\x0b"}, {"SHOME", "\x0c"}, {"END", "\x15"},  {"INS", "\x12"},
      {"DEL", "\x7f"},    {"RET", "\r"},    {"ESC", "\x1b"},  {"BS", "\b"},      {"TAB", "\t"},
      {"CTRL+M", "\r"},   {"CTRL+A", "\x01"}, {"abc", "abc"}, {"表", "\x95\x5c"},
  };
  for (const auto& c : cases) {
    HeadlessWindow hw({c.item});
    std::string got;
    for (std::size_t i = 0; i < c.bytes.size(); ++i) got += hw.window().wait_key();
    EXPECT_EQ(got, c.bytes) << c.item;
    EXPECT_EQ(hw.window().pending_keys(), 0u) << c.item;
  }
}

TEST(KeyBuffer, FunctionKeysQueueTheirTextOnceSet) {
  HeadlessWindow hw({"F3", "F3", "RET"});
  Window& w = hw.window();
  EXPECT_EQ(w.wait_key(), "\r");  // F3 without a text queues nothing
  w.set_function_key(3, "\x19");
  hw.backend().set_script({"F3"});
  EXPECT_EQ(w.wait_key(), "\x19");
}

TEST(KeyBuffer, FullBufferDropsTheKeyAndBeeps) {
  HeadlessWindow hw;
  Window& w = hw.window();
  w.queue_key(std::string(254, 'a'));
  w.queue_key("\x95\x5c");  // does not fit: dropped whole
  EXPECT_EQ(w.pending_keys(), 254u);
  EXPECT_EQ(hw.backend().beeps, 1);
  w.queue_key("b");
  EXPECT_EQ(w.pending_keys(), 255u);
}

TEST(KeyBuffer, ExhaustedScriptThrowsInsteadOfHanging) {
  HeadlessWindow hw({"a"});
  Window& w = hw.window();
  EXPECT_EQ(w.wait_key(), "a");
  EXPECT_THROW(w.wait_key(), ScriptExhausted);
  // A polling loop also ends: after some empty polls it counts as a wait.
  EXPECT_THROW({ for (;;) if (!w.inkey().empty()) break; }, ScriptExhausted);
}

TEST(KeyBuffer, PollingDuringWorkSeesNoScriptedKey) {
  HeadlessWindow hw({"x"});
  Window& w = hw.window();
  for (int i = 0; i < 1000; ++i) {
    w.print_at(0, 0, "working");
    EXPECT_EQ(w.inkey(), "");
  }
  EXPECT_EQ(w.wait_key(), "x");
}

TEST(TypedLine, EchoesAndEditsWithBackspace) {
  HeadlessWindow hw({"ab", "BS", "表", "RET"});
  Window& w = hw.window();
  w.locate(0, 5);
  std::string line = w.input_line("名前? ");
  EXPECT_EQ(line, "a表");
  EXPECT_EQ(w.row_text(5, 0, 10), "名前? a表 ");
  EXPECT_EQ(w.cursor_row(), 6);
}

TEST(Cp932, RoundTripAndBoundaries) {
  const std::string utf8 = "\xE8\xA1\xA8\xE3\x82\xBD\\";  // 表ソ\ in UTF-8
  auto c = utf8_to_cp932(utf8);
  ASSERT_TRUE(c);
  EXPECT_EQ(*c, "表ソ\\");
  EXPECT_EQ(*cp932_to_utf8(*c), utf8);
  EXPECT_FALSE(utf8_to_cp932("\xF0\x9F\x98\x80"));  // emoji has no cp932 form
  EXPECT_EQ(cp932_fit("a表b", 2), 1u);
  EXPECT_EQ(cp932_fit("a表b", 3), 3u);
  EXPECT_TRUE(cp932_is_trail("a表", 2));
  EXPECT_FALSE(cp932_is_trail("a表", 1));
  // "表" is 95 5C: the 0x5C second byte stays with its lead; a lead byte at the end stands alone.
  EXPECT_EQ(cp932_chars("a表\\"), (std::vector<std::string_view>{"a", "表", "\\"}));
  EXPECT_EQ(cp932_chars("b\x95"), (std::vector<std::string_view>{"b", "\x95"}));
  EXPECT_TRUE(cp932_chars("").empty());
}
