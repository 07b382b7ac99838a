// Window growth at start, COVER.FNT, the cover panel and the menu panel.
#include "screen/cover.h"

#include "screen_test.h"
#include "support/test_support.h"

namespace kov::test {
namespace {

using K = Primitive::Kind;

// The fixture adds no members, so every test runs with only what ScreenTest sets up; tests that
// touch files also create their own TempDir.
class Cover : public ScreenTest {};

// The backend records each outer size it is asked for, so the list shows the growth step by step.
// The width rises by 50 per step: 150 + 12 × 50 = 750 at step 12. The height stops at 768 from
// step 13, so step 13 is 800 × 768 and step 17 is 1000 × 768. The last step is 1028 × 768, a jump
// of 28 rather than 50.
TEST_F(Cover, StartGrowsTheWindowInNineteenStepsToItsWorkingSize) {
  TempDir dir;
  HeadlessWindow hw;
  FOCOVERINITIAL();
  const auto& s = hw.backend().outer_sizes;
  ASSERT_EQ(s.size(), 19u);
  EXPECT_EQ(s[0], std::make_pair(150, 150));
  EXPECT_EQ(s[12], std::make_pair(750, 750));
  EXPECT_EQ(s[13], std::make_pair(800, 768));
  EXPECT_EQ(s[17], std::make_pair(1000, 768));
  EXPECT_EQ(s[18], std::make_pair(1028, 768));
}

// With no COVER.FNT, start picks layout 1 and writes the file holding "1\r\n". It also clears the
// window, so the "old" printed beforehand reads back as blanks.
TEST_F(Cover, MissingCoverFileGivesTheSmallLayoutAndIsWritten) {
  TempDir dir;
  HeadlessWindow hw;
  hw.window().print_at(0, 0, "old");
  FOCOVERINITIAL();
  EXPECT_EQ(CoverArea, 1);
  EXPECT_EQ(read_bytes("COVER.FNT"), "1\r\n");
  EXPECT_EQ(hw.window().row_text(0, 0, 3), "   ");
  EXPECT_EQ(hw.window().layout(), 1);
}

// Only the leading number counts. A leading blank, text after a comma and a missing line end all
// still give 2. The window layout always follows CoverArea.
TEST_F(Cover, CoverFileIsReadAsOneNumberField) {
  struct Case {
    const char* bytes;
    int area;
  } cases[] = {{"2\r\n", 2}, {" 2\r\n", 2}, {"2,other text\r\n", 2}, {"1\r\n", 1}, {"2", 2}};
  for (const auto& c : cases) {
    TempDir dir;
    HeadlessWindow hw;
    write_bytes("COVER.FNT", c.bytes);
    FOCOVERINITIAL();
    EXPECT_EQ(CoverArea, c.area) << c.bytes;
    EXPECT_EQ(hw.window().layout(), c.area);
    EXPECT_EQ(read_bytes("COVER.FNT"), c.bytes);  // read, never rewritten
  }
}

// Empty text, text that is no number, and the numbers 0, 7 and -2 all fall back to layout 1.
TEST_F(Cover, CoverFileWithoutAValidLayoutStartsSmall) {
  for (const char* bytes : {"", "abc\r\n", "0\r\n", "7\r\n", "-2\r\n"}) {
    TempDir dir;
    HeadlessWindow hw;
    write_bytes("COVER.FNT", bytes);
    FOCOVERINITIAL();
    EXPECT_EQ(CoverArea, 1) << bytes;
  }
}

// A directory named COVER.FNT makes reading the file fail; start must still finish and pick layout
// 1.
TEST_F(Cover, CoverFileThatCannotBeReadStartsSmall) {
  TempDir dir;
  HeadlessWindow hw;
  std::filesystem::create_directory("COVER.FNT");
  FOCOVERINITIAL();
  EXPECT_EQ(CoverArea, 1);
}

// The width grows by 20 per step: 120 + 32 × 20 = 760 at step 32. The height is held at 768 from
// step 33, which is 780 × 768, up to 1020 at step 45. The final step is 1028 × 768. Unlike the
// start sequence, this neither clears the window nor writes COVER.FNT.
TEST_F(Cover, WinzoomGrowsInFortySevenStepsAndTouchesNothingElse) {
  TempDir dir;
  HeadlessWindow hw;
  hw.window().print_at(0, 0, "kept");
  WINZOOM();
  const auto& s = hw.backend().outer_sizes;
  ASSERT_EQ(s.size(), 47u);
  EXPECT_EQ(s[0], std::make_pair(120, 120));
  EXPECT_EQ(s[32], std::make_pair(760, 760));
  EXPECT_EQ(s[33], std::make_pair(780, 768));
  EXPECT_EQ(s[45], std::make_pair(1020, 768));
  EXPECT_EQ(s[46], std::make_pair(1028, 768));
  EXPECT_EQ(hw.window().row_text(0, 0, 4), "kept");
  EXPECT_FALSE(std::filesystem::exists("COVER.FNT"));
}

// Layouts 0 and 1 draw the same panel; only 2 is larger. Each panel is a fill in 15 followed by a
// fill in 0 inset by 2 pixels, or by 3 in layout 2.
TEST_F(Cover, CoverPanelInBothLayouts) {
  struct Case {
    int cover;
    int outer[4], inner[4];
  } cases[] = {{1, {0, 0, 664, 434}, {2, 2, 662, 432}},
               {0, {0, 0, 664, 434}, {2, 2, 662, 432}},
               {2, {0, 0, 843, 551}, {3, 3, 841, 549}}};
  for (const auto& c : cases) {
    HeadlessWindow hw;
    Window& w = hw.window();
    // CoverArea is a global read by COVERSCREEN, so each case sets it before the call instead of
    // running the start sequence.
    CoverArea = c.cover;
    COVERSCREEN();
    ASSERT_EQ(w.primitives().size(), 2u);
    const auto& a = w.primitives()[0];
    const auto& b = w.primitives()[1];
    EXPECT_EQ(a.kind, K::FillBox);
    EXPECT_EQ(std::vector<int>({a.x1, a.y1, a.x2, a.y2, a.color}),
              std::vector<int>({c.outer[0], c.outer[1], c.outer[2], c.outer[3], 15}));
    EXPECT_EQ(std::vector<int>({b.x1, b.y1, b.x2, b.y2, b.color}),
              std::vector<int>({c.inner[0], c.inner[1], c.inner[2], c.inner[3], 0}));
  }
}

// The shadow sits 8 right and 9 down from the face, for example face (120,45) and shadow (128,54).
// The inner box is inset by 2. With MenuFrameColor 0 the shadow is drawn in 11; with 2 it is drawn
// in 2.
TEST_F(Cover, MenuPanelBoxesInBothLayouts) {
  struct Case {
    int cover, frame;
    int shadow[4], face[4], inner[4];
    int shadow_color;
  } cases[] = {
      {1, 0, {128, 54, 348, 171}, {120, 45, 339, 160}, {122, 47, 337, 158}, 11},
      {1, 2, {128, 54, 348, 171}, {120, 45, 339, 160}, {122, 47, 337, 158}, 2},
      {2, 0, {156, 86, 426, 223}, {148, 77, 417, 212}, {150, 79, 415, 210}, 11},
  };
  for (const auto& c : cases) {
    HeadlessWindow hw;
    Window& w = hw.window();
    CoverArea = c.cover;
    MenuFrameColor = c.frame;
    // The colours set here are replaced by the call: afterwards the text colour is 7 and the
    // background 2.
    w.color(3, 5);
    MENUSCREEN(18, 38, 4, 8);
    EXPECT_EQ(w.text_color(), 7);
    EXPECT_EQ(w.background(), 2);
    ASSERT_EQ(w.primitives().size(), 5u);  // the cover panel, then the three boxes
    auto box = [&](int i) {
      const auto& p = w.primitives()[i];
      return std::vector<int>({p.x1, p.y1, p.x2, p.y2, p.color});
    };
    EXPECT_EQ(box(2), std::vector<int>({c.shadow[0], c.shadow[1], c.shadow[2], c.shadow[3], c.shadow_color}));
    EXPECT_EQ(box(3), std::vector<int>({c.face[0], c.face[1], c.face[2], c.face[3], 14}));
    EXPECT_EQ(box(4), std::vector<int>({c.inner[0], c.inner[1], c.inner[2], c.inner[3], 3}));
  }
}

}  // namespace
}  // namespace kov::test
