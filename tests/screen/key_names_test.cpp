// Key names, the function-key bar and the key waits.
#include "screen/key_names.h"

#include "screen_test.h"

namespace kov::test {
namespace {

using K = Primitive::Kind;

// The fixture adds nothing to ScreenTest.
class KeyNames : public ScreenTest {};

TEST_F(KeyNames, EveryCodeOfTheTableGetsItsName) {
  HeadlessWindow hw;
  struct Case {
    int code;
    const char* name;
  } cases[] = {{30, "UP"},  {31, "DOWN"}, {29, "LEFT"}, {28, "RIGHT"}, {20, "SUP"}, {19, "SDOWN"},
               {13, "RET"}, {27, "ESC"},  {18, "INS"},  {127, "DEL"},  {8, "BS"},   {9, "TAB"},
               {11, "HCLR"}, {21, "HELP"}, {1, "F1"},   {2, "F2"},     {25, "F3"},  {6, "F4"},
               {7, "F5"},   {16, "F6"},   {17, "F7"},   {22, "F8"},    {23, "F9"},  {24, "F10"},
               {5, "F11"},  {4, "F12"}};
  for (const auto& c : cases) {
    // Each code is wrapped in a one-byte string, and INP_V replaces it in place with the key's
    // name.
    std::string k(1, static_cast<char>(c.code));
    INP_V(k);
    EXPECT_EQ(k, c.name) << "code " << c.code;
  }
  // F11 alone printed a hard copy, of the plain kind.
  ASSERT_EQ(hw.backend().hard_copies.size(), 1u);
  // Of the 26 codes, only code 5 (F11) makes a hard copy: content 2, option 0.
  EXPECT_EQ(hw.backend().hard_copies[0].content, 2);
  EXPECT_EQ(hw.backend().hard_copies[0].option, 0);
}

TEST_F(KeyNames, OtherBytesStayAsTheyAre) {
  HeadlessWindow hw;
  // The empty string, a letter, a digit, the control bytes 12 and 3, and a high byte all come back
  // unchanged and make no hard copy.
  for (std::string k : {std::string(), std::string("a"), std::string("7"), std::string("\x0c"),
                        std::string("\x03"), std::string("\x95")}) {
    std::string before = k;
    INP_V(k);
    EXPECT_EQ(k, before);
  }
  EXPECT_TRUE(hw.backend().hard_copies.empty());
}

TEST_F(KeyNames, FunctionKeysYieldNothingBeforeKeyDefAndTheirNamesAfterIt) {
  HeadlessWindow hw;
  Window& w = hw.window();
  EXPECT_EQ(w.function_key(1), "");
  // KEY_DEF with mode 0 and no labels draws no primitives, but after it wait_key_name returns the
  // F-key names.
  KEY_DEF(0, {});
  EXPECT_TRUE(w.primitives().empty());
  const char* names[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
  for (int i = 1; i <= 12; ++i) {
    hw.backend().set_script({names[i - 1]});
    EXPECT_EQ(wait_key_name(), names[i - 1]);
  }
  // Ctrl with a letter acts as the key of the same code.
  hw.backend().set_script({"CTRL+M", "CTRL+A", "CTRL+Y"});
  EXPECT_EQ(wait_key_name(), "RET");
  EXPECT_EQ(wait_key_name(), "F1");
  EXPECT_EQ(wait_key_name(), "F3");
}

// The bar's buttons as drawn by hand from the layout table: x1 of buttons 1..10.
constexpr int kSmallX[10] = {38, 94, 150, 206, 280, 336, 392, 448, 522, 578};
// Buttons are 66 pixels apart within a group of four, with an 87-pixel step between groups (281 to
// 368). In the small layout the steps are 56 and 74.
constexpr int kLargeX[10] = {83, 149, 215, 281, 368, 434, 500, 566, 653, 719};

// Per case: the cover area, the KEY_DEF mode, the expected heading box, the heading text position
// and the frame rectangle.
struct BarCase {
  int cover, mode;
  int label_box[4];
  int text_xy[2];
  int frame[4];
};

TEST_F(KeyNames, BarBoxesAndLabelsStandAtTheTablePositions) {
  // In the small layout each mode raises the heading box by 19 pixels (317, 298, 279). Cover 0
  // lays out like the small layout, mode 5 like mode 2, and in the large layout mode 3 matches
  // mode 2.
  const BarCase cases[] = {
      {1, 1, {38, 317, 140, 339}, {36, 319}, {140, 317, 626, 387}},
      {1, 2, {38, 298, 140, 320}, {36, 300}, {140, 298, 626, 387}},
      {1, 3, {38, 279, 140, 301}, {36, 281}, {140, 279, 626, 379}},
      {0, 1, {38, 317, 140, 339}, {36, 319}, {140, 317, 626, 387}},  // not 2: small
      {1, 5, {38, 298, 140, 320}, {36, 300}, {140, 298, 626, 387}},  // unknown mode: as 2
      {2, 1, {83, 390, 185, 412}, {81, 392}, {185, 390, 771, 460}},
      {2, 2, {83, 371, 185, 393}, {81, 373}, {185, 371, 771, 460}},
      {2, 3, {83, 371, 185, 393}, {81, 373}, {185, 371, 771, 460}},
  };
  // Slots 1 to 10 label the ten buttons. Slot 11 is appended to the ESC text, giving " ESC /次頁",
  // and slots 0 and 12 are not drawn.
  FKeyLabels labels = {"zero", "前頁", "破棄", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", "次頁", "twelve"};
  for (const auto& c : cases) {
    SCOPED_TRACE("cover " + std::to_string(c.cover) + " mode " + std::to_string(c.mode));
    HeadlessWindow hw;
    Window& w = hw.window();
    CoverArea = c.cover;
    KEY_DEF(c.mode, labels);
    bool large = c.cover == 2;
    for (int n = 1; n <= 10; ++n) {
      int x1 = large ? kLargeX[n - 1] : kSmallX[n - 1];
      // Buttons are 48 pixels wide in the small layout and 52 in the large one.
      int x2 = x1 + (large ? 52 : 48);
      EXPECT_TRUE(has_box(w, K::FillBox, x1, large ? 469 : 396, x2, large ? 487 : 414, 13)) << "button " << n;
      // Each label is drawn 2 pixels right of and 1 pixel below its button's corner, in colour 0.
      EXPECT_TRUE(has_text(w, x1 + 2, large ? 470 : 397, labels[n], 0)) << "label " << n;
    }
    if (large) {
      EXPECT_TRUE(has_box(w, K::FillBox, 83, 443, 180, 460, 13));
      EXPECT_TRUE(has_text(w, 85, 444, " ESC /次頁", 0));
    } else {
      EXPECT_TRUE(has_box(w, K::FillBox, 38, 370, 135, 387, 13));
      EXPECT_TRUE(has_text(w, 40, 371, " ESC /次頁", 0));
    }
    EXPECT_TRUE(has_box(w, K::FillBox, c.label_box[0], c.label_box[1], c.label_box[2], c.label_box[3], 13));
    EXPECT_TRUE(has_text(w, c.text_xy[0], c.text_xy[1], "《 解  説 》", 0));
    EXPECT_TRUE(has_box(w, K::Box, c.frame[0], c.frame[1], c.frame[2], c.frame[3], 13));
    // Ten buttons, the ESC box and the label box; ten labels, the ESC text and the heading;
    // one frame. Slots 0 and 12 are not drawn, nothing is erased.
    EXPECT_EQ(count_kind(w, K::FillBox), 12);
    EXPECT_EQ(count_kind(w, K::Text), 12);
    EXPECT_EQ(count_kind(w, K::Box), 1);
    // 12 filled boxes, 12 texts and 1 frame make 25 primitives in total.
    EXPECT_EQ(w.primitives().size(), 25u);
  }
}

TEST_F(KeyNames, EmptyOrMissingLabelsLeaveTheirButtonsBlank) {
  HeadlessWindow hw;
  Window& w = hw.window();
  // Only slot 1 has text: buttons without a label still get their box but no text, and slot 11
  // missing leaves the ESC text as " ESC /".
  KEY_DEF(1, {"", "前頁"});
  EXPECT_EQ(count_kind(w, K::FillBox), 12);
  EXPECT_TRUE(has_text(w, 40, 397, "前頁", 0));
  EXPECT_TRUE(has_text(w, 40, 371, " ESC /", 0));
  EXPECT_EQ(count_kind(w, K::Text), 3);  // the label, the ESC text and the heading
}

TEST_F(KeyNames, StopKeyTakesAnyKeyWithoutNamingIt) {
  HeadlessWindow hw({"F11", "x"});
  KEY_DEF(0, {});
  // STOPKEY takes F11 as an ordinary key, so no hard copy is made, and "x" stays unread in the
  // script.
  STOPKEY();
  EXPECT_TRUE(hw.backend().hard_copies.empty());
  EXPECT_EQ(hw.backend().script_left(), 1u);
  EXPECT_EQ(hw.window().pending_keys(), 0u);
}

TEST_F(KeyNames, InkeyqOnTheScreenWaitsForEnterAndCopiesOnF11) {
  HeadlessWindow hw({"ESC", "a", "F11", "RET"});
  Window& w = hw.window();
  KEY_DEF(0, {});
  PlotDevice = "CONS:";
  w.print_at(0, 0, "previous text that is longer than the prompt");
  // Only "CONS:" waits here. ESC and "a" are passed over, and F11 copies the screen with the
  // prompt still in place.
  INKEYQ();
  EXPECT_EQ(hw.backend().script_left(), 0u);
  ASSERT_EQ(hw.backend().hard_copies.size(), 1u);
  EXPECT_EQ(hw.backend().hard_copies[0].option, 0);
  // The 24-byte prompt is written over the old text without blanking the rest of the row, so
  // "nger" from the earlier text stays at bytes 24 to 27.
  EXPECT_EQ(hw.backend().hard_copies[0].rows[0].substr(0, 28), "[ <Enter>EXIT <F1>COPY ]nger");
  // Enter clears the window.
  EXPECT_EQ(row_utf8(w, 0), "");
}

TEST_F(KeyNames, InkeyqF1ErasesThePromptCopiesAndClears) {
  HeadlessWindow hw({"F1"});
  Window& w = hw.window();
  KEY_DEF(0, {});
  PlotDevice = "CONS:";
  w.fill_box(0, 0, 10, 10, 3);
  // F1 blanks the prompt (27 spaces in row 0) before it takes a copy with option 1. The copy holds
  // the one filled box, and the window is cleared afterwards.
  INKEYQ();
  ASSERT_EQ(hw.backend().hard_copies.size(), 1u);
  EXPECT_EQ(hw.backend().hard_copies[0].content, 2);
  EXPECT_EQ(hw.backend().hard_copies[0].option, 1);
  EXPECT_EQ(hw.backend().hard_copies[0].rows[0].substr(0, 27), std::string(27, ' '));
  EXPECT_EQ(hw.backend().hard_copies[0].primitives, 1u);
  EXPECT_TRUE(w.primitives().empty());
}

TEST_F(KeyNames, InkeyqOnOtherDevicesShowsThePromptAndReturns) {
  // Every device other than "CONS:", the empty name included, shows the prompt in colour 2 and
  // returns without reading the RET.
  for (const char* device : {"PRINTER", "DXF", "XDF", ""}) {
    HeadlessWindow hw({"RET"});
    Window& w = hw.window();
    PlotDevice = device;
    INKEYQ();
    EXPECT_EQ(hw.backend().script_left(), 1u) << device;
    EXPECT_EQ(row_utf8(w, 0), "[ <Enter>EXIT <F1>COPY ]");
    EXPECT_EQ(w.cell(0, 0).fg, 2);
  }
}

TEST_F(KeyNames, Inkeyq2WaitsWhateverTheDevice) {
  HeadlessWindow hw({"x", "RET"});
  KEY_DEF(0, {});
  PlotDevice = "PRINTER";
  // INKEYQ2 reads both keys even when the plot device is a printer.
  INKEYQ2();
  EXPECT_EQ(hw.backend().script_left(), 0u);
}

}  // namespace
}  // namespace kov::test
