// The trial arc mode from the model chooser to its files: the settings file, the report
// text, the data sheet and the result sheet of one model against hand-made golden files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>

#include "arc_fixture.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/recording_printer.h"
#include "trial/arc_driver.h"
#include "trial/arc_graph.h"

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
  // An older data sheet's second name sees the new one: the page file is written in place.
  write_bytes("ARC1.FP3", "older\r\n");
  fs::create_hard_link("ARC1.FP3", "SHEET.LNK");
  hw.backend().add_script(kAllOutputs);
  FS_ECALC("");
  expect_golden("ARC1.CIR", "ARC1.CIR");
  expect_golden("ARC1.EPR", "ARC1.EPR");
  expect_golden("GRAPH.$$$", "ARC1.graph");
  expect_golden("ARC1.F01", "ARC1.F01");
  // The data sheet was printed and deleted; the work files are gone, the units restored.
  EXPECT_FALSE(fs::exists("ARC1.FP3"));
  expect_golden("SHEET.LNK", "ARC1.FP3");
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

TEST_F(ArcDriverTest, FirstRunWritesTheSettingsWithTheModelsNameAndComment) {
  write_model(homogeneous_slope());
  hw.backend().add_script({"RET", "ESC", "N", "ESC"});
  FS_ECALC("");
  const TrialArcSettings s = read_trial_arc_settings("HOMO.CIR");
  EXPECT_EQ(s.name, "HOMO");
  EXPECT_EQ(s.comment, "均質斜面");
  EXPECT_EQ(s.mode, "Cxx1");
  EXPECT_EQ(s.cx_min, 10);
  EXPECT_EQ(s.cy_max, 40);
  EXPECT_EQ(s.el, 10);
  // File out "しない": the report written before the options form is deleted; nothing printed.
  EXPECT_FALSE(fs::exists("HOMO.EPR"));
  EXPECT_TRUE(rec.log.empty());
  EXPECT_TRUE(fs::exists("GRND01.GR"));
  EXPECT_FALSE(fs::exists("WATER.GR"));  // no groundwater line
}

TEST_F(ArcDriverTest, AHandEditedModeHoldingADoubleQuoteIsTold) {
  write_model(homogeneous_slope());
  // The name and comment lines are plain lines and keep their quote; the quoted mode
  // would be saved cut at its inner quote.
  TrialArcSettings s = homogeneous_settings();
  s.comment = "均質 \"A\" 案";
  write_trial_arc_settings("HOMO.CIR", s);
  EXPECT_EQ(read_trial_arc_settings("HOMO.CIR").comment, s.comment);
  std::string bytes = read_bytes("HOMO.CIR");
  bytes.replace(bytes.find("\"Cxx1\""), 6, "\"Cx\"x1\"");
  write_bytes("HOMO.CIR", bytes);
  EXPECT_NE(error_number([] { read_trial_arc_settings("HOMO.CIR"); }), 0);
  hw.backend().add_script({"RET", "RET"});
  FS_ECALC("");
  std::string screen;
  for (int r = 0; r < hw.window().rows(); ++r) screen += hw.window().row_text(r);
  EXPECT_NE(screen.find("設定ファイル HOMO.CIR が読めません。内容を確認して下さい。"), std::string::npos);
  EXPECT_FALSE(fs::exists("FSBAK.$$1"));
}

TEST_F(ArcDriverTest, AModelWhoseCommentHoldsADoubleQuoteIsTold) {
  // The model file keeps such a comment; the mode's work file would hold it in a quoted record.
  SlopeModel m = homogeneous_slope();
  m.comment = "均質 \"A\" 案";
  write_model(m);
  hw.backend().add_script({"RET", "RET"});
  FS_ECALC("");
  std::string screen;
  for (int r = 0; r < hw.window().rows(); ++r) screen += hw.window().row_text(r);
  EXPECT_NE(screen.find("コメントに \" は使えません。基本データ画面でコメントを直して下さい。"), std::string::npos)
      << cp932_to_utf8_lossy(screen);
  EXPECT_FALSE(fs::exists("HOMO.CIR"));
  EXPECT_FALSE(fs::exists("FSBAK.$$1"));
}

TEST_F(ArcDriverTest, SettingsWithoutANumberAreNeverWritten) {
  write_trial_arc_settings("HOMO.CIR", homogeneous_settings());
  const std::string before = read_bytes("HOMO.CIR");
  TrialArcSettings s = homogeneous_settings();
  s.xd = std::numeric_limits<float>::infinity();  // it would be written as "*"
  EXPECT_EQ(error_number([&] { write_trial_arc_settings("HOMO.CIR", s); }), file_error::Overflow);
  EXPECT_EQ(read_bytes("HOMO.CIR"), before);
}

TEST_F(ArcDriverTest, LeavingTheFormWritesNothing) {
  write_model(homogeneous_slope());
  SiFlag = "N";
  SI_CHANGE2();
  hw.backend().add_script({"RET", "F1"});
  FS_ECALC("");
  EXPECT_FALSE(fs::exists("HOMO.CIR"));
  EXPECT_FALSE(fs::exists("FSBAK.$$1"));
  EXPECT_EQ(SiFlag, "N");
  EXPECT_EQ(ForceUnit, "tf");
}

TEST_F(ArcDriverTest, DiscardedOptionsKeepTheReportAndPrintNothing) {
  write_model(two_layer_slope());
  write_trial_arc_settings("ARC1.CIR", two_layer_settings());
  hw.backend().add_script({"RET", "ESC", "N", "RIGHT", "F2", "Y", "RET"});
  FS_ECALC("");
  expect_golden("ARC1.EPR", "ARC1.EPR");
  EXPECT_TRUE(rec.log.empty());
  EXPECT_FALSE(fs::exists("GRAPH.$$$"));
}

// A unit weight below 4 means tonne-force whatever the file says; the units come back after.
TEST_F(ArcDriverTest, LightUnitWeightsRunInTonneForce) {
  SlopeModel m = homogeneous_slope();
  m.stratum[1].gamma_t = 1.8f;
  m.stratum[1].sets[1].c = 2;
  write_model(m);
  write_trial_arc_settings("HOMO.CIR", homogeneous_settings());
  hw.backend().add_script({"RET", "ESC", "N", "DOWN", "DOWN", "RIGHT", "ESC"});
  FS_ECALC("");
  const std::string report = read_bytes("HOMO.EPR");
  EXPECT_NE(report.find("R(tf/m)"), std::string::npos);
  EXPECT_EQ(SiFlag, "Y");
  EXPECT_EQ(ForceUnit, "kN");
}

// The line records of the display list: x1, y1, x2, y2 in paper millimetres.
std::vector<std::array<float, 4>> display_lines(const std::string& list) {
  std::vector<std::string> rows;
  std::istringstream in(list);
  for (std::string l; std::getline(in, l);) rows.push_back(l.substr(0, l.find('\r')));
  std::vector<std::array<float, 4>> out;
  for (std::size_t i = 1; i + 1 < rows.size(); i += 5) {
    if (rows[i] != "\"L\"") continue;
    std::array<float, 4> v{};
    std::istringstream f(rows[i + 1]);
    char comma;
    f >> v[0] >> comma >> v[1] >> comma >> v[2] >> comma >> v[3];
    out.push_back(v);
  }
  return out;
}

// The shipped sample's critical circle (20, 30, R 20) touches the ground at the toe vertex
// (20, 10) and leaves it on the upper flat at 20 + √300 = 37.3205. With the window 70 x 40
// the sheet's scale is min(0.95 × 175 / 70, 170 / 40) = 2.375, so the circle maps to the
// centre (-5 + 20 s, 30 + 30 s) = (42.5, 101.25) with the radius 47.5 mm.
TEST_F(ArcDriverTest, SheetOfTheShippedSampleDrawsTheCriticalArc) {
  fs::copy_file(fixture_path("../data/program/DATA/SAMPLE.SF"), "SAMPLE.SF");
  hw.backend().add_script({"RET", "ESC", "N", "DOWN", "RIGHT", "ESC"});
  FS_ECALC("");
  const float cx = 42.5f, cy = 101.25f, radius = 47.5f;
  const float toe = 42.5f, exit = -5 + 37.3205f * 2.375f;
  float left = 1000, right = -1000;
  int chords = 0;
  bool exit_radius = false;  // the toe's radius lies on a line of the centre grid
  for (const auto& l : display_lines(read_bytes("GRAPH.$$$"))) {
    const float r1 = std::hypot(l[0] - cx, l[1] - cy), r2 = std::hypot(l[2] - cx, l[3] - cy);
    if (std::fabs(r1 - radius) < 0.02f && std::fabs(r2 - radius) < 0.02f) {
      ++chords;
      left = std::min({left, l[0], l[2]});
      right = std::max({right, l[0], l[2]});
    }
    if (r1 < 0.01f && std::fabs(r2 - radius) < 0.02f && std::fabs(l[2] - exit) < 0.02f) exit_radius = true;
  }
  EXPECT_EQ(chords, 18);  // from x 20 in 1 m steps to 37.32
  EXPECT_NEAR(left, toe, 0.02);
  EXPECT_NEAR(right, exit, 0.02);
  EXPECT_TRUE(exit_radius);
}

// The sample's report has two lines for the centre (25, 30), r 19 and r 18, with the same
// Fs: the second is no better, so it is listed after the first instead of being dropped.
TEST_F(ArcDriverTest, ALineForTheSameCentreThatIsNoBetterIsListedAsAFurtherEntry) {
  fs::copy_file(fixture_path("../data/program/DATA/SAMPLE.SF"), "SAMPLE.SF");
  hw.backend().add_script(kAllOutputs);
  FS_ECALC("");
  const std::string report = read_bytes("SAMPLE.EPR");
  for (const char* r : {"19.00", "18.00"})
    ASSERT_NE(report.find(std::string("    25.0   30.0   ") + r), std::string::npos) << r;
  const std::string list = read_bytes("GRAPH.$$$");
  const std::size_t r19 = list.find("( X=  25.00 / Y=  30.00 / r=  19.00 )");
  const std::size_t r18 = list.find("( X=  25.00 / Y=  30.00 / r=  18.00 )");
  EXPECT_NE(r19, std::string::npos);
  EXPECT_NE(r18, std::string::npos);
  EXPECT_LT(r19, r18);
}

// Without an optimum or any candidate the sheet draws neither, and the envelope file holds
// its title alone.
TEST_F(ArcDriverTest, SheetWithoutAnyArc) {
  TrialArcSettings s = two_layer_settings();
  s.el = 80;
  write_inputs(two_layer_slope(), s);
  ReportLines header, result;
  CandidateCircles c;
  ASSERT_FALSE(search(header, result, c).found);
  FS_MAIN_GRAPHE("", "PRINTER", s, header, result, c);
  const std::string list = read_bytes("GRAPH.$$$");
  EXPECT_EQ(list.find("最小安全率("), std::string::npos);
  EXPECT_NE(list.find("NeverLine"), std::string::npos);
  EXPECT_EQ(read_bytes("ARC1.F01"), crlf({"< 安全率が計画安全率より下回る下限値 >"}));
  EXPECT_FALSE(rec.log.empty());
}

TEST_F(ArcDriverTest, AReportThatCannotBeWrittenIsToldAndTheModeEnds) {
  write_model(two_layer_slope());
  write_trial_arc_settings("ARC1.CIR", two_layer_settings());
  fs::create_directory("ARC1.EPR");  // in the way of the report
  hw.backend().add_script({"RET", "ESC", "N", "x"});
  EXPECT_NO_THROW(FS_ECALC(""));
  std::string screen;
  for (int r = 0; r < hw.window().rows(); ++r) screen += hw.window().row_text(r);
  EXPECT_NE(screen.find("結果を出力できません"), std::string::npos) << screen;
  EXPECT_EQ(hw.backend().script_left(), 0u);
  for (const char* f : {"FSBAK.$$1", "FSBAK.$$2", "FSBAK.$$E"}) EXPECT_FALSE(fs::exists(f)) << f;
  EXPECT_EQ(SiFlag, "Y");
}

TEST_F(ArcDriverTest, NoModelFileIsSaid) {
  hw.backend().add_script({"RET", "RET"});
  FS_ECALC("");
  // The mode's words stand on rows of their own under the chooser's notice.
  const Window& w = hw.window();
  EXPECT_EQ(w.row_text(8, 10, 34), "新規作成してください。[Hit Anykey]");
  EXPECT_EQ(w.row_text(8, 44, 40), std::string(40, ' '));
  EXPECT_EQ(w.row_text(9, 0, 22), "ファイルがありません  ");
  EXPECT_EQ(w.row_text(10, 0, 18), "< Hit Anykey!! >  ");
  EXPECT_EQ(hw.backend().script_left(), 0u);
}

}  // namespace
}  // namespace kov::test
