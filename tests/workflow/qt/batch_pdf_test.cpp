// The printed data sheets and a result graph sheet of a batch run through the Qt printer's
// PDF path (offscreen, no system printer), read back with pdftotext.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/qt/qt_printer.h"
#include "plot/print_procedures.h"
#include "workflow/batch.h"
#include "workflow/model_driver.h"
#include "../../platform/process.h"
#include "../../platform/qt/qt_app.h"
#include "../batch_fixture.h"

namespace kov {
namespace {

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// The text of a PDF without its blanks (the layout spaces columns freely).
std::string pdf_text(const std::filesystem::path& pdf) {
  std::string text = test::run_command("pdftotext '" + pdf.string() + "' -").out;
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
  return text;
}

class BatchPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    test::qt_app();
    set_fixed_clock(DateTime{2024, 5, 6, 7, 8, 9});
    test::copy_golden_models();
    PrintSetupFlag = "ON";  // as the batch menu sets it: no page set-up dialog
    printer.on_pdf_written = [this](const std::filesystem::path& f) { pdfs.push_back(f); };
  }
  void TearDown() override {
    set_fixed_clock(std::nullopt);
    reset_print_state();
  }
  void run(int kind) {
    v.folder = "";
    v.batch_target = "PRINTER";
    const std::vector<BatchSkip> skipped = run_batch(v, kind, {"RUN2", "RUND"});
    for (const BatchSkip& s : skipped) ADD_FAILURE() << s.name << ": " << s.reason;
  }
  test::TempDir dir;
  test::ProgramUnits units{"N", "1"};
  HeadlessWindow hw;
  QtPrinter printer{dir.path() / "PRINTOUT", QtPrinter::Mode::PdfOnly};
  ScopedPrinter use{printer};
  std::vector<std::filesystem::path> pdfs;
  ModelVisit v;
};

TEST_F(BatchPdf, DataSheetsShowTheModelTitleAndTheSafetyFactorOfEachCase) {
  run(batch_kind::DataSheet);
  ASSERT_EQ(pdfs.size(), 3u);  // two data sheets and the legend
  const std::string run2 = pdf_text(pdfs[0]);
  EXPECT_NE(run2.find(utf8(u8"二ケース試算")), std::string::npos) << run2;
  EXPECT_NE(run2.find("=1.0635"), std::string::npos) << run2;  // case 1
  EXPECT_NE(run2.find("Fs=1.200"), std::string::npos) << run2;  // case 2, back-calculated at this Fs
  const std::string rund = pdf_text(pdfs[1]);
  EXPECT_NE(rund.find(utf8(u8"フィルダム試算")), std::string::npos) << rund;
  EXPECT_NE(rund.find("=1.2159"), std::string::npos) << rund;
  const std::string legend = pdf_text(pdfs[2]);
  EXPECT_NE(legend.find(utf8(u8"ファイル(2)：フィルダム試算")), std::string::npos) << legend;
  EXPECT_NE(legend.find("-1-"), std::string::npos) << legend;
}

TEST_F(BatchPdf, ResultGraphSheetShowsTheModelTitleAndTheSafetyFactor) {
  run(batch_kind::ResultSheet);
  ASSERT_EQ(pdfs.size(), 3u);  // one sheet per case
  const std::string one = pdf_text(pdfs[0]);
  EXPECT_NE(one.find(utf8(u8"二ケース試算")), std::string::npos) << one;
  EXPECT_NE(one.find("1.0635"), std::string::npos) << one;
  const std::string d = pdf_text(pdfs[2]);
  EXPECT_NE(d.find(utf8(u8"フィルダム試算")), std::string::npos) << d;
  EXPECT_NE(d.find("1.2159"), std::string::npos) << d;
}

}  // namespace
}  // namespace kov
