// The models of the pile tests: PILE1, one stratum under a 1:2 slope with a slip of three
// straight segments, whose numbers were worked out apart from the program.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/slope_model.h"
#include "engine/work_files.h"
#include "pile/pile_calc.h"
#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/program_state.h"
#include "plot/plot_state.h"
#include "plot/print_procedures.h"
#include "support/test_support.h"

namespace kov::test {

inline Polyline pile_line(std::vector<Pt> pts) {
  Polyline l;
  l.assign(pts);
  return l;
}

// Ground (0,10)-(20,10)-(60,30)-(100,30); γt 18, set 1 C 8 φ 18, set 2 C 5 φ 30; no
// groundwater line; case 1: PFs 1.2, toe (16,10), bottom (24,6)-(48,12), head (60,30).
// Case 2 is a shallow slip that case tests choose.
inline SlopeModel pile1_model() {
  SlopeModel m;
  m.comment = "杭位置テスト";
  m.name = "PILE1";
  m.unit_flag = "Y";
  m.unit_selector = "1";
  m.calc_range = "1";
  m.xmax = 100, m.ymax = 40, m.xmin = 0, m.ymin = 0;
  m.cases = 2;
  m.pore_model = 0;
  m.fill_switch = m.cut_switch = 2;
  m.formula = "F";
  m.seismic_flag = "N";
  m.seismic_coef = "0";
  m.slice_interval = "2";
  m.residual_cond2 = "0";
  m.layers = 1;
  m.strata = 1;
  Stratum& s = m.stratum[1];
  s.gamma_t = 18, s.gamma_w = 8, s.gamma_sat = 19;
  s.sets[1].c = 8, s.sets[1].phi = 18;
  s.sets[2].c = 5, s.sets[2].phi = 30;
  s.top = pile_line({{0, 10}, {20, 10}, {60, 30}, {100, 30}});
  SlipCase& c1 = m.slip[1];
  c1.pfs = 1.2f;
  c1.uplift_switch = 1, c1.uplift_start = 1, c1.uplift_strength = 1;
  c1.segments = {{shape::Straight, 1, {16, 10}, {}, {24, 6}},
                 {shape::Straight, 1, {24, 6}, {}, {48, 12}},
                 {shape::Straight, 1, {48, 12}, {}, {60, 30}}};
  SlipCase& c2 = m.slip[2];
  c2.pfs = 1.5f;
  c2.uplift_switch = 1, c2.uplift_start = 1, c2.uplift_strength = 1;
  c2.segments = {{shape::Straight, 1, {30, 15}, {}, {40, 16}}, {shape::Straight, 1, {40, 16}, {}, {44, 22}}};
  return m;
}

// The model with case k alone, ready for the work-file writer.
inline SlopeModel single_case(SlopeModel m, int k) {
  m.slip[1] = m.slip[k];
  m.cases = 1;
  return m;
}

// Runs the body on a window fed with the keys; false when the keys ran out first. The
// screen's rows come back as cp932 text, one row a line.
inline bool run_keys(const std::vector<std::string>& keys, const std::function<void()>& body,
                     std::string& screen) {
  HeadlessWindow hw(keys);
  bool returned = true;
  try {
    body();
  } catch (const ScriptExhausted&) {
    returned = false;
  }
  screen.clear();
  for (int r = 0; r < hw.window().rows(); ++r) screen += hw.window().row_text(r) + "\n";
  return returned;
}

// A fresh folder, a window and the program state of the tests.
class PileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    reset_plot_state();
    reset_print_state();
    SiFlag = "Y";
    SiFactorSel = "1";
    ForceUnit = "kN";
    RequiredForceText.clear();
    set_fixed_clock(DateTime{2026, 12, 14, 9, 5, 3});
  }
  void TearDown() override {
    set_fixed_clock(std::nullopt);
    reset_program_state();
    reset_plot_state();
    reset_print_state();
    RequiredForceText.clear();
    GraphXMax = GraphYMax = 0;
  }
  // Writes the three work files of the model with case k alone.
  void write_case(const SlopeModel& m, int k) {
    WorkFilesResult r = write_calc_work_files("", single_case(m, k));
    ASSERT_TRUE(r.ok) << r.error;
  }
  HeadlessWindow hw;
  TempDir dir;
};

}  // namespace kov::test
