// The trial arc mode from the model chooser to its files: the settings file, the report
// text, the data sheet and the result sheet of one model against hand-made golden files.
#include <gtest/gtest.h>

#include <filesystem>

#include "arc_fixture.h"
#include "platform/recording_printer.h"
#include "trial/arc_driver.h"

namespace kov::test {
namespace {

namespace fs = std::filesystem;

class ArcDriverTest : public ArcTest {
 protected:
  ArcDriverTest() : installed(rec) {}
  void write_model(const SlopeModel& m) {
    ASSERT_TRUE(write_model_file("", m, ModelFileTarget::Own).ok);
    hw.window().cls();
  }
  void expect_golden(const std::string& file, const std::string& name) {
    const std::string expected = golden("trial/arc/" + name);
    const std::string actual = read_bytes(file);
    EXPECT_EQ(actual, expected) << name << ": " << first_difference(expected, actual);
  }
  RecordingPrinter rec;
  ScopedPrinter installed;
};

// The chooser (RET on the only model), the form (ESC), the hard-copy question, the output
// options form with all three set to "する".
const std::vector<std::string> kAllOutputs = {"RET", "ESC", "N", "RIGHT", "DOWN", "RIGHT", "DOWN", "RIGHT", "ESC"};

TEST_F(ArcDriverTest, WritesTheSettingsReportAndSheetsOfOneModel) {
  write_model(two_layer_slope());
  write_trial_arc_settings("ARC1.CIR", two_layer_settings());
  hw.backend().add_script(kAllOutputs);
  FS_ECALC("");
  expect_golden("ARC1.CIR", "ARC1.CIR");
  expect_golden("ARC1.EPR", "ARC1.EPR");
  expect_golden("GRAPH.$$$", "ARC1.graph");
  expect_golden("ARC1.F01", "ARC1.F01");
  // The data sheet was printed and deleted; the work files are gone, the units restored.
  EXPECT_FALSE(fs::exists("ARC1.FP3"));
  for (const char* f : {"FSBAK.$$1", "FSBAK.$$2", "FSBAK.$$E"}) EXPECT_FALSE(fs::exists(f)) << f;
  EXPECT_EQ(SiFlag, "Y");
  EXPECT_FALSE(rec.log.empty());
}

TEST_F(ArcDriverTest, PageFileOfTheDataSheet) {
  write_inputs(two_layer_slope(), two_layer_settings());
  ReportLines header, result;
  CandidateCircles c;
  ASSERT_TRUE(search(header, result, c).ok);
  std::string title;
  const std::vector<std::string> lines = trial_arc_page_lines(header, result, title);
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\r\n";
  const std::string expected = golden("trial/arc/ARC1.FP3");
  EXPECT_EQ(bytes, expected) << first_difference(expected, bytes);
  EXPECT_EQ(title, "        " + header[0]);
}

}  // namespace
}  // namespace kov::test
