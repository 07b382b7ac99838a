// The three result sheets of the two golden models, drawn by batch processing to the
// printer (display lists), to XDF and to DXF, against hand-made golden files; DXF drawings
// are also kept for the independent reader (DxfDrawing*, see ezdxf_check.py).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "plot/print_procedures.h"
#include "workflow/batch.h"
#include "workflow/graph_resistance.h"
#include "workflow/graph_result_sheet.h"
#include "workflow/graph_section_ctan.h"
#include "workflow/model_driver.h"
#include "batch_fixture.h"
#include "workflow_test.h"

namespace kov {
namespace {

using test::first_difference;
using test::golden;

// The drawings of one kind, in batch order.
const char* const kTags[] = {"", "_cad_", "_cadcf_", "_D2_"};
std::vector<std::string> drawing_names(int kind) {
  return {std::string("RUN2") + kTags[kind] + "1", std::string("RUN2") + kTags[kind] + "2",
          std::string("RUND") + kTags[kind] + "1"};
}

class GraphSheets : public ::testing::Test {
 protected:
  void SetUp() override {
    set_fixed_clock(DateTime{2024, 5, 6, 7, 8, 9});
    test::copy_golden_models();
  }
  void TearDown() override {
    set_fixed_clock(std::nullopt);
    reset_print_state();
  }
  void run(int kind, const std::string& target) {
    v.folder = "";
    v.batch_target = target;
    const std::vector<BatchSkip> skipped = run_batch(v, kind, {"RUN2", "RUND"});
    for (const BatchSkip& s : skipped) ADD_FAILURE() << s.name << ": " << s.reason;
  }
  test::TempDir dir;
  test::ProgramUnits units{"N", "1"};
  HeadlessWindow hw;
  ModelVisit v;
};

TEST_F(GraphSheets, PrinterSheetsAsDisplayLists) {
  for (int kind : {batch_kind::ResultSheet, batch_kind::SectionCtan, batch_kind::Resistance}) {
    SCOPED_TRACE(kind);
    test::SnapshotPrinter p([](const std::string& f) { return f == "GRAPH.$$$"; });
    ScopedPrinter use(p);
    run(kind, "PRINTER");
    const std::vector<std::string> names = drawing_names(kind);
    ASSERT_EQ(p.documents.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string expected = golden("workflow/batch/" + names[i] + ".graph");
      EXPECT_EQ(p.documents[i].second, expected) << names[i] << ": " << first_difference(expected, p.documents[i].second);
    }
  }
}

TEST_F(GraphSheets, XdfDrawings) {
  for (int kind : {batch_kind::ResultSheet, batch_kind::SectionCtan, batch_kind::Resistance}) {
    run(kind, "XDF");
    for (const std::string& name : drawing_names(kind)) {
      const std::string expected = golden("workflow/batch/" + name + ".xdf");
      const std::string actual = test::read_bytes(name + ".xdf");
      EXPECT_EQ(actual, expected) << name << ": " << first_difference(expected, actual);
    }
  }
  // A second run replaces the drawings.
  test::write_bytes("RUN2_cad_1.xdf", std::string(100000, 'x'));
  run(batch_kind::ResultSheet, "XDF");
  EXPECT_EQ(test::read_bytes("RUN2_cad_1.xdf"), golden("workflow/batch/RUN2_cad_1.xdf"));
}

TEST_F(GraphSheets, AModelNameThatCannotNameADrawingIsToldAndTheNextSheetsGoOn) {
  // The report and work files of RUND, then a control byte in the model name of FSBAK.$$1.
  run(batch_kind::ReportFile, "PRINTER");
  const std::string good = test::read_bytes("FSBAK.$$1");
  std::string bad = good;
  bad.replace(bad.find("\"RUND\""), 6, "\"RU\x01ND\"");
  using Sheet = std::string (*)(const std::string&, const std::string&, const CalcReport&);
  const Sheet sheets[] = {FS_MAIN_GRAPH, FS_MAIN_GRAPH2, FS_MAIN_GRAPH3};
  for (const std::string device : {"DXF", "XDF"})
    for (Sheet sheet : sheets) {
      SCOPED_TRACE(device);
      test::write_bytes("FSBAK.$$1", bad);
      const std::string why = sheet("", device, v.report);
      EXPECT_EQ(why.rfind("モデル名を図面ファイル名に使えません", 0), 0u) << cp932_to_utf8_lossy(why);
      EXPECT_FALSE(std::filesystem::exists("tempDXF.$$$"));
      // The next model's sheets are drawn as ever.
      test::write_bytes("FSBAK.$$1", good);
      EXPECT_EQ(sheet("", device, v.report), "");
    }
  for (const char* name : {"RUND_cad_1", "RUND_cadcf_1", "RUND_D2_1"}) {
    EXPECT_TRUE(std::filesystem::exists(std::string(name) + ".dxf")) << name;
    EXPECT_TRUE(std::filesystem::exists(std::string(name) + ".xdf")) << name;
  }
  int drawings = 0;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    const std::string ext = e.path().extension().string();
    drawings += ext == ".dxf" || ext == ".xdf";
  }
  EXPECT_EQ(drawings, 6);
}

// Named DxfDrawing* so that the reader check of the workflow label runs it; with
// KOV_DXF_READER_DIR set every drawing is kept there with the entities it must hold.
class DxfDrawing : public GraphSheets {};

TEST_F(DxfDrawing, ResultSheetsOfTheBatch) {
  const char* keep = std::getenv("KOV_DXF_READER_DIR");
  for (int kind : {batch_kind::ResultSheet, batch_kind::SectionCtan, batch_kind::Resistance}) {
    run(kind, "DXF");
    for (const std::string& name : drawing_names(kind)) {
      const std::string drawing = test::read_bytes(name + ".dxf");
      ASSERT_EQ(drawing.substr(0, 12), "  0\r\nSECTION") << name;
      EXPECT_NE(drawing.find("\r\nEOF\r\n"), std::string::npos) << name;
      if (keep) {
        std::filesystem::copy_file(name + ".dxf", std::filesystem::path(keep) / (name + ".dxf"),
                                   std::filesystem::copy_options::overwrite_existing);
        test::write_bytes(std::filesystem::path(keep) / (name + ".expect"), golden("workflow/batch/" + name + ".expect"));
      }
    }
  }
  EXPECT_FALSE(std::filesystem::exists("tempDXF.$$$"));
  // An older drawing of the same name is replaced.
  test::write_bytes("RUND_D2_1.dxf", "old");
  run(batch_kind::Resistance, "DXF");
  EXPECT_NE(test::read_bytes("RUND_D2_1.dxf"), "old");
}

}  // namespace
}  // namespace kov
