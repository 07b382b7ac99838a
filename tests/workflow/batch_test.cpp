// Batch processing of the two golden models: the report files, the printed data sheets with
// the legend page and the CSV rows against hand-made golden files; the units of each file
// and of the program; skipped models; the menu, target form and file table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/spreadsheet_export.h"
#include "platform/headless/headless.h"
#include "platform/recording_printer.h"
#include "plot/print_procedures.h"
#include "workflow/batch.h"
#include "workflow/model_driver.h"
#include "workflow/output_files.h"
#include "batch_fixture.h"
#include "workflow_test.h"

namespace kov {
namespace {

using test::first_difference;
using test::golden;
using test::read_bytes;

class Batch : public ::testing::Test {
 protected:
  void SetUp() override { test::copy_golden_models(); }
  void TearDown() override {
    CsvOption.clear();
    reset_print_state();
  }
  std::vector<BatchSkip> run(int kind, const std::vector<std::string>& names) {
    v.folder = "";
    return run_batch(v, kind, names);
  }
  test::TempDir dir;
  test::ProgramUnits units{"N", "1"};
  HeadlessWindow hw;
  ModelVisit v;
};

void expect_file(const std::string& actual_path, const std::string& golden_name) {
  const std::string expected = golden("workflow/batch/" + golden_name);
  const std::string actual = read_bytes(actual_path);
  EXPECT_EQ(actual, expected) << golden_name << ": " << first_difference(expected, actual);
}

TEST_F(Batch, WritesTheReportFilesInEachModelsUnitsAndRestoresTheProgramsUnits) {
  // An older report of the same name (in other letter case) is replaced.
  test::write_bytes("run2.fpr", "old report\r\n");
  EXPECT_TRUE(run(batch_kind::ReportFile, {"RUN2", "RUND"}).empty());
  expect_file("run2.fpr", "RUN2.FPR");
  expect_file("RUND.FPR", "RUND.FPR");
  EXPECT_EQ(SiFlag, "N");  // the files said SI; the program keeps tonne-force
  EXPECT_EQ(ForceUnit, "tf");
  EXPECT_TRUE(CsvOption.empty());
}

TEST_F(Batch, ReportFilesOfJanbuAndMorgensternPriceRunFromCaseToCase) {
  // RUN2 has K = 0.1 in both cases, P = 50 and Q = 10 in case 1: nothing stands between one
  // case's last table line and the next case.
  for (const std::string formula : {"Y", "M"}) {
    SCOPED_TRACE(formula);
    std::string sf = golden("workflow/batch/RUN2.SF");
    sf.replace(sf.find("\"F\""), 3, "\"" + formula + "\"");
    test::write_bytes("RUN2.SF", sf);
    EXPECT_TRUE(run(batch_kind::ReportFile, {"RUN2"}).empty());
    expect_file("RUN2.FPR", "RUN2_" + formula + ".FPR");
  }
}

TEST_F(Batch, PrintsTheDataSheetsAndTheLegendAndAppendsTheCsvRows) {
  test::SnapshotPrinter p([](const std::string& f) { return f.ends_with(".FP2") || f == "TEMP.$$$"; });
  ScopedPrinter use(p);
  EXPECT_TRUE(run(batch_kind::DataSheet, {"RUN2", "RUND"}).empty());
  ASSERT_EQ(p.document_count, 3);
  ASSERT_EQ(p.documents.size(), 3u);
  EXPECT_EQ(p.documents[0].first, "RUN2.FP2");
  EXPECT_EQ(p.documents[0].second, golden("workflow/batch/RUN2.FP2"))
      << first_difference(golden("workflow/batch/RUN2.FP2"), p.documents[0].second);
  EXPECT_EQ(p.documents[1].first, "RUND.FP2");
  EXPECT_EQ(p.documents[1].second, golden("workflow/batch/RUND.FP2"))
      << first_difference(golden("workflow/batch/RUND.FP2"), p.documents[1].second);
  // The legend in the program's units (tonne-force) after the run.
  EXPECT_EQ(p.documents[2].first, "TEMP.$$$");
  EXPECT_EQ(p.documents[2].second, golden("workflow/batch/legend.txt"))
      << first_difference(golden("workflow/batch/legend.txt"), p.documents[2].second);
  // Sheets and legend are deleted after printing; the CSV rows stay.
  EXPECT_FALSE(std::filesystem::exists("RUN2.FP2"));
  EXPECT_FALSE(std::filesystem::exists("RUND.FP2"));
  EXPECT_FALSE(std::filesystem::exists("TEMP.$$$"));
  expect_file("Durm_XLS.CSV", "Durm_XLS.CSV");
  EXPECT_TRUE(CsvOption.empty());
  // Every page was started: header and one page per case, then the legend.
  int pages = 0;
  for (const std::string& line : p.log) pages += line.rfind("page ", 0) == 0;
  EXPECT_EQ(pages, 2 + 3 + 1);
}

TEST_F(Batch, SkipsModelsThatCannotBeReadAndGoesOn) {
  test::write_bytes("BAD.SF", "コメント\r\n\"BAD\"\r\n\"24/05/06\",\"07:08:09\",\"Y/1\"\r\nnot numbers\r\n");
  const std::vector<BatchSkip> skipped = run(batch_kind::ReportFile, {"BAD", "RUN2", "GONE"});
  ASSERT_EQ(skipped.size(), 2u);
  EXPECT_EQ(skipped[0].name, "BAD");
  EXPECT_EQ(skipped[1].name, "GONE");
  EXPECT_FALSE(skipped[0].reason.empty());
  expect_file("RUN2.FPR", "RUN2.FPR");
  EXPECT_FALSE(std::filesystem::exists("BAD.FPR"));
}

TEST_F(Batch, AFullDiskWhileDrawingSkipsTheModelAndLeavesEachDrawingOldOrNew) {
  v.batch_target = "XDF";
  ASSERT_TRUE(run(batch_kind::ResultSheet, {"RUN2"}).empty());
  std::map<std::string, std::string> fresh;
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.path().extension() == ".xdf") fresh[e.path().filename().string()] = read_bytes(e.path());
  ASSERT_EQ(fresh.size(), 2u);  // one sheet a case
  const std::string old = "old drawing\r\n";
  test::fill_disk_part_way(
      [&] {
        for (const auto& [name, bytes] : fresh) test::write_bytes(name, old);
        const std::vector<BatchSkip> skipped = run(batch_kind::ResultSheet, {"RUN2"});
        if (!skipped.empty()) {
          EXPECT_EQ(skipped.size(), 1u);
          EXPECT_EQ(skipped[0].name, "RUN2");
        }
        return skipped.empty();
      },
      [&] {
        for (const auto& [name, bytes] : fresh) {
          const std::string now = read_bytes(name);
          EXPECT_TRUE(now == old || now == bytes) << name;
        }
        EXPECT_TRUE(test::temp_files().empty());
      });
}

TEST_F(Batch, AFullDiskIsNamedAsSuchWhateverTheOutputWas) {
  RecordingPrinter p;
  ScopedPrinter use(p);
  const struct {
    int kind;
    const char* target;
  } runs[] = {{batch_kind::ResultSheet, "XDF"}, {batch_kind::DataSheet, ""}, {batch_kind::ReportFile, ""}};
  for (const auto& r : runs) {
    SCOPED_TRACE(r.kind);
    v.batch_target = r.target;
    test::fill_disk_part_way(
        [&] {
          std::filesystem::remove("Durm_XLS.CSV");
          v.batch_comments.clear();
          const std::vector<BatchSkip> listed = run(r.kind, {"RUN2"});
          for (const BatchSkip& s : listed) {
            EXPECT_NE(s.reason.find("（ディスクの空き容量が足りません）"), std::string::npos)
                << s.name << ": " << cp932_to_utf8_lossy(s.reason);
            EXPECT_EQ(s.reason.find("エラー"), std::string::npos) << s.name << ": " << cp932_to_utf8_lossy(s.reason);
          }
          return listed.empty();
        },
        [] {});
  }
}

TEST_F(Batch, ASpreadsheetFileThatCannotBeWrittenIsNamedAfterTheRun) {
  std::filesystem::create_directory("Durm_XLS.CSV");  // in the way of the file
  RecordingPrinter p;
  ScopedPrinter use(p);
  const std::vector<BatchSkip> skipped = run(batch_kind::DataSheet, {"RUN2", "RUND"});
  ASSERT_EQ(skipped.size(), 2u);
  EXPECT_EQ(skipped[0].name, "RUN2");
  EXPECT_EQ(skipped[1].name, "RUND");
  EXPECT_NE(skipped[0].reason.find("Durm_XLS.CSV"), std::string::npos) << skipped[0].reason;
  EXPECT_TRUE(skipped[0].produced && skipped[1].produced);
  // The data sheets and the legend were printed all the same.
  int documents = 0;
  for (const std::string& line : p.log) documents += line.rfind("document", 0) == 0;
  EXPECT_EQ(documents, 3) << p.log.size();
}

TEST_F(Batch, TakesTonneForceWhenTheLowestUnitWeightIsBelowFour) {
  // The files say SI; a wet unit weight of 3.9 in stratum 1 means tf/m3.
  for (const auto& [weight, unit] : {std::pair<std::string, std::string>{"3.9", "tf"}, {"4", "kN"}}) {
    std::string sf = golden("workflow/batch/RUN2.SF");
    sf.replace(sf.find("18,8,19"), 7, weight + ",8,19");
    test::write_bytes("RUN2.SF", sf);
    test::ProgramUnits other("Y", "1");
    EXPECT_TRUE(run(batch_kind::ReportFile, {"RUN2"}).empty());
    const std::string report = read_bytes("RUN2.FPR");
    EXPECT_NE(report.find(" L=   "), std::string::npos);
    EXPECT_NE(report.find("T=" ), std::string::npos);
    const std::size_t sums = report.find("  T=");
    EXPECT_EQ(report.substr(report.find(unit, sums), 2), unit) << weight;
    EXPECT_EQ(report.find(unit == "kN" ? "tf " : "kN ", sums), std::string::npos) << weight;
    EXPECT_EQ(SiFlag, "Y");
  }
}

TEST_F(Batch, RefusesJanbuAndMorgensternPriceModelsForTheResistanceGraphs) {
  std::string sf = golden("workflow/batch/RUND.SF");
  sf.replace(sf.find("\"D\""), 3, "\"Y\"");
  test::write_bytes("RUNY.SF", sf);
  hw.backend().set_script({"x"});
  const std::vector<BatchSkip> skipped = run(batch_kind::Resistance, {"RUNY"});
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_NE(test::screen_text(hw.window()).find("有効抵抗力ではヤンブー法、Ｍ＆Ｐ法は扱いません"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("RUNY_D2_1.dxf"));
}

class BatchMenus : public test::WorkflowTest {
 protected:
  void SetUp() override {
    test::WorkflowTest::SetUp();
    test::copy_golden_models();
  }
};

TEST_F(BatchMenus, MarksCarryOverBetweenKindsAndTheTargetIsOfferedAgain) {
  RecordingPrinter p;
  ScopedPrinter use(p);
  ModelVisit v;
  bool ended = true;
  std::string screen;
  // Kind 5 with both files marked, then kind 2 to DXF: the table shows both marks; the
  // second file's row is cut. Then kind 1: the target form offers DXF again.
  const std::vector<std::string> keys = {"5", "Y",     "DOWN",  "Y",   "ESC",  // report files of both
                                         "2", "RIGHT", "RIGHT", "ESC",         // target DXF
                                         "DOWN", "F7", "ESC",                  // RUND's row cut
                                         "1", "ESC", "ESC", "6"};
  ASSERT_TRUE(test::run_script(keys, [&] { ended = FS_BATCH(v); }, screen)) << screen;
  EXPECT_FALSE(ended);
  EXPECT_TRUE(std::filesystem::exists("RUN2.FPR"));
  EXPECT_TRUE(std::filesystem::exists("RUND.FPR"));
  EXPECT_EQ(v.batch_names, std::vector<std::string>{"RUN2"});
  EXPECT_EQ(v.batch_target, "DXF");
  EXPECT_TRUE(std::filesystem::exists("RUN2_cadcf_1.dxf"));
  EXPECT_TRUE(std::filesystem::exists("RUN2_cadcf_2.dxf"));
  EXPECT_FALSE(std::filesystem::exists("RUND_cadcf_1.dxf"));
  EXPECT_TRUE(std::filesystem::exists("RUN2_cad_2.dxf"));  // kind 1 kept DXF
  EXPECT_EQ(PrintSetupFlag, "ON");
}

TEST_F(BatchMenus, RowKeysMoveMarksWithTheirFiles) {
  // RUND is marked; a row cut above it (F7 on row 1) must not hand its mark to another
  // file: the marked file is still RUND.
  ModelVisit v;
  v.folder = "";
  v.batch_names = {"RUND"};
  std::vector<std::string> names = v.batch_names;
  KeyName key;
  std::string screen;
  ASSERT_TRUE(test::run_script({"F7", "ESC"}, [&] { FS_INP_PR3("", "ファイルアウト", names, key); }, screen));
  EXPECT_EQ(names, std::vector<std::string>{"RUND"}) << cp932_to_utf8_lossy(screen);
  names = {"RUND"};
  // F10 inserts an empty row over row 1: the mark stays with RUND, not with RUN2.
  ASSERT_TRUE(test::run_script({"F10", "ESC"}, [&] { FS_INP_PR3("", "ファイルアウト", names, key); }, screen));
  EXPECT_EQ(names, std::vector<std::string>{"RUND"});
}

TEST_F(BatchMenus, TheChosenModelsAreTheMarkedRowsAsShownEachOnce) {
  // RUN2 and RUND, both marked at the start.
  const struct {
    std::vector<std::string> keys;
    std::vector<std::string> want;
  } cases[] = {
      {{"F8", "DOWN", "F9", "ESC"}, {"RUN2", "RUND"}},          // RUN2 pasted over RUND: shown twice
      {{"F7", "DOWN", "F9", "ESC"}, {"RUND", "RUN2"}},          // RUN2 cut and pasted below RUND
      {{"F10", "Y", "ESC"}, {"RUN2", "RUND"}},                  // an inserted empty row, marked
      {{"F8", "DOWN", "DOWN", "F9", "UP", "UP", "HCLR", "ESC"}, {"RUND", "RUN2"}},  // first row unmarked
  };
  for (const auto& c : cases) {
    std::vector<std::string> names = {"RUN2", "RUND"};
    KeyName key;
    std::string screen;
    ASSERT_TRUE(test::run_script(c.keys, [&] { FS_INP_PR3("", "ファイルアウト", names, key); }, screen));
    EXPECT_EQ(names, c.want) << cp932_to_utf8_lossy(screen);
  }
}

TEST_F(BatchMenus, AbandoningTheTableOrTheTargetFormEndsTheVisit) {
  ModelVisit v;
  bool ended = false;
  std::string screen;
  // F2 in the table, then an answer other than Y shows it again; F2 and Y end the visit.
  ASSERT_TRUE(test::run_script({"5", "Y", "F2", "n", "RET", "F2", "Y", "RET"}, [&] { ended = FS_BATCH(v); }, screen));
  EXPECT_TRUE(ended);
  EXPECT_FALSE(std::filesystem::exists("RUN2.FPR"));
  ASSERT_TRUE(test::run_script({"3", "F2", "Y"}, [&] { ended = FS_BATCH(v); }, screen));
  EXPECT_TRUE(ended);
}

TEST_F(BatchMenus, AnEmptyFolderGivesTenEmptyRowsThatChooseNothing) {
  std::filesystem::remove("RUN2.SF");
  std::filesystem::remove("RUND.SF");
  std::vector<std::string> names = {"OLD"};
  KeyName key;
  std::string screen;
  ASSERT_TRUE(test::run_script({"Y", "DOWN", "y", "ESC"}, [&] { FS_INP_PR3("", "ファイルアウト", names, key); }, screen));
  EXPECT_TRUE(names.empty());
  EXPECT_NE(screen.find("  10 "), std::string::npos) << screen;
}

TEST_F(BatchMenus, TheTableTakesAtMostFiveHundredModels) {
  const std::string model = golden("workflow/batch/RUN2.SF");
  std::vector<std::string> names;
  for (int i = 1; i <= 501; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "M%03d", i);
    test::write_bytes(std::string(name) + ".SF", model);
    names.push_back(name);
  }
  KeyName key;
  std::string screen;
  // A notice about the 503 files, then the table with every listed file pre-marked.
  ASSERT_TRUE(test::run_script({"RET", "ESC"}, [&] { FS_INP_PR3("", "ファイルアウト", names, key); }, screen));
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kMaxBatchModels));
  EXPECT_EQ(names.front(), "M001");
}

// Spoils the display list just before the replay reads it, for the first `sheets` sheets.
class SpoilingPrinter : public RecordingPrinter {
 public:
  int sheets = 1;

 protected:
  void device_open(const std::string& name) override {
    RecordingPrinter::device_open(name);
    if (sheets-- > 0) {
      std::ofstream list("GRAPH.$$$", std::ios::binary | std::ios::app);
      list << "\"L\"\r\n1,abc,2,3\r\n0,0,0,0\r\n\"\"\r\n0,0\r\n";
    }
  }
};

TEST_F(BatchMenus, ASheetThePrinterCannotReplayIsListedAndTheRunGoesOn) {
  SpoilingPrinter p;
  ScopedPrinter use(p);
  ModelVisit v;
  std::string screen;
  // Result sheets to the printer for both models; RUN2's first sheet cannot be replayed.
  // No key is waited for until the list.
  EXPECT_FALSE(test::run_script({"1", "ESC", "Y", "DOWN", "Y", "ESC"}, [&] { FS_BATCH(v); }, screen));
  EXPECT_TRUE(test::shows(screen, " 次のファイルは処理できませんでした。")) << cp932_to_utf8_lossy(screen);
  EXPECT_TRUE(test::shows(screen, "  < RUN2 > グラフを出力できません（数値が正しくありません）。"))
      << cp932_to_utf8_lossy(screen);
  EXPECT_FALSE(test::shows(screen, "< RUND >")) << cp932_to_utf8_lossy(screen);
  // RUN2's sheets end at the spoilt one; RUND's sheet is printed.
  EXPECT_EQ(std::count(p.log.begin(), p.log.end(), "page 1"), 1);
}

TEST_F(BatchMenus, PrintedSheetsWhoseSpreadsheetRowsFailedAreAPartOfTheirOwn) {
  std::filesystem::create_directory("Durm_XLS.CSV");  // in the way of the file
  test::write_bytes("BAD.SF", "コメント\r\n\"BAD\"\r\n");
  RecordingPrinter p;
  ScopedPrinter use(p);
  ModelVisit v;
  std::string screen;
  // Data sheets of BAD, RUN2 and RUND, listed in this order.
  EXPECT_FALSE(test::run_script({"4", "Y", "DOWN", "Y", "DOWN", "Y", "ESC"}, [&] { FS_BATCH(v); }, screen));
  const std::string skipped = " 次のファイルは処理できませんでした。";
  const std::string printed = " 次のファイルのデータシートは印刷しましたが、表計算ファイルに行を書き込めませんでした。";
  const std::size_t first = screen.find(skipped), second = screen.find(printed);
  ASSERT_NE(first, std::string::npos) << cp932_to_utf8_lossy(screen);
  ASSERT_NE(second, std::string::npos) << cp932_to_utf8_lossy(screen);
  EXPECT_LT(first, screen.find("< BAD >"));
  EXPECT_LT(screen.find("< BAD >"), second);
  for (const char* line : {"  < RUN2 > Durm_XLS.CSV に書き込めません（", "  < RUND > Durm_XLS.CSV に書き込めません（"}) {
    const std::size_t at = screen.find(line);
    EXPECT_TRUE(at != std::string::npos && at > second) << cp932_to_utf8_lossy(screen);
  }
  // Only the printed models are in the legend.
  EXPECT_EQ(v.batch_comments.size(), 2u);
}

TEST_F(BatchMenus, SkippedModelsAreNamedAfterTheRun) {
  test::write_bytes("BAD.SF", "コメント\r\n\"BAD\"\r\n");
  ModelVisit v;
  bool ended = true;
  std::string screen;
  // BAD, RUN2 and RUND are listed in this order; all three marked.
  ASSERT_FALSE(test::run_script({"5", "Y", "DOWN", "Y", "DOWN", "Y", "ESC"}, [&] { ended = FS_BATCH(v); }, screen));
  EXPECT_NE(screen.find("< BAD >"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("< RUN2 >"), std::string::npos) << screen;
  EXPECT_TRUE(std::filesystem::exists("RUN2.FPR"));
  EXPECT_TRUE(std::filesystem::exists("RUND.FPR"));
}

}  // namespace
}  // namespace kov
