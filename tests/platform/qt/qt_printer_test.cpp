// The Qt printer's PDF path, checked with pdfinfo and pdftotext.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_window.h"
#include "../process.h"
#include "qt_app.h"
#include "support/test_support.h"

using namespace kov;

namespace {

// Only standard output is kept, so a missing tool yields an empty string and the checks fail
// instead of throwing.
std::string output_of(const std::string& command) { return test::run_command(command).out; }

// A field of pdfinfo's output ("Pages", "Page size"), trimmed.
std::string pdf_field(const std::filesystem::path& pdf, const std::string& name) {
  std::string info = output_of("pdfinfo '" + pdf.string() + "'");
  // Prefixing "\n" matches the name only at the start of a line, so a field name inside another
  // line cannot match.
  auto at = info.find("\n" + name + ":");
  if (at == std::string::npos) return "";
  // The value is searched from just past the colon, at + 1 + name.size() + 1. For "\nPages:   2"
  // with at 0, the search starts at 7 and skips the spaces.
  auto begin = info.find_first_not_of(' ', at + name.size() + 2);
  return info.substr(begin, info.find('\n', begin) - begin);
}

// u8 literals are char8_t in C++20 and must be cast to compare with pdftotext's plain output.
std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

int pdf_count(const std::filesystem::path& folder) {
  int n = 0;
  std::error_code ec;
  // Using the error_code form makes a folder that was never created count as zero PDFs instead of
  // throwing.
  for (auto& e : std::filesystem::directory_iterator(folder, ec)) n += e.path().extension() == ".pdf";
  return n;
}

}  // namespace

TEST(QtPrinterPdf, TwoPageDocumentWithJapaneseText) {
  test::qt_app();
  test::TempDir dir;
  // A fixed clock makes the file name's timestamp predictable, as checked below. It is cleared
  // again once the printer closes.
  set_fixed_clock(DateTime{2024, 5, 6, 7, 8, 9});
  QtPrinter p(dir.path() / "PRINTOUT", QtPrinter::Mode::PdfOnly);
  std::filesystem::path reported;
  p.on_pdf_written = [&](const std::filesystem::path& f) { reported = f; };
  p.reset();
  p.open("");
  p.start_document("PRINT");
  p.set_font_face("ＭＳ ゴシック");
  p.set_font_size(12);
  p.start_page();
  p.set_line_width(3);
  p.line(300, 220, 1900, 220);
  p.move_to(300, 300);
  p.print_line("斜面安定計算");
  EXPECT_NEAR(p.y(), 300 + p.line_height(), 1e-9);
  // A 12-point cell is 12 × 254 / 72 ≈ 42.3 tenths of a millimetre high, and the check allows 10%
  // less, about 38.1.
  EXPECT_GT(p.line_height(), 12 * 254.0 / 72 * 0.9);  // a 12-point cell is about 4.2 mm high
  p.end_page();
  p.start_page();
  p.move_to(300, 300);
  p.print("二頁目");
  p.end_page();
  p.end_document();
  p.close();
  set_fixed_clock(std::nullopt);

  ASSERT_FALSE(p.last_pdf().empty());
  EXPECT_EQ(reported, p.last_pdf());
  EXPECT_EQ(p.last_pdf().parent_path(), dir.path() / "PRINTOUT");
  EXPECT_EQ(p.last_pdf().filename().string().substr(0, 16), "20240506-070809-");
  EXPECT_EQ(pdf_field(p.last_pdf(), "Pages"), "2");
  EXPECT_EQ(pdf_field(p.last_pdf(), "Page size"), "595 x 842 pts (A4)");
  std::string page1 = output_of("pdftotext -f 1 -l 1 '" + p.last_pdf().string() + "' -");
  EXPECT_NE(page1.find(utf8(u8"斜面安定計算")), std::string::npos) << page1;
  // Only page 1 is extracted, so the second page's text must not appear in it.
  EXPECT_EQ(page1.find(utf8(u8"二頁目")), std::string::npos) << page1;
}

TEST(QtPrinterPdf, EmptyDocumentWritesNothingAndNamesNeverRepeat) {
  test::qt_app();
  test::TempDir dir;
  auto folder = dir.path() / "PRINTOUT";
  QtPrinter p(folder, QtPrinter::Mode::PdfOnly);
  p.start_document("EMPTY");
  p.end_document();
  // A document with no page writes no PDF, and the folder may not even exist.
  EXPECT_EQ(pdf_count(folder), 0);
  // Both documents get the same timestamp, yet two files appear, so the name carries something
  // beyond the time.
  set_fixed_clock(DateTime{2024, 1, 1, 0, 0, 0});
  for (int i = 0; i < 2; ++i) {
    p.start_document("ONE");
    p.print("x");  // starts the page itself
    p.end_document();
  }
  set_fixed_clock(std::nullopt);
  EXPECT_EQ(pdf_count(folder), 2);
}

TEST(QtPrinterPdf, HardCopyIsOneLandscapePage) {
  test::qt_app();
  test::TempDir dir;
  QtPrinter p(dir.path() / "PRINTOUT", QtPrinter::Mode::PdfOnly);
  // ScopedPrinter installs p as the printer that the window's hard copy uses.
  ScopedPrinter installed(p);
  QtWindow qw;
  qw.window().print("hard copy");
  qw.window().hard_copy(2, 1);
  ASSERT_FALSE(p.last_pdf().empty());
  EXPECT_EQ(pdf_field(p.last_pdf(), "Pages"), "1");
  // 842 x 595 points is A4 turned landscape.
  EXPECT_EQ(pdf_field(p.last_pdf(), "Page size"), "842 x 595 pts (A4)");
}
