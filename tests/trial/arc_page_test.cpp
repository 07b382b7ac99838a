// The data-sheet page file of the trial arc mode: 80 data lines a page, the headings
// repeated after a page break, a break on a rule line, the framed three-point line.
#include <gtest/gtest.h>

#include "trial/arc_driver.h"

namespace kov::test {
namespace {

std::vector<std::string> rows(int from, int to) {
  std::vector<std::string> out;
  for (int k = from; k <= to; ++k) out.push_back("r" + std::to_string(k));
  return out;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) { to.insert(to.end(), more.begin(), more.end()); }

const ReportLines kResult = {"", "◎最小安全率 // 計算結果の出力", "", "hd", "───", "l1", " 円弧が通る３点座標：x", ""};

// The result part of kResult on a page of its own, p the page number of the end line.
std::vector<std::string> result_part(int p) {
  return {"PGS   ", "LIN   ", "DAT   ", "DAT   ◎最小安全率 // 計算結果の出力", "DAT   hd", "DAT   ───",
          "DAT   l1", "DAT   ", "DAT   ", "DAT    円弧が通る３点座標：x", "DAT   ", "DTE  " + std::to_string(p)};
}

TEST(ArcPageFile, BreaksAfterEightyLinesAndRepeatsTheHeadings) {
  ReportLines header = {"T", "a", "座標デ－タ：", "head", "───"};
  append(header, rows(6, 89));
  header.push_back("end");
  std::string title;
  const std::vector<std::string> lines = trial_arc_page_lines(header, kResult, title);
  std::vector<std::string> expected = {"PGS   ", "LIN   ", "DAT   ", "DAT   a", "DAT   座標デ－タ：", "DAT   head",
                                       "DAT   ───"};
  for (int k = 6; k <= 80; ++k) expected.push_back("DAT   r" + std::to_string(k));
  append(expected, {"PGE  1", "PGS   ", "LIN   ", "DAT   ", "DAT   座標デ－タ：", "DAT   head", "DAT   ───"});
  for (int k = 81; k <= 89; ++k) expected.push_back("DAT   r" + std::to_string(k));
  append(expected, {"DAT   end", "DAT   ", "DAT   ", "PGE  2"});
  append(expected, result_part(3));
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(title, "        T");
}

// A break that falls on a rule skips it and the two lines after it; no data line follows,
// so the next line starts yet another page.
TEST(ArcPageFile, BreakOnARuleLineStartsAnotherPage) {
  ReportLines header = {"T", "座標デ－タ：", "head", "───"};
  append(header, rows(5, 80));
  append(header, {"───", "s82", "s83"});
  append(header, rows(84, 85));
  header.push_back("end");
  std::string title;
  const std::vector<std::string> lines = trial_arc_page_lines(header, kResult, title);
  std::vector<std::string> expected = {"PGS   ", "LIN   ", "DAT   ", "DAT   座標デ－タ：", "DAT   head", "DAT   ───"};
  for (int k = 5; k <= 80; ++k) expected.push_back("DAT   r" + std::to_string(k));
  append(expected, {"PGE  1", "PGS   ", "LIN   "});
  append(expected, {"PGE  2", "PGS   ", "LIN   ", "DAT   ", "DAT   座標デ－タ：", "DAT   head", "DAT   ───", "DAT   r84"});
  append(expected, {"DAT   r85", "DAT   end", "DAT   ", "DAT   ", "PGE  3"});
  append(expected, result_part(4));
  EXPECT_EQ(lines, expected);
}

TEST(ArcPageFile, ResultLinesBreakWithTheirHeadings) {
  const ReportLines header = {"T", "end"};
  ReportLines result = {"", "◎最大抑止力 // 計算結果の出力", "", "hd", "───"};
  append(result, rows(1, 80));
  std::string title;
  const std::vector<std::string> lines = trial_arc_page_lines(header, result, title);
  std::vector<std::string> expected = {"PGS   ", "LIN   ", "DAT   ", "DAT   end", "DAT   ", "DAT   ", "PGE  1",
                                       "PGS   ", "LIN   ", "DAT   ", "DAT   ◎最大抑止力 // 計算結果の出力",
                                       "DAT   hd", "DAT   ───"};
  for (int k = 1; k <= 76; ++k) expected.push_back("DAT   r" + std::to_string(k));
  append(expected, {"PGE  2", "PGS   ", "LIN   ", "DAT   ", "DAT   ", "DAT   hd", "DAT   ───", "DAT   r77"});
  for (int k = 78; k <= 80; ++k) expected.push_back("DAT   r" + std::to_string(k));
  expected.push_back("DTE  3");
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace kov::test
