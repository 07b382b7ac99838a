// Text-file listing printing through the recording printer.
#include <cstdio>

#include "print_test_support.h"

using namespace kov;

namespace {

// Shares the recording printer and file helpers of PrintTest; each test writes a listing file,
// prints it and inspects the logged calls.
class ListingPrint : public test::PrintTest {
 protected:
  // Builds n distinct lines with the 1-based index padded to three digits, so i = 7 gives "杭位置 007
  // Fs= 1.207"; the 64-byte buffer holds even the longest line, i = 100.
  static std::vector<std::string> numbered(int n) {
    std::vector<std::string> lines;
    char buf[64];
    for (int i = 1; i <= n; ++i) {
      std::snprintf(buf, sizeof buf, "杭位置 %03d  Fs= 1.%03d", i, 200 + i);
      lines.push_back(buf);
    }
    return lines;
  }
  // Keeps only the logged texts that contain a blank, a dash and the closing quote, which is how a
  // page footer such as "... - 1 -" ends, so the result's size counts the footers.
  std::vector<std::string> footers() const {
    std::vector<std::string> out;
    for (const auto& t : logged("text"))
      if (t.find(" -\"") != std::string::npos) out.push_back(t);
    return out;
  }
};

}  // namespace

TEST_F(ListingPrint, HundredLinesMakeTwoPagesOfEightyThree) {
  auto lines = numbered(100);
  lines[49] = "";  // a blank line keeps its place and its indent
  write_lines("TEMP.$$4", lines);
  // The whole printer log for the 100 lines at font size 8 must match the stored golden log.
  PRINTER_OUT0("", "TEMP.$$4", "<杭位置適正>", "", 8);
  expect_golden_log("listing_100_lines.log");
}

// 83 lines fill one page exactly and leave no empty second page; one more line starts page 2,
// whose footer puts 69 blanks before "- 2 -".
TEST_F(ListingPrint, ExactlyOnePageEndsWithoutAnEmptyPage) {
  write_lines("LIST.TXT", numbered(83));
  PRINTER_OUT0("", "LIST.TXT", "T", "", 8);
  EXPECT_EQ(rec.pages(), 1);
  ASSERT_EQ(footers().size(), 1u);
  rec.clear_log();
  write_lines("LIST.TXT", numbered(84));
  PRINTER_OUT0("", "LIST.TXT", "T", "", 8);
  EXPECT_EQ(rec.pages(), 2);
  auto f = footers();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_NE(f[1].find(std::string(69, ' ') + "- 2 -"), std::string::npos);
}

TEST_F(ListingPrint, WithoutTitleTheMarginIsWiderAndTheFooterNamesTheFile) {
  write_lines("QELT.LST", {"abc", "def"});
  PRINTER_OUT1("", "QELT.LST", "", 8);
  // a = 2 + INT(180 / c / 5) = 14 blanks, no further indent; f = 47.
  auto texts = logged("text");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "text 0 198 \"" + std::string(14, ' ') + "abc\"");
  EXPECT_EQ(texts[2], "text 0 2660 \"" + std::string(47, ' ') + "*** Qelt ***     QELT.LST     - 1 -\"");
  auto lines = logged("line");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "line 180 160 1900 160 c0");
  EXPECT_EQ(lines[3], "line 180 2632 1900 2632 c0");
  EXPECT_EQ(logged("width"), std::vector<std::string>{"width 3"});
}

// A file with no lines starts no page and prints no text.
TEST_F(ListingPrint, EmptyFilePrintsNoPage) {
  write_lines("EMPTY.TXT", {});
  PRINTER_OUT0("", "EMPTY.TXT", "T", "", 8);
  EXPECT_EQ(rec.pages(), 0);
  EXPECT_TRUE(logged("text").empty());
}

TEST_F(ListingPrint, FontSizesOutsideTheRangeStillPrintSoundPages) {
  // 0 points would divide by zero and 60 points make the footer count negative.
  write_lines("LIST.TXT", numbered(3));
  PRINTER_OUT0("", "LIST.TXT", "T", "", 0);
  EXPECT_EQ(rec.pages(), 1);
  rec.clear_log();
  PRINTER_OUT0("", "LIST.TXT", "T", "", 60);
  auto f = footers();
  ASSERT_FALSE(f.empty());
  EXPECT_NE(f[0].find("\"" + std::string(20, ' ') + "- 1 -\""), std::string::npos) << f[0];  // f = 0
  EXPECT_EQ(rec.pages(), 1);
}
