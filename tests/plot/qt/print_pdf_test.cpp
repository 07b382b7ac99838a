// Printing end to end through the Qt printer with no system printer: every document becomes a
// PDF file in PRINTOUT, read back with pdfinfo and pdftotext, and the screen says where it went.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "../../platform/process.h"
#include "../../platform/qt/qt_app.h"
#include "platform/cp932.h"
#include "platform/headless/headless.h"
#include "platform/qt/qt_printer.h"
#include "plot/print_procedures.h"
#include "support/test_support.h"

using namespace kov;

namespace {

// A headless window that keeps the passing notices.
class NoticeBackend : public HeadlessBackend {
 public:
  void notice(Window&, std::string_view text) override { notices.emplace_back(text); }
  std::vector<std::string> notices;
};

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

std::string pdf_field(const std::filesystem::path& pdf, const std::string& name) {
  std::string info = test::run_command("pdfinfo '" + pdf.string() + "'").out;
  auto at = info.find("\n" + name + ":");
  if (at == std::string::npos) return "";
  auto begin = info.find_first_not_of(' ', at + name.size() + 2);
  return info.substr(begin, info.find('\n', begin) - begin);
}

std::string page_text(const std::filesystem::path& pdf, int page) {
  std::string p = std::to_string(page);
  return test::run_command("pdftotext -layout -f " + p + " -l " + p + " '" + pdf.string() + "' -").out;
}

// One text line of a page as pdftotext places it, in points from the top-left corner of the paper.
struct PdfLine {
  double left, top, right, bottom;
  std::string text;  // the words joined by one blank
};

std::vector<PdfLine> page_lines(const std::filesystem::path& pdf, int page) {
  std::string p = std::to_string(page);
  std::string xml = test::run_command("pdftotext -bbox-layout -f " + p + " -l " + p + " '" + pdf.string() + "' -").out;
  static const std::regex line_re(
      R"re(<line xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([\s\S]*?)</line>)re");
  static const std::regex word_re(R"re(<word[^>]*>([^<]*)</word>)re");
  std::vector<PdfLine> out;
  for (std::sregex_iterator it(xml.begin(), xml.end(), line_re), end; it != end; ++it) {
    const std::smatch& m = *it;
    PdfLine l{std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), ""};
    std::string words = m[5];
    for (std::sregex_iterator w(words.begin(), words.end(), word_re); w != end; ++w)
      l.text += (l.text.empty() ? "" : " ") + (*w)[1].str();
    out.push_back(l);
  }
  return out;
}

// A printer y in 0.1 mm (from the printable area, PDFs having the default margin) in points.
double points_of(double units) { return (units / 10 + kDefaultMarginMm) * 72 / 25.4; }

// Two lines share some height (a footer sharing a row with a short line still prints on it).
bool share_height(const PdfLine& a, const PdfLine& b) { return a.top < b.bottom && b.top < a.bottom; }

// Every line holding `marker` lies between the two heights; the footer line lies below `below`
// and shares its height with no other line. Returns the number of lines holding `marker`.
int check_page(const std::vector<PdfLine>& lines, const std::string& marker, double top, double bottom,
               const std::string& footer, double below) {
  int rows = 0;
  const PdfLine* foot = nullptr;
  for (const auto& l : lines) {
    if (l.text == footer) foot = &l;
    if (l.text.find(marker) == std::string::npos) continue;
    ++rows;
    EXPECT_GE(l.top, top) << l.text;
    EXPECT_LE(l.bottom, bottom) << l.text << " crosses the rule at " << bottom;
  }
  if (!foot) {
    ADD_FAILURE() << "no footer " << footer;
    return rows;
  }
  EXPECT_GE(foot->top, below) << footer;
  for (const auto& l : lines) {
    if (&l == foot) continue;
    EXPECT_FALSE(share_height(l, *foot)) << footer << " lies on " << l.text;
  }
  return rows;
}

class PrintPdf : public ::testing::Test {
 protected:
  PrintPdf() : printer(dir.path() / "PRINTOUT", QtPrinter::Mode::PdfOnly), installed(printer) {
    test::qt_app();
    window.set_backend(&backend);
    set_window(&window);
    // As the program does: the screen says where each document went.
    printer.on_pdf_written = [this](const std::filesystem::path& pdf) {
      pdfs.push_back(pdf);
      win().notice("印刷内容を保存しました: PRINTOUT\\" + utf8_to_cp932(pdf.filename().string()).value_or(""));
    };
    reset_print_state();
  }
  ~PrintPdf() override { set_window(nullptr); }

  test::TempDir dir;
  NoticeBackend backend;
  Window window;
  QtPrinter printer;
  ScopedPrinter installed;
  std::vector<std::filesystem::path> pdfs;
};

}  // namespace

TEST_F(PrintPdf, PageFileOfTwoPagesOnA4) {
  test::write_bytes("SHEET.FP2", test::crlf({"PGS   ", "LIN   ", "DAT   斜面安定計算 データシート", "DAT   Ｆｓ＝ 1.234",
                                             "LIN   ", "PGE  1", "PGS   ", "LIN   ", "DAT   二頁目の行", "DTE  2"}));
  PRINTER_OUT3("", "SHEET.FP2", "", "       ***  ＫＯＶ－Ｐ１（多層地盤安定解析） Ver.2.1 （β）***", "", 1620, 95, 7);

  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(pdfs[0].parent_path(), dir.path() / "PRINTOUT");
  EXPECT_EQ(pdf_field(pdfs[0], "Pages"), "2");
  EXPECT_EQ(pdf_field(pdfs[0], "Page size"), "595 x 842 pts (A4)");
  std::string first = page_text(pdfs[0], 1), second = page_text(pdfs[0], 2);
  EXPECT_NE(first.find(utf8(u8"斜面安定計算 データシート")), std::string::npos) << first;
  EXPECT_NE(first.find(utf8(u8"1.234")), std::string::npos) << first;
  EXPECT_NE(first.find(utf8(u8"多層地盤安定解析")), std::string::npos) << first;
  EXPECT_NE(first.find("- 1 -"), std::string::npos) << first;
  EXPECT_NE(second.find(utf8(u8"二頁目の行")), std::string::npos) << second;
  EXPECT_NE(second.find("- 2 -"), std::string::npos) << second;

  ASSERT_EQ(backend.notices.size(), 1u);
  EXPECT_EQ(backend.notices[0], "印刷内容を保存しました: PRINTOUT\\" + pdfs[0].filename().string());
}

TEST_F(PrintPdf, LegendFooterStaysOnThePaper) {
  // At 8 points with 95 lines a page the footer would fall below the sheet.
  test::write_bytes("TEMP.$$$", test::crlf({"PGS   ", "LIN   ", "DAT   凡例", "DTE  1"}));
  PRINTER_OUT3("", "TEMP.$$$", "", "       ***  legend ***", "", 1500, 95, 8);
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_NE(page_text(pdfs[0], 1).find("- 1 -"), std::string::npos);
}

TEST_F(PrintPdf, EmptyPageFileWritesNoPdf) {
  test::write_bytes("EMPTY.FP2", "");
  PRINTER_OUT3("", "EMPTY.FP2", "", "       title", "", 1620, 95, 7);
  EXPECT_TRUE(pdfs.empty());
  EXPECT_TRUE(backend.notices.empty());
}

TEST_F(PrintPdf, GraphReplayAndListingPrintTheirTexts) {
  test::write_bytes("GRAPH.$$$", test::crlf({" ***  temporay  graph  file *** ", "\"L\"", "0,0,100,60", "0,3,0,0", "\"\"",
                                              "0,0", "\"M\"", "20,40,0,0", "0,15,3,5", "\"斜面形状図\"", "0,0"}));
  GRAPHIC_OUT3("", "GRAPH", "");
  test::write_bytes("TEMP.$$4", test::crlf({"杭位置  12.50  Fs= 1.25"}));
  PRINTER_OUT0("", "TEMP.$$4", "<杭位置適正>", "", 8);
  ASSERT_EQ(pdfs.size(), 2u);
  EXPECT_EQ(pdf_field(pdfs[0], "Pages"), "1");
  EXPECT_NE(page_text(pdfs[0], 1).find(utf8(u8"斜面形状図")), std::string::npos);
  std::string listing = page_text(pdfs[1], 1);
  EXPECT_NE(listing.find(utf8(u8"杭位置適正")), std::string::npos) << listing;
  EXPECT_NE(listing.find("Fs= 1.25"), std::string::npos) << listing;
  EXPECT_NE(listing.find("- 1 -"), std::string::npos) << listing;
  EXPECT_EQ(backend.notices.size(), 2u);
}


TEST_F(PrintPdf, ListingLinesStayBetweenTheRules) {
  // 83 lines a page at 8 points: the last line above the bottom rules (y = 2622), the footer
  // below them (2632) and clear of every line.
  std::vector<std::string> lines;
  char buf[64];
  for (int i = 1; i <= 100; ++i) {
    std::snprintf(buf, sizeof buf, "杭位置 %03d  Fs= 1.%03d  gjpy", i, 200 + i);
    lines.push_back(buf);
  }
  test::write_bytes("TEMP.$$4", test::crlf(lines));
  PRINTER_OUT0("", "TEMP.$$4", "<杭位置適正>", "", 8);
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(pdf_field(pdfs[0], "Pages"), "2");
  const std::string mark = utf8(u8"杭位置 ");
  EXPECT_EQ(check_page(page_lines(pdfs[0], 1), mark, points_of(170), points_of(2622), "- 1 -", points_of(2632)), 83);
  EXPECT_EQ(check_page(page_lines(pdfs[0], 2), mark, points_of(170), points_of(2622), "- 2 -", points_of(2632)), 17);
}

TEST_F(PrintPdf, PageFileRowsStayAboveTheirLastRuleAtSevenPoints) {
  // The data sheet's page: 95 rows of 7 points, rule width 1620. Rows 2..95 hold data; the
  // page end draws the rule of row 96 at 220 + 96 * 10c + 5c, and the footer lies below it.
  std::vector<std::string> file = {"PGS   ", "LIN   "};
  char buf[64];
  for (int i = 2; i <= 95; ++i) {
    std::snprintf(buf, sizeof buf, "DAT   行%03d  Fs= 1.%03d  gjpy", i, 200 + i);
    file.push_back(buf);
  }
  file.push_back("PGE  1");
  test::write_bytes("SHEET.FP2", test::crlf(file));
  PRINTER_OUT3("", "SHEET.FP2", "", "       ***  title ***", "", 1620, 95, 7);
  ASSERT_EQ(pdfs.size(), 1u);
  const double c = 7 * 25.0f / 72.0f;
  const double first_rule = 220 + 10 * c + 5 * c, last_rule = 220 + 96 * 10 * c + 5 * c;
  EXPECT_EQ(check_page(page_lines(pdfs[0], 1), utf8(u8"行"), points_of(first_rule), points_of(last_rule), "- 1 -",
                       points_of(last_rule)),
            94);
}
