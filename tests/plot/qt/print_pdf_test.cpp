// Printing end to end through the Qt printer with no system printer: every document becomes a
// PDF file in PRINTOUT, read back with pdfinfo and pdftotext, and the screen says where it went.
#include <gtest/gtest.h>

#include <filesystem>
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
