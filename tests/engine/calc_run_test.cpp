// The calculation run on the hand-written work files of a two-case model: the report-line
// arrays and case results of every method against golden files, the progress view and
// result lines on the screen, the hard-copy question, cases that cannot be calculated, and
// the shared helpers (grid of the progress view, unit scope).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "engine/calc_run.h"
#include "engine/progress_view.h"
#include "engine/slope_model.h"
#include "engine/spreadsheet_export.h"
#include "engine/unit_scope.h"
#include "engine/units.h"
#include "platform/cp932.h"
#include "platform/headless/headless.h"
#include "platform/program_state.h"
#include "screen/number_text.h"
#include "support/test_support.h"

namespace kov {
namespace {

using test::crlf;
using test::first_difference;
using test::golden;

// A window whose hard copy also keeps the primitives drawn at that moment.
class CapturingBackend : public HeadlessBackend {
 public:
  std::vector<Primitive> drawn;
  void hard_copy(Window& w, int content, int option) override {
    HeadlessBackend::hard_copy(w, content, option);
    drawn = w.primitives();
  }
};

class CaptureWindow {
 public:
  explicit CaptureWindow(std::vector<std::string> script) : previous_(&win()) {
    backend.set_script(std::move(script));
    set_window(&window);
  }
  ~CaptureWindow() { set_window(previous_); }
  CapturingBackend backend;
  Window window{&backend};
  const std::vector<std::string>& rows() const { return backend.hard_copies.at(0).rows; }

 private:
  Window* previous_;
};

// The golden text of a run: every array with its count, and the case results as number
// texts.
std::string serialise(const CalcReport& r) {
  std::vector<std::string> out;
  auto block = [&out](const std::string& title, const ReportLines& lines) {
    out.push_back("[" + title + " " + std::to_string(lines.size()) + "]");
    out.insert(out.end(), lines.begin(), lines.end());
  };
  block("ReportHeaderLines", r.ReportHeaderLines);
  for (int k = 1; k <= r.cases; ++k) {
    const std::string n = std::to_string(k);
    block("CaseReportLines " + n, r.CaseReportLines[k]);
    block("CaseResistanceLines " + n, r.CaseResistanceLines[k]);
    block("CaseMPLines " + n, r.CaseMPLines[k]);
    out.push_back("[CaseResults " + n + "]");
    const CaseResult& c = r.CaseResults[k];
    out.push_back(number_text(c.value(1)) + "," + number_text(c.value(2)) + "," + number_text(c.value(3)) + "," +
                  number_text(c.value(4)));
  }
  return crlf(out);
}

std::vector<std::string> split_lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    out.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

class CalcRun : public ::testing::Test {
 protected:
  void SetUp() override {
    SiFlag = "Y";
    SiFactorSel = "1";
    SI_CHANGE2();
    GraphXMax = 40;
    GraphYMax = 25;
  }
  void TearDown() override {
    reset_program_state();
    CsvOption.clear();
    BackCalcTargetFs = 0;
  }

  // The golden work files in the current folder, with the formula text of FSBAK.$$1 and
  // the weights the fill-dam writer gives for "D"; `edit` may change a file's lines.
  void write_work_files(const std::string& formula,
                        const std::function<void(std::vector<std::string>&, int)>& edit = {}) {
    const std::string two = formula == "D" ? "engine/run/FSBAK_D.$$2" : "engine/run/FSBAK.$$2";
    const std::string names[] = {"FSBAK.$$1", "FSBAK.$$2", "FSBAK.$$3"};
    const std::string sources[] = {"engine/run/FSBAK.$$1", two, "engine/run/FSBAK.$$3"};
    for (int f = 0; f < 3; ++f) {
      std::vector<std::string> lines = split_lines(golden(sources[f]));
      if (f == 0) lines.at(5).replace(0, 3, "\"" + formula + "\"");
      if (edit) edit(lines, f + 1);
      test::write_bytes(names[f], crlf(lines));
    }
  }
};

struct MethodCase {
  std::string formula, golden;
};

TEST_F(CalcRun, FillsTheReportArraysAndResultsOfEveryMethod) {
  // "YM" runs as "M", an empty or unknown method text as "F".
  const MethodCase cases[] = {{"F", "F"}, {"D", "D"}, {"Y", "Y"}, {"M", "M"}, {"YM", "M"}, {"", "F"}, {"Q", "F"}};
  for (const MethodCase& c : cases) {
    SCOPED_TRACE("formula \"" + c.formula + "\"");
    test::TempDir dir;
    write_work_files(c.formula);
    HeadlessWindow hw;
    CalcReport report;
    ASSERT_TRUE(FS_MAIN_CALC("", 0, report)) << report.error;
    EXPECT_EQ(report.method, c.golden);
    EXPECT_EQ(report.cases, 2);
    const std::string expected = golden("engine/run/report_" + c.golden + ".txt");
    const std::string actual = serialise(report);
    EXPECT_EQ(actual, expected) << first_difference(expected, actual);
    EXPECT_TRUE(report.case_errors[1].empty() && report.case_errors[2].empty());
    EXPECT_FLOAT_EQ(BackCalcTargetFs, 1.2f);  // the last case's target
    // Batch: no question, and the plot is closed (screen cleared).
    EXPECT_TRUE(hw.backend().hard_copies.empty());
    EXPECT_TRUE(hw.window().primitives().empty());
  }
}

TEST_F(CalcRun, AppendsTheCsvRowsOfTheSimplifiedAndFillDamMethods) {
  test::TempDir dir;
  HeadlessWindow hw;
  CalcReport report;
  for (const char* formula : {"F", "Y", "D", "M"}) {
    write_work_files(formula);
    CsvOption = std::string(formula) == "D" ? "" : "OK";
    ASSERT_TRUE(FS_MAIN_CALC("", 0, report));
    if (std::string(formula) == "D") {
      CsvOption = "OK";
      ASSERT_TRUE(FS_MAIN_CALC("", 0, report));
    }
  }
  const std::string expected = golden("engine/run/Durm_XLS.CSV");
  const std::string actual = test::read_bytes("Durm_XLS.CSV");
  EXPECT_EQ(actual, expected) << first_difference(expected, actual);
}

TEST_F(CalcRun, ShowsTheProgressViewAndTheResultLines) {
  test::TempDir dir;
  write_work_files("F");
  CaptureWindow cw({"x", "ESC", "Y"});  // only Y, y, N and n answer the question
  CalcReport report;
  ASSERT_TRUE(FS_MAIN_CALC("", 1, report));
  ASSERT_EQ(cw.backend.hard_copies.size(), 1u);
  const std::vector<std::string>& rows = cw.rows();
  auto at = [&rows](int col, int row, const std::string& text) { return rows.at(row).substr(col, text.size()); };
  EXPECT_EQ(at(1, 1, "  ＫＯＶ－１ 斜面安定解析 / 簡便スライス 基準水面法<RUN2>"),
            "  ＫＯＶ－１ 斜面安定解析 / 簡便スライス 基準水面法<RUN2>");
  EXPECT_EQ(at(1, 3, " 《二ケース試算》"), " 《二ケース試算》");
  EXPECT_EQ(at(70, 1, "    【 計 算 結 果 】"), "    【 計 算 結 果 】");
  EXPECT_EQ(at(70, 2, " NO.   Fs   &  Cφ ===> Cφ "), " NO.   Fs   &  Cφ ===> Cφ ");
  EXPECT_EQ(at(70, 3, "──────────────"), "──────────────");
  // Case 1: Fs and Pr; case 2 has a back-calculation target (basis C).
  EXPECT_EQ(at(70, 4, "( 1)  1.06350 (Pr=   107.0)"), "( 1)  1.06350 (Pr=   107.0)");
  EXPECT_EQ(at(70, 5, "( 2)  1.200 C= 8.000 φ=25.844"), "( 2)  1.200 C= 8.000 φ=25.844");
  // Row 4 blanked at the end; the question overwritten before the copy.
  EXPECT_EQ(rows.at(4).substr(0, 62), std::string(62, ' '));
  EXPECT_EQ(at(66, 20, std::string(19, ' ')), std::string(19, ' '));

  // The drawing: frame and grid in window colour 9 (plot colour 2), one slip-surface piece
  // (colour 5) and one right side (colour 3) per slice of both cases.
  const std::vector<Primitive>& drawn = cw.backend.drawn;
  auto count = [&drawn](int colour, bool solid) {
    return std::count_if(drawn.begin(), drawn.end(),
                         [&](const Primitive& p) { return p.color == colour && (p.style == 0) == solid; });
  };
  EXPECT_EQ(count(9, true), 4);    // frame
  EXPECT_EQ(count(9, false), 11);  // grid: step 6 m in the window widened to 40 x 32.2 m
  EXPECT_EQ(count(5, true), 13 + 14);
  EXPECT_EQ(count(3, true), 13 + 14);
  // The plot is closed after the question.
  EXPECT_TRUE(cw.window.primitives().empty());
}

TEST_F(CalcRun, ResultLinesOfTheOtherMethods) {
  const MethodCase cases[] = {{"D", " 1.21590 (Pr=   -12.5)"}, {"Y", " 1.86984 "}, {"M", " 3.06855 "}};
  for (const MethodCase& c : cases) {
    SCOPED_TRACE(c.formula);
    test::TempDir dir;
    write_work_files(c.formula);
    CaptureWindow cw({"y"});
    CalcReport report;
    ASSERT_TRUE(FS_MAIN_CALC("", 1, report));
    ASSERT_EQ(cw.backend.hard_copies.size(), 1u);
    EXPECT_EQ(cw.rows().at(4).substr(70, 5 + c.golden.size()), "( 1)" + std::string(" ") + c.golden);
    // The golden cases have K = 0.1, and P and Q in case 1: nothing stands under the section
    // box, whichever method leaves them out.
    for (int row = 29; row < 33; ++row) EXPECT_EQ(cw.rows().at(row).substr(0, 100), std::string(100, ' ')) << row;
  }
}

TEST_F(CalcRun, NoAnswerMeansNoHardCopy) {
  test::TempDir dir;
  write_work_files("F");
  HeadlessWindow hw({"n"});
  CalcReport report;
  ASSERT_TRUE(FS_MAIN_CALC("", 1, report));
  EXPECT_TRUE(hw.backend().hard_copies.empty());
  EXPECT_EQ(hw.backend().script_left(), 0u);
}

TEST_F(CalcRun, AnInvalidArcEndsOnlyItsCase) {
  // Case 2's three-point arc on a straight line has no circle.
  test::TempDir dir;
  write_work_files("M", [](std::vector<std::string>& lines, int file) {
    if (file == 3) lines.at(20) = "19,7.5";  // (12, 6), (19, 7.5), (26, 9)
  });
  CaptureWindow cw({"Y"});
  CalcReport report;
  ASSERT_TRUE(FS_MAIN_CALC("", 1, report));
  EXPECT_EQ(report.case_errors[2], "３点円弧が間違っています！データをもう一度確認して下さい。");
  // The screen: NG on the case's result line, the message under the section box.
  EXPECT_EQ(cw.rows().at(5).substr(70, 12), "( 2)  < NG >");
  const std::string message = "ｹｰｽ  2：３点円弧が間違っています！データをもう一度確認して下さい。";
  EXPECT_EQ(cw.rows().at(29).substr(1, message.size()), message);
  EXPECT_TRUE(report.case_errors[1].empty());
  // Case 1 is calculated as in the golden run.
  const std::string expected = golden("engine/run/report_M.txt");
  const std::string actual = serialise(report);
  EXPECT_EQ(actual.substr(0, actual.find("[CaseReportLines 2")), expected.substr(0, expected.find("[CaseReportLines 2")));
  // Case 2 keeps its head and segment list, then the message; the printed lines carry it.
  const ReportLines& geo = report.CaseReportLines[2];
  ASSERT_GE(geo.size(), 3u);
  EXPECT_EQ(geo[geo.size() - 2], "３点円弧が間違っています！");
  EXPECT_EQ(geo.back(), "データをもう一度確認して下さい。");
  EXPECT_EQ(geo[geo.size() - 3], "");
  EXPECT_EQ(report.CaseResistanceLines[2],
            (ReportLines{"３点円弧が間違っています！", "データをもう一度確認して下さい。"}));
  EXPECT_EQ(report.CaseMPLines[2], report.CaseResistanceLines[2]);
  EXPECT_EQ(report.CaseResults[2].fs, 0);
  EXPECT_FLOAT_EQ(report.CaseResults[2].pfs, 1.25f);
}

TEST_F(CalcRun, AFalseExitNearTheHeadCountsTheSlicesAfresh) {
  // Case 1 enters at 5.5, leaves the ground at 7 (less than 3 m right of X1 = 5), enters
  // again at 8.5 and leaves at 30.6: its tables start at the second entry.
  test::TempDir dir;
  write_work_files("F", [](std::vector<std::string>& lines, int file) {
    if (file != 3) return;
    std::vector<std::string> head(lines.begin(), lines.begin() + 3);
    head[0] = "4,0,1,0";
    std::vector<std::string> segs = {"1,1", "5,11", "0,0", "6.5,8", "1,1", "6.5,8", "0,0", "8,12",
                                     "1,1", "8,12", "0,0", "14,4"};
    std::vector<std::string> out = head;
    out.insert(out.end(), segs.begin(), segs.end());
    out.insert(out.end(), lines.begin() + 7, lines.end());  // segment 2 of case 1, then case 2
    lines = out;
  });
  HeadlessWindow hw;
  CalcReport report;
  ASSERT_TRUE(FS_MAIN_CALC("", 0, report));
  const ReportLines& geo = report.CaseReportLines[1];
  auto row0 = std::find_if(geo.begin(), geo.end(), [](const std::string& l) { return l.rfind("  0 ", 0) == 0; });
  ASSERT_NE(row0, geo.end());
  EXPECT_EQ(std::count_if(geo.begin(), geo.end(), [](const std::string& l) { return l.rfind("  0 ", 0) == 0; }), 1);
  // Re-entry where the line from (8, 12) to (14, 4) meets the ground at 10: x = 9.5.
  EXPECT_EQ(row0->substr(3, 9), "    9.500");
  // The running Dt of the first slice is the slice's own T + Te.
  const ReportLines& force = report.CaseResistanceLines[1];
  const std::string& first = force.at(4);
  ASSERT_EQ(first.substr(0, 3), "  1");
  float T = static_cast<float>(text_value(first.substr(20, 8)));
  float Te = static_cast<float>(text_value(first.substr(44, 8)));
  EXPECT_NEAR(text_value(first.substr(78, 11)), T + Te, 0.011);
}

TEST_F(CalcRun, ACaseWithoutSlipMass) {
  // Case 1 lies above the ground: no slice. The simplified method gives Fs = 1000 × α,
  // the Janbu and M-P methods say that they have no result.
  struct Expect {
    std::string formula, result, last;
  };
  const Expect expects[] = {{"F", "% 1200 (Pr=     0.0)", ""},
                            {"Y", " < NG >", " 修正ヤンブー法では計算できない。"},
                            {"M", " < NG >", " モルゲンシュテルン法では収束しない。"}};
  for (const Expect& e : expects) {
    SCOPED_TRACE(e.formula);
    test::TempDir dir;
    write_work_files(e.formula, [](std::vector<std::string>& lines, int file) {
      if (file == 3) lines.at(4) = "5,21", lines.at(6) = "14,20", lines.at(8) = "14,20", lines.at(10) = "32,22";
    });
    CaptureWindow cw({"Y"});
    CalcReport report;
    ASSERT_TRUE(FS_MAIN_CALC("", 1, report));
    EXPECT_EQ(cw.rows().at(4).substr(75, e.result.size()), e.result);
    const ReportLines& force = report.CaseResistanceLines[1];
    // The table has no rows: F and Y go on with their rule, M with its NG lines.
    EXPECT_EQ(force.at(3), e.formula == "M" ? " Fs(Fellenius)= -1.00000" : force_rule(e.formula));
    if (!e.last.empty()) {
      EXPECT_EQ(force.back(), e.last);
      EXPECT_EQ(force.at(force.size() - 3), " Fs(Fellenius)= -1.00000");
    }
    if (e.formula == "M") {
      EXPECT_EQ(report.CaseMPLines[1], force);
    }
    EXPECT_FLOAT_EQ(report.CaseResults[1].fs, e.formula == "F" ? 1200 : -1);
    EXPECT_FLOAT_EQ(report.CaseResults[2].pfs, 1.25f);  // the next case still runs
  }
}

TEST_F(CalcRun, TooManySlicesEndTheCaseWithAMessage) {
  test::TempDir dir;
  write_work_files("F", [](std::vector<std::string>& lines, int file) {
    if (file == 1) lines.at(4) = ".01,0";
  });
  HeadlessWindow hw;
  CalcReport report;
  ASSERT_TRUE(FS_MAIN_CALC("", 0, report));
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(report.case_errors[k], "スライス数が上限を超えます。スライス間隔を広げて下さい。");
    EXPECT_EQ(report.CaseResistanceLines[k], (ReportLines{"スライス数が上限を超えます。", "スライス間隔を広げて下さい。"}));
  }
  // An interval whose grid still reaches the slip surface's end is calculated.
  write_work_files("F", [](std::vector<std::string>& lines, int file) {
    if (file == 1) lines.at(4) = ".05,0";
  });
  ASSERT_TRUE(FS_MAIN_CALC("", 0, report));
  EXPECT_TRUE(report.case_errors[1].empty() && report.case_errors[2].empty());
}

TEST_F(CalcRun, ValuesBeyondASingleEndTheirCaseWithAMessage) {
  // Wet unit weights of 1E+38 are singles, but the weights and forces of the slices are
  // not: the cases end with their message and no infinite or undefined value reaches a
  // report or a result.
  for (const std::string formula : {"F", "D", "Y", "M"}) {
    SCOPED_TRACE(formula);
    test::TempDir dir;
    write_work_files(formula, [](std::vector<std::string>& lines, int file) {
      if (file == 2)
        for (int i : {0, 4}) lines.at(i).replace(0, 2, "1E+38");
    });
    CaptureWindow cw({"Y"});
    CalcReport report;
    ASSERT_TRUE(FS_MAIN_CALC("", 1, report));
    for (int k = 1; k <= 2; ++k) {
      // The result line says NG and nothing else.
      const std::string result = cw.rows().at(3 + k).substr(70);
      EXPECT_EQ(result.substr(0, result.find_last_not_of(' ') + 1), format_picture("(##)  < NG >", k));
      EXPECT_EQ(report.case_errors[k], "計算値が扱える範囲を超えました。データをもう一度確認して下さい。") << k;
      EXPECT_EQ(report.CaseResistanceLines[k],
                (ReportLines{"計算値が扱える範囲を超えました。", "データをもう一度確認して下さい。"}));
      EXPECT_EQ(report.CaseResults[k].fs, 0);
      EXPECT_EQ(report.CaseResults[k].pr, 0);
      for (const ReportLines* lines : {&report.CaseReportLines[k], &report.CaseResistanceLines[k], &report.CaseMPLines[k]})
        for (const std::string& line : *lines) {
          EXPECT_EQ(line.find("#IN"), std::string::npos) << line;
          EXPECT_EQ(line.find("**"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(serialise(report).find("#IN"), std::string::npos);
  }
}

TEST_F(CalcRun, FlaggedWaterLineIsTheSubstituteInTheReport) {
  test::TempDir dir;
  write_work_files("F", [](std::vector<std::string>& lines, int file) {
    if (file == 1) lines.at(8) = "1,1,0,0,0";
  });
  HeadlessWindow hw;
  CalcReport report;
  ASSERT_TRUE(FS_MAIN_CALC("", 0, report));
  const ReportLines& h = report.ReportHeaderLines;
  EXPECT_EQ(h.at(20).substr(43), "    0.000   -9.000");
  EXPECT_EQ(h.at(21).substr(43), "   40.000   -9.000");
  EXPECT_EQ(h.at(22).substr(43), std::string(18, ' '));
}

TEST(CalcRunCases, TheBasisCarriesOverFromTheCaseBefore) {
  std::string basis;
  SlipCase c;
  c.basis = 0;
  EXPECT_EQ(calc_case_of(c, basis).target.basis, "");
  c.basis = 1;
  EXPECT_EQ(calc_case_of(c, basis).target.basis, "C");
  c.basis = 0;
  c.target_fs = 1.3f;
  c.fixed_value = 12;
  const CalcCase cc = calc_case_of(c, basis);
  EXPECT_EQ(cc.target.basis, "C");
  EXPECT_FLOAT_EQ(cc.target.fs, 1.3f);
  EXPECT_FLOAT_EQ(cc.target.given, 12);
  c.basis = 2;
  EXPECT_EQ(calc_case_of(c, basis).target.basis, "F");
}

TEST_F(CalcRun, MissingWorkFilesAreToldAndNothingIsFilled) {
  test::TempDir dir;
  HeadlessWindow hw({"RET"});
  CalcReport report;
  report.cases = 7;
  EXPECT_FALSE(FS_MAIN_CALC("", 1, report));
  EXPECT_NE(report.error.find("FSBAK.$$1"), std::string::npos);
  EXPECT_EQ(report.cases, 0);
  EXPECT_TRUE(report.ReportHeaderLines.empty());
  EXPECT_EQ(hw.window().row_text(2, 1, report.error.size()), report.error);
  EXPECT_EQ(hw.backend().script_left(), 0u);  // the key was awaited
}

TEST_F(CalcRun, AWindowUnderFiveMetresDrawsNoGridAndEnds) {
  test::TempDir dir;
  write_work_files("F", [](std::vector<std::string>& lines, int file) {
    if (file == 1) lines.at(2) = "4,3,0,0";
  });
  GraphXMax = 4;
  GraphYMax = 3;
  CaptureWindow cw({"Y"});
  CalcReport report;
  ASSERT_TRUE(FS_MAIN_CALC("", 1, report));
  const std::vector<Primitive>& drawn = cw.backend.drawn;
  EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const Primitive& p) { return p.color == 9 && p.style != 0; }),
            0);
  EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const Primitive& p) { return p.color == 9; }), 4);
}

TEST(ProgressView, GridStepAndBoundedGrid) {
  EXPECT_EQ(progress_grid_step(0, 32.2f), 6);
  EXPECT_EQ(progress_grid_step(0, 4.9f), 0);
  EXPECT_EQ(progress_grid_step(10, 5), -1);
  // A step far below the precision of the coordinates still ends, at 1000 lines a side.
  HeadlessWindow hw;
  GraphXMax = 2e8f;
  GraphYMax = 2e8f;
  float xmax = 1e8f + 5000, ymax = 1e8f + 5000;
  SectionWindow v = fit_progress_view(1e8f, 1e8f, xmax, ymax);
  draw_progress_grid(v, {1e8f, xmax, 1e8f, ymax}, 1);
  EXPECT_LE(hw.window().primitives().size(), 2000u);
  reset_program_state();
  GraphXMax = GraphYMax = 0;
}

TEST(UnitScopeTest, SwitchesToTheModelsUnitsAndRestoresThem) {
  SiFlag = "N";
  SiFactorSel = " 1";
  SI_CHANGE2();
  {
    UnitScope scope;
    SlopeModel m;
    m.unit_flag = "Y";
    m.unit_selector = "3";
    scope.apply(m);
    EXPECT_EQ(ForceUnit, "kN");
    EXPECT_FLOAT_EQ(GravityFactor, 10);
    EXPECT_EQ(UnitSystemLabel, " SI単位系");
    scope.apply("y", "2");
    EXPECT_FLOAT_EQ(GravityFactor, 9.80665f);
  }
  EXPECT_EQ(SiFlag, "N");
  EXPECT_EQ(SiFactorSel, " 1");
  EXPECT_EQ(ForceUnit, "tf");
  EXPECT_FLOAT_EQ(GravityFactor, 1);
  EXPECT_EQ(UnitSystemLabel, " tf単位系");
  // Restored also when the action ends with an error.
  try {
    UnitScope scope;
    scope.apply("Y", "1");
    throw std::runtime_error("model action failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(SiFlag, "N");
  EXPECT_EQ(ForceUnit, "tf");
  reset_program_state();
}

}  // namespace
}  // namespace kov
