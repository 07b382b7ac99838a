// The data-sheet paging rules, the report file and the legend page on made-up reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "platform/files.h"
#include "platform/recording_printer.h"
#include "workflow/output_files.h"
#include "batch_fixture.h"

namespace kov {
namespace {

using Lines = std::vector<std::string>;

Lines numbered(const std::string& stem, int from, int to) {
  Lines out;
  for (int i = from; i <= to; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

// The lines after the first occurrence of `marker`, `n` of them.
Lines after(const Lines& lines, const std::string& marker, int n) {
  auto it = std::find(lines.begin(), lines.end(), marker);
  if (it == lines.end()) return {};
  ++it;
  return Lines(it, it + std::min<long>(n, lines.end() - it));
}

CalcReport one_case(const std::string& method, Lines header, Lines geometry, Lines second) {
  CalcReport r;
  r.method = method;
  r.cases = 1;
  r.ReportHeaderLines = std::move(header);
  r.CaseReportLines[1] = std::move(geometry);
  (method == "M" ? r.CaseMPLines[1] : r.CaseResistanceLines[1]) = std::move(second);
  return r;
}

TEST(DataSheet, AHeaderBreakRepeatsTheCoordinateHeadingsOrPassesOverARule) {
  // Lines 2..95 fill the first page; line 96 falls on the break.
  Lines h = {"TITLE"};
  for (const std::string& s : numbered("H", 2, 95)) h.push_back(s);
  h[49] = "座標デ－タ ：";
  h[50] = " NO．";
  h[51] = "───rule";
  for (const char* s : {"x", "a", "b", "c", ""}) h.push_back(s);

  Lines sheet = data_sheet_lines(one_case("F", h, {}, {}));
  EXPECT_EQ(after(sheet, "DAT   H95", 9),
            (Lines{"PGE  1", "PGS   ", "LIN   ", "DAT   ", "DAT   座標デ－タ ：", "DAT    NO．", "DAT   ───rule", "DAT   x",
                   "DAT   a"}));
  h[95] = "────x";  // a rule on the break: it and the two after it are passed over
  sheet = data_sheet_lines(one_case("F", h, {}, {}));
  EXPECT_EQ(after(sheet, "DAT   H95", 9),
            (Lines{"PGE  1", "PGS   ", "LIN   ", "DAT   c", "DAT   ", "DAT   ", "DAT   ", "PGE  2", "PGS   "}));
}

TEST(DataSheet, TheSecondTableStartsANewPageAfterSeventyRows) {
  // Row 1 of a case is its empty row; 69 lines make 70, 70 lines make 71.
  for (int lines : {69, 70}) {
    SCOPED_TRACE(lines);
    Lines geometry = numbered("G", 1, lines);
    geometry.insert(geometry.begin() + 3, "");  // passed over, not counted
    const Lines sheet = data_sheet_lines(one_case("F", {"T", ""}, geometry, {"R1", "R2"}));
    const Lines next = after(sheet, "DAT   G" + std::to_string(lines), 4);
    if (lines == 69) {
      EXPECT_EQ(next, (Lines{"DAT  ", "DAT  ", "DAT   R1", "DAT   R2"}));
    } else {
      EXPECT_EQ(next, (Lines{"PGE  2", "PGS   ", "LIN   ", "DAT   R1"}));
    }
    EXPECT_EQ(std::count(sheet.begin(), sheet.end(), "DAT   "), 4 + 1);  // the header's, the case's first row
    EXPECT_EQ(sheet.back(), lines == 69 ? "DTE  2" : "DTE  3");
  }
}

TEST(DataSheet, SecondTableBreaksRepeatItsHeadingsUntilTheSums) {
  // Count 4 before the second table; R92 falls on the break.
  for (bool sums_before : {false, true}) {
    SCOPED_TRACE(sums_before);
    Lines second = numbered("R", 1, 100);
    if (sums_before) second[49] = " L=  T=1";
    const Lines sheet = data_sheet_lines(one_case("D", {"T", ""}, {"G1"}, second));
    const Lines next = after(sheet, "DAT   R91", 8);
    if (sums_before) {
      EXPECT_EQ(next, (Lines{"PGE  2", "PGS   ", "LIN   ", "DAT   ", "DAT   R92", "DAT   R93", "DAT   R94", "DAT   R95"}));
    } else {
      EXPECT_EQ(next, (Lines{"PGE  2", "PGS   ", "LIN   ", "DAT   ", "DAT   R1", "DAT   R2", "DAT   R3", "DAT   R92"}));
    }
  }
}

TEST(DataSheet, EveryCaseStartsAPageAndPagesRunOn) {
  CalcReport r = one_case("F", {"T", "h", ""}, {"G1", "", "G2"}, {"R1"});
  r.cases = 2;
  r.CaseReportLines[2] = {"K1"};
  r.CaseResistanceLines[2] = {"S1"};
  EXPECT_EQ(data_sheet_lines(r), (Lines{"PGS   ", "LIN   ", "DAT   ", "DAT   h", "DAT   ", "DAT   ", "DAT   ", "PGE  1",
                                       "PGS   ", "LIN   ", "DAT   ", "DAT   G1", "DAT   G2", "DAT  ", "DAT  ", "DAT   R1",
                                       "PGE  2", "PGS   ", "LIN   ", "DAT   ", "DAT   K1", "DAT  ", "DAT  ", "DAT   S1",
                                       "DTE  3"}));
}

TEST(DataSheet, MorgensternPriceKeepsEmptyLinesAndItsOwnLines) {
  // A failed case: the force table and the NG lines; the case's other array is not printed.
  CalcReport r = one_case("M", {"T", ""}, {"G1", "", "G2"},
                          {"table", " Fs(Fellenius)=  0.88628", "", " モルゲンシュテルン法では収束しない。"});
  r.CaseResistanceLines[1] = {"force only"};
  const Lines sheet = data_sheet_lines(r);
  EXPECT_EQ(after(sheet, "PGE  1", 12),
            (Lines{"PGS   ", "LIN   ", "DAT   ", "DAT   G1", "DAT   ", "DAT   G2", "DAT  ", "DAT  ", "DAT   table",
                   "DAT    Fs(Fellenius)=  0.88628", "DAT   ", "DAT    モルゲンシュテルン法では収束しない。"}));
  const Lines report = report_file_lines(r);
  EXPECT_EQ(report, (Lines{"T", "", "", "", "G1", "", "G2", "", "", "table", " Fs(Fellenius)=  0.88628", "",
                           " モルゲンシュテルン法では収束しない。"}));

  // A converged case with a back-calculation target: the engine's lines of method M.
  const CalcReport m = test::golden_report("M");
  const Lines filed = report_file_lines(m);
  const std::string back = m.CaseMPLines[2].back();
  ASSERT_NE(back.find("逆算（Fs="), std::string::npos);
  EXPECT_EQ(std::count(filed.begin(), filed.end(), back), 1);
  const Lines printed = data_sheet_lines(m);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "DAT   " + back), 1);
}

TEST(Legend, NumbersTheModelsAndBreaksPagesThatWouldLeaveTheSheet) {
  test::ProgramUnits units("Y", "1");
  Lines comments = numbered("c", 1, 43);
  Lines page = legend_lines(comments);
  EXPECT_EQ(page.size(), 43u + 42u);
  EXPECT_EQ(page[5], "DAT         ファイル( 1)：c1");
  EXPECT_EQ(page.back(), "DTE  1");
  EXPECT_NE(std::find(page.begin(), page.end(), "DAT          W   ：ｽﾗｲｽ重量(kN)"), page.end());

  comments = numbered("c", 1, 120);
  page = legend_lines(comments);
  EXPECT_EQ(page[2 + 102 + 3], "DAT         ファイル(% 100)：c100");  // row 103, after a page break
  EXPECT_EQ(std::count(page.begin(), page.end(), "PGS   "), 2);
  EXPECT_EQ(page[2 + kLegendPageRows], "PGE  1");
  EXPECT_EQ(page.back(), "DTE  2");
}

TEST(Legend, TheFooterOfThePrintedLegendStaysOnTheSheet) {
  test::TempDir dir;
  RecordingPrinter p;
  ScopedPrinter use(p);
  print_legend({"one model"}, "  title");
  EXPECT_FALSE(std::filesystem::exists("TEMP.$$$"));
  double lowest = 0;
  bool footer = false;
  for (const std::string& line : p.log) {
    std::istringstream in(line);
    std::string kind;
    double x = 0, y = 0;
    in >> kind >> x >> y;
    if (kind != "text" && kind != "line") continue;
    lowest = std::max(lowest, y);
    footer = footer || line.find("- 1 -") != std::string::npos;
  }
  EXPECT_TRUE(footer);
  EXPECT_LT(lowest + p.line_height(), p.page_height());
}

// The data sheet and the legend page are printed from their file and deleted: they are
// written straight into it, and a failed write is told and nothing is printed.
TEST(PageFiles, AreWrittenStraightIntoTheFileTheyPrintFrom) {
  const CalcReport r = test::golden_report("F");
  const struct {
    const char* file;
    std::function<void()> print;
    Lines lines;
  } cases[] = {
      {"A.FP2", [&] { print_data_sheet("", "A", r); }, data_sheet_lines(r)},
      {"TEMP.$$$", [] { print_legend({"one model"}, "  title"); }, legend_lines({"one model"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    test::TempDir dir;
    RecordingPrinter p;
    ScopedPrinter use(p);
    // A second name of an older file of that name sees the page file that was printed.
    test::write_bytes(c.file, "older\r\n");
    std::filesystem::create_hard_link(c.file, "SECOND.LNK");
    c.print();
    EXPECT_FALSE(std::filesystem::exists(c.file));
    EXPECT_EQ(test::read_bytes("SECOND.LNK"), test::crlf(c.lines));
    EXPECT_FALSE(p.log.empty());

    p.log.clear();
    simulate_full_disk(1, c.file);
    EXPECT_EQ(test::error_number(c.print), file_error::DiskFull);
    simulate_full_disk(0);
    EXPECT_TRUE(p.log.empty());
    EXPECT_FALSE(std::filesystem::exists(c.file));
    EXPECT_TRUE(test::temp_files().empty());
  }
}

TEST(ReportFile, ReplacesAnOlderFileOfTheSameName) {
  test::TempDir dir;
  test::write_bytes("A.FPR", std::string(5000, 'x'));
  const CalcReport r = one_case("F", {"T", "h"}, {"G"}, {"R"});
  write_report_file("", "A", r);
  EXPECT_EQ(test::read_bytes("A.FPR"), test::crlf({"T", "h", "", "", "G", "", "", "R"}));
}

TEST(ReportFile, AFullDiskKeepsTheOlderReportAndSaysSo) {
  test::TempDir dir;
  const CalcReport r = test::golden_report("F");
  test::fill_disk_part_way(
      [&] {
        test::write_bytes("A.FPR", "older report\r\n");
        const int e = test::error_number([&] { write_report_file("", "A", r); });
        if (e != 0) {
          EXPECT_EQ(e, file_error::DiskFull);
        }
        return e == 0;
      },
      [] {
        EXPECT_EQ(test::read_bytes("A.FPR"), "older report\r\n");
        EXPECT_TRUE(test::temp_files().empty());
      });
}

}  // namespace
}  // namespace kov
