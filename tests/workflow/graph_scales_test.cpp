// Scales, ticks and axes of the result sheets, the C-tan(phi) intercepts and the ranges
// of the effective-resistance panels, with the degenerate cases that must not divide by 0.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/calc_run.h"
#include "platform/headless/headless.h"
#include "plot/plot.h"
#include "plot/print_procedures.h"
#include "workflow/graph_resistance.h"
#include "workflow/graph_result_sheet.h"
#include "workflow/graph_section_ctan.h"
#include "batch_fixture.h"

namespace kov {
namespace {

TEST(GraphScales, SectionTickStepsAndFirstTicks) {
  struct Case {
    float range, x, y;
  };
  for (const Case& c : {Case{1000.5f, 200, 100}, Case{1000, 100, 50}, Case{600, 50, 20}, Case{250, 20, 10},
                        Case{100, 10, 5}, Case{0, 10, 5}}) {
    const SectionSteps s = section_steps(c.range);
    EXPECT_EQ(s.x, c.x) << c.range;
    EXPECT_EQ(s.y, c.y) << c.range;
  }
  EXPECT_EQ(first_tick(20, 10), 30);  // the first multiple above the minimum
  EXPECT_EQ(first_tick(-7, 5), -5);
  EXPECT_EQ(first_tick(0, 5), 5);
  EXPECT_FLOAT_EQ(fit_scale(264, 40, 148, 25), 5.92f);
  EXPECT_FLOAT_EQ(fit_scale(264, 0, 148, 25), 5.92f);  // no x extent: the y scale
  EXPECT_FLOAT_EQ(fit_scale(264, 0, 148, 0), 1);
  EXPECT_EQ(graph_method_name("YM"), "Ｍ＆Ｐ／Janb");
  EXPECT_EQ(graph_method_name("Q"), "");
  EXPECT_EQ(drop_characters("     2層  19.00", 8), " 19.00");
}

TEST(GraphScales, CtanAxesAndIntercepts) {
  struct Axis {
    float value, maximum, step;
  };
  for (const Axis& a : {Axis{10, 20, 2}, Axis{25, 30, 2}, Axis{0.5f, 1, 0.1f}, Axis{-3, 1, 0.1f}, Axis{599, 600, 50},
                        Axis{600, 900, 100}}) {
    const CtanAxis c = cohesion_axis(a.value);
    EXPECT_FLOAT_EQ(c.maximum, a.maximum) << a.value;
    EXPECT_FLOAT_EQ(c.step, a.step) << a.value;
  }
  for (const Axis& a : {Axis{0.3f, 0.5f, 0.05f}, Axis{0.05f, 0.1f, 0.01f}, Axis{2, 5, 0.5f}, Axis{1.99f, 2, 0.2f}}) {
    const CtanAxis t = tan_phi_axis(a.value);
    EXPECT_FLOAT_EQ(t.maximum, a.maximum) << a.value;
    EXPECT_FLOAT_EQ(t.step, a.step) << a.value;
  }
  // S = T + Te = 60, N - Ne - U = 75.
  CtanIntercepts i = ctan_intercepts(10, 50, 100, 20, 10, 5, 0.9f);
  ASSERT_TRUE(i.valid);
  EXPECT_NEAR(i.c0, 6.666667, 1e-5);
  EXPECT_NEAR(i.t0, 0.888889, 1e-6);
  i = ctan_intercepts(10, 50, 100, 20, 10, 5, 0);
  EXPECT_FLOAT_EQ(i.c0, 6);
  EXPECT_FLOAT_EQ(i.t0, 0.8f);
  EXPECT_FALSE(ctan_intercepts(0, 50, 100, 20, 10, 5, 1).valid);
  EXPECT_FALSE(ctan_intercepts(10, 50, 100, 95, 10, 5, 1).valid);  // N - Ne - U = 0
}

TEST(GraphScales, PanelStepsRangesAndCentring) {
  EXPECT_FLOAT_EQ(panel_step(100, true), 10);
  EXPECT_FLOAT_EQ(panel_step(250, true), 50);
  EXPECT_FLOAT_EQ(panel_step(40, false), 5);
  EXPECT_FLOAT_EQ(panel_step(0, true), 1);

  CaseProfile p;
  CaseRuProfile ru;
  p.x = {0, 0, 60, 120};
  p.yb = {0, 10, 5, 10};
  p.yw = {0, 0, 0, 0};
  p.y.assign(4, {});
  for (int k = 1; k <= 3; ++k) p.y[k][1] = 20;
  ru.x = p.x;
  ru.ru = {0, 0, 0, 0};  // equal Ru values (also methods M and YM)
  PanelRange rr;
  PanelRange r = widened_ranges(p, ru, 3, 1, rr);
  EXPECT_FLOAT_EQ(r.min_x, 0);
  EXPECT_FLOAT_EQ(r.max_x, 132);
  EXPECT_FLOAT_EQ(r.min_y, 4.25f);
  EXPECT_FLOAT_EQ(r.max_y, 21);
  EXPECT_LT(rr.min_y, rr.max_y);  // opened, not a zero range
  EXPECT_TRUE(std::isfinite(panel_step(rr.max_y - rr.min_y, false)));
  PanelRange none;
  widened_ranges(p, ru, 0, 1, none);
  EXPECT_LT(none.min_y, none.max_y);

  // X = 66 m lands on the middle of the frame.
  HeadlessWindow hw;
  PlotDevice = "";
  PanelRange section{0, 132, 0, 50};
  const float s = SL_GRAPH("", "t", {-15, 160, 25, 170}, section, 0, 0, 1, 3, p);
  EXPECT_NEAR((66 - section.min_x) * s - 15, 72.5f, 1e-4);
  // Ru panel without extent: every number of its display list is finite.
  test::TempDir dir;
  P_OPEN("PRINTER");
  SL_GRAPHRU("PRINTER", {-15, 160, 190, 295}, rr, s, s, 2, 3, ru, 1, 0, 1.2f);
  P_CLOSE();
  std::string list = test::read_bytes("GRAPH.$$$");
  for (char& c : list) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(list.find("inf"), std::string::npos);
  EXPECT_EQ(list.find("nan"), std::string::npos);
  EXPECT_NE(list.find(",242.5,"), std::string::npos);  // Ru 0 across the middle of the panel
  PlotDevice.clear();
}

// The C-tan(phi) part of the sheets drawn from the engine's report of the two-case model.
class CtanDiagram : public ::testing::Test {
 protected:
  void SetUp() override {
    test::write_bytes("FSBAK.$$1", test::golden("engine/run/FSBAK.$$1"));
    test::write_bytes("FSBAK.$$2", test::golden("engine/run/FSBAK.$$2"));
    BackCalcTargetFs = 1.2f;
  }
  void TearDown() override {
    BackCalcTargetFs = 0;
    reset_print_state();
  }
  // The display list of the last sheet.
  std::string draw(const CalcReport& r) {
    RecordingPrinter p;
    ScopedPrinter use(p);
    FS_MAIN_GRAPH2("", "PRINTER", r);
    return test::read_bytes("GRAPH.$$$");
  }
  test::TempDir dir;
  test::ProgramUnits units{"Y", "1"};
  HeadlessWindow hw;
};

TEST_F(CtanDiagram, NegativeOrMissingInterceptsGiveTheMessageInsteadOfTheLine) {
  const std::string message = "デ－タが不適当でＣ～φは描けません";
  CalcReport r = test::golden_report("F");
  EXPECT_EQ(draw(r).find(message), std::string::npos);
  std::string& sums = r.CaseResistanceLines[2][19];
  ASSERT_EQ(sums.substr(44, 13), "  U=   854.01");
  sums.replace(48, 9, "999999.00");  // N - Ne - U below 0
  EXPECT_NE(draw(r).find(message), std::string::npos);
  sums.replace(3, 8, "    0.00");  // L = 0: no intercept at all
  sums.replace(48, 9, "   854.01");
  EXPECT_NE(draw(r).find(message), std::string::npos);
}

TEST_F(CtanDiagram, OtherFormulasGetNoDiagramAndNoTargetGivesTheZeroLine) {
  std::string one = test::read_bytes("FSBAK.$$1");
  one.replace(one.find("\"F\""), 3, "\"Y\"");
  test::write_bytes("FSBAK.$$1", one);
  const CalcReport y = test::golden_report("Y");
  std::string list = draw(y);
  EXPECT_EQ(list.find("tanφ"), std::string::npos);
  EXPECT_EQ(list.find("\"L\"\r\n160,20,160,20\r\n"), std::string::npos);
  BackCalcTargetFs = 0;
  list = draw(y);
  EXPECT_NE(list.find("\"L\"\r\n160,20,160,20\r\n0,15,0,0\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kov
