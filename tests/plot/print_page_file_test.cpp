// Page-file printing through the recording printer.
#include <cmath>

#include "print_test_support.h"

using namespace kov;

namespace {

const std::string kTitle = "       ***  ＫＯＶ－Ｐ１（多層地盤安定解析） Ver.2.1 （β）***";

class PageFilePrint : public test::PrintTest {
 protected:
  void print(const std::vector<std::string>& lines, float width = 1620, int per_page = 95, int points = 7,
             const std::string& caption = "") {
    write_lines("SHEET.FP2", lines);
    PRINTER_OUT3("", "SHEET.FP2", "", kTitle, caption, width, per_page, points);
  }
  std::vector<std::string> texts() const { return logged("text"); }
};

}  // namespace

TEST_F(PageFilePrint, TwoPagesOfEveryTag) {
  print({"PGS   ", "LIN   ", "CAP   ", "DAT   斜面安定計算 データシート", "DAT  ", "DAT   Ｎｏ．  Ｘ(m)   Ｙ(m)", "LIN   ",
         "DAT      1    10.000   5.000", "PGE  1", "PGS   ", "LIN   ", "DAT   二頁目の行", "LIN   ", "DTE  2",
         "DAT   after the end"},
        1620, 95, 7, "     標準断面");
  expect_golden_log("page_file.log");
  EXPECT_EQ(rec.pages(), 2);
}

TEST_F(PageFilePrint, FooterNumbersComeFromTheFile) {
  print({"PGS   ", "LIN   ", "DAT   a", "PGE  12", "PGS   ", "LIN   ", "DTE   "});
  auto t = texts();
  ASSERT_EQ(t.size(), 5u);
  // "- 12 -" starts at 300 + 1620 / 2 - 49 like every footer of the call.
  EXPECT_EQ(t[2], "text 1061 2809 \"- 12 -\"");
  EXPECT_EQ(t[4], "text 1061 2809 \"- 0 -\"");
}

TEST_F(PageFilePrint, RuledHeadAfterAPageStartCollapsesIntoOneRule) {
  const std::string rule = "DAT   ────────";
  print({"PGS   ", "LIN   ", "DAT   h1", "DAT   h2", "DAT   h3", rule, rule + "─", "DAT   body", "DTE  1"});
  auto t = texts();
  // The title, the body row and the footer: the six lines after "PGS" are gone.
  ASSERT_EQ(t.size(), 3u);
  EXPECT_NE(t[1].find("\" body\""), std::string::npos);
  // The added rule is row 1; "body" is row 2.
  auto lines = logged("line");
  EXPECT_EQ(lines[1], "line 300 256 1920 256 c0");
  EXPECT_EQ(lines[2], "line 300 269 301 269 c15");
}

TEST_F(PageFilePrint, RuledHeadNeedsBothLinesAndWholeCharacters) {
  // Only the sixth line holds the rule: nothing collapses.
  print({"PGS   ", "LIN   ", "DAT   h1", "DAT   h2", "DAT   h3", "DAT   h4", "DAT   ───", "DTE  1"});
  EXPECT_EQ(texts().size(), 7u);
  // "─" is 84 9F; a line holding those bytes only across character boundaries does not match.
  rec.clear_log();
  const std::string split = std::string("DAT   ") + "\x81\x84\x9F\x84\x9F\x84\x9F\x40";
  print({"PGS   ", "LIN   ", "DAT   h1", "DAT   h2", "DAT   h3", split, split, "DTE  1"});
  EXPECT_EQ(texts().size(), 7u);
  // A page start among the last six lines is compared with empty lines and stays.
  rec.clear_log();
  print({"PGS   ", "LIN   ", "DAT   ───", "DAT   ───", "DTE  1"});
  EXPECT_EQ(texts().size(), 4u);
}

TEST_F(PageFilePrint, PageStartWhilePageIsOpenContinuesTheSamePage) {
  print({"PGS   ", "LIN   ", "DAT   a", "PGS   ", "LIN   ", "DAT   b", "PGE  1", "DTE  2"});
  EXPECT_EQ(rec.pages(), 2);
  auto lines = logged("line");
  // Rule of row 1, "a" in row 2; the second "PGS" draws nothing and its "LIN" no rule; "b" in
  // row 3; the page end rules row 4. The "DTE" after the page end draws on a page of its own.
  EXPECT_EQ(lines[1], "line 300 256 1920 256 c0");
  EXPECT_EQ(lines[2], "line 300 269 301 269 c15");
  EXPECT_EQ(lines[3], "line 300 293 301 293 c15");
  EXPECT_EQ(lines[4], "line 300 329 1920 329 c0");
}

TEST_F(PageFilePrint, RowsBeyondTheLinesPerPageKeepTheFooterWhereItWas) {
  std::vector<std::string> lines = {"PGS   ", "LIN   "};
  for (int i = 0; i < 12; ++i) lines.push_back("DAT   row");
  lines.push_back("DTE  1");
  print(lines, 1600, 5, 8);
  // c = 2.7777779: footer at 220 + 150c + 5c + 10c = 678.33, left at 300 + 800 - 49.
  auto t = texts();
  EXPECT_EQ(t.back(), "text 1051 678 \"- 1 -\"");
}

TEST_F(PageFilePrint, LegendFooterBelowThePaperIsKeptOnThePage) {
  // 8 points with 95 lines a page puts the footer at 3178.3, below A4's printable 2870.
  print({"PGS   ", "LIN   ", "DAT   凡例", "DTE  1"}, 1500, 95, 8);
  auto t = texts();
  const double bottom = rec.page_height() - rec.line_height();
  EXPECT_EQ(t.back(), "text 1001 " + std::to_string(static_cast<long>(std::lround(bottom))) + " \"- 1 -\"");
  EXPECT_LT(bottom, 2870);
}

TEST_F(PageFilePrint, EmptyFileIsADocumentWithoutPages) {
  print({});
  EXPECT_EQ(rec.pages(), 0);
  std::vector<std::string> expected = {"reset",  "open \"\"",       "document \"PRINT\" portrait A4",
                                       "font \"ＭＳ ゴシック\"",
                                       "size 7", "end-document", "close"};
  EXPECT_EQ(rec.log, expected);
}

TEST_F(PageFilePrint, RowsBeforeAnyPageStartStillLandOnAPage) {
  print({"DAT   stray", "PGE  1", "PGS   ", "LIN   ", "DTE  2"});
  // The stray row opens a page of its own (no title); the next "PGS" ends it and starts page 2.
  EXPECT_EQ(rec.pages(), 2);
  EXPECT_EQ(texts().front(), "text 301 244 \" stray\"");
}

TEST_F(PageFilePrint, MissingFileIsAnErrorBeforeAnyDocument) {
  EXPECT_EQ(test::error_number([] { PRINTER_OUT3("", "NONE.FP2", "", kTitle, "", 1620, 95, 7); }), 63);
  EXPECT_TRUE(rec.log.empty());
}
