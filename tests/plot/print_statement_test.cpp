// The quantity and cost statement page on the recording printer.
#include <algorithm>

#include "print_test_support.h"

using namespace kov;

namespace {

// Two blocks: the first fills rows 0 to 2 and the conditions, the second fills row 0 and row 2 but
// leaves row 1 unnamed, so printing of the second block stops after its first row.
std::array<StatementBlock, 2> sample_blocks() {
  std::array<StatementBlock, 2> b;
  b[0].caption = "（１）抑止杭工";
  b[0].title = "数量計算書";
  b[0].conditions = {"杭径 φ318.5", "杭長 L=12.0m", "", ""};
  b[0].items[0] = {"鋼管杭", "φ318.5×t10", "本", "12", "185000", "2220000", "SKK400"};
  b[0].items[1] = {"削孔", "φ400", "m", "144.5", "12500", "1806250", ""};
  b[0].items[2] = {"運搬費", "", "式", "1", "350000", "350000", "往復"};
  b[1].caption = "（２）集水井工";
  b[1].title = "概算工事費";
  b[1].items[0] = {"集水井", "φ3500", "基", "1.0", "4500000", "4500000", ""};
  // Rows after the first empty name are not printed.
  b[1].items[2] = {"残る行", "", "", "9", "9", "9", ""};
  return b;
}

class StatementPrint : public test::PrintTest {
 protected:
  std::vector<std::string> texts() const { return logged("text"); }
  // Counts the logged text calls whose line holds s anywhere, coordinates included; a call counts
  // once however often s appears in it.
  int texts_containing(const std::string& s) const {
    int n = 0;
    for (const auto& t : texts()) n += t.find(s) != std::string::npos;
    return n;
  }
};

}  // namespace

TEST_F(StatementPrint, TwoBlockPage) {
  std::string font;
  // Block switch 0 on page 3: the whole page must match the golden log, and the empty font name
  // comes back filled with the font that was used.
  PRINTER_OUT2("", font, 0, 3, sample_blocks());
  expect_golden_log("statement.log");
  EXPECT_EQ(font, "ＭＳ ゴシック");  // written back
  EXPECT_EQ(row(0), " デ－タリード　＆　プリント中  (  3)");
}

// A font name that is given is kept, and it is the only font the printer is asked for.
TEST_F(StatementPrint, BlockSwitchOnePrintsTheFirstBlockOnly) {
  std::string font = "IPAGothic";
  PRINTER_OUT2("", font, 1, 1, sample_blocks());
  EXPECT_EQ(font, "IPAGothic");
  EXPECT_EQ(logged("font"), std::vector<std::string>{"font \"IPAGothic\""});
  EXPECT_EQ(texts_containing("概算工事費"), 0);
  EXPECT_EQ(texts_containing("数量計算書"), 1);
  EXPECT_EQ(texts().back(), "text 1000 2800 \" - 1 -\"");
  EXPECT_EQ(logged("line").size(), 4u + 6 + 14 + 14 + 7 * 3 + 1);  // frame, grid, header and row anchors, footer
}

// The first block's names are all cleared and the second block's thirteen rows are all filled with
// "1" in every numeric cell.
TEST_F(StatementPrint, RowsStopAtEachBlocksFirstEmptyName) {
  auto blocks = sample_blocks();
  for (int r = 0; r < 13; ++r) {
    blocks[1].items[r] = {"項目", "", "", "1", "1", "1", ""};
    blocks[0].items[r].name.clear();
  }
  std::string font;
  PRINTER_OUT2("", font, 2, 1, blocks);
  // Block 1 shows no row, block 2 all thirteen.
  EXPECT_EQ(texts_containing("\"項目\""), 13);
  // Only thirteen texts read "    1.00", so of the three numeric cells in each row only one is
  // printed with two decimals.
  EXPECT_EQ(texts_containing("\"    1.00\""), 13);
}

// Page 1000 overflows the three places of the screen message and gets the "%" mark, but the footer
// prints it in full; -3 fits as " -3".
TEST_F(StatementPrint, LargePageNumbers) {
  std::string font;
  PRINTER_OUT2("", font, 1, 1000, sample_blocks());
  EXPECT_EQ(row(0), " デ－タリード　＆　プリント中  (% 1000)");
  EXPECT_EQ(texts().back(), "text 1000 2800 \" - 1000 -\"");
  PRINTER_OUT2("", font, 1, -3, sample_blocks());
  // The second call writes its message on the next screen row.
  EXPECT_EQ(row(1), " デ－タリード　＆　プリント中  ( -3)");
  EXPECT_EQ(texts().back(), "text 1000 2800 \" - -3 -\"");
}

TEST_F(StatementPrint, OneCharacterUnitsStartFurtherRight) {
  auto blocks = sample_blocks();
  blocks[0].items[0].unit = "m3";
  blocks[0].items[1].unit = "";
  blocks[0].items[2].unit = "式";
  std::string font;
  PRINTER_OUT2("", font, 1, 1, blocks);
  // Each unit cell is marked by a zero-length line at its left end; rows lie 60 apart from y =
  // 590, and a one-character unit starts 20 further right than a two-character or empty one.
  auto lines = logged("line");
  auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  EXPECT_TRUE(has("line 795 590 795 590 c15"));  // "m3": C2 + 10
  EXPECT_TRUE(has("line 795 650 795 650 c15"));  // empty: C2 + 10
  EXPECT_TRUE(has("line 815 710 815 710 c15"));  // "式": C2 + 30
}
