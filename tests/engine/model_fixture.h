// Models of the engine tests whose files are written by hand under tests/golden/engine.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/plane_geometry.h"
#include "engine/slope_model.h"
#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/program_state.h"
#include "support/test_support.h"

namespace kov::test {

inline Polyline line_of(std::vector<Pt> pts, float terminator_y = 0) {
  Polyline l;
  l.assign(pts);
  l.y[l.count() + 1] = terminator_y;
  return l;
}

// The clock and units the golden files were written with.
inline void golden_clock_and_units() {
  set_fixed_clock(DateTime{2026, 12, 14, 9, 5, 3});
  SiFlag = "Y";
  SiFactorSel = "1";
}

// A fresh folder, a window, and the clock and units of the golden files.
class GoldenFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    golden_clock_and_units();
  }
  void TearDown() override {
    set_fixed_clock(std::nullopt);
    reset_program_state();
    GraphXMax = GraphYMax = 0;
  }
  HeadlessWindow hw;
  TempDir dir;
};

// TEST1: two layers and a fill, a groundwater line, two slip cases (the second with an
// uplift line starting outside the ground, so it is written as entered).
inline SlopeModel test1_model() {
  SlopeModel m;
  m.comment = "テスト斜面";
  m.name = "TEST1";
  m.unit_flag = "Y";
  m.unit_selector = "1";
  m.calc_range = "1";
  m.carried1 = 1.5f;
  m.carried2 = -2;
  m.xmax = 100, m.ymax = 50, m.xmin = 0, m.ymin = -10;
  m.cases = 2;
  m.pore_model = 1;
  m.fill_switch = 1;
  m.cut_switch = 2;
  m.formula = "F";
  m.hwl = "12.5";
  m.lwl = "";
  m.residual_ratio = ".5";
  m.seismic_flag = "Y";
  m.seismic_coef = ".15";
  m.slice_interval = "2";
  m.residual_cond2 = "0";
  m.residual_cond1 = 0;
  m.first_stratum = 1;
  m.strata = 3;
  m.layers = 2;
  m.fill = {.toe_x = 20, .toe_y = 10, .gradient = 1.5f, .berm_width = 1, .steps = 2, .step_height = 5};
  m.cut = {};
  Stratum& s1 = m.stratum[1];
  s1.gamma_t = 18, s1.gamma_w = 8, s1.gamma_sat = 19;
  s1.sets[1].c = 10, s1.sets[1].phi = 30, s1.sets[1].reserved[7] = 0.25f;
  s1.sets[2].c = 5.5f, s1.sets[2].phi = 25;
  s1.top = line_of({{0, 0}, {100, 5}});
  Stratum& s2 = m.stratum[2];
  s2.gamma_t = 17.5f, s2.gamma_w = 7.5f, s2.gamma_sat = 18.5f;
  s2.sets[1].c = 20, s2.sets[1].phi = 15;
  s2.top = line_of({{0, 10}, {30, 10}, {100, 15}});
  Stratum& s3 = m.stratum[3];
  s3.gamma_t = 19, s3.gamma_w = 9, s3.gamma_sat = 20;
  s3.sets[1].c = 5, s3.sets[1].phi = 35;
  m.surface = line_of({{0, 10}, {20, 10}, {27.5f, 15}, {100, 15.25f}});
  s3.top = m.surface;  // the fill stratum reads back as the surface
  m.water = line_of({{0, 2}, {50, 4.5f}, {12345.678f, -1234.5f}}, 7);

  SlipCase& c1 = m.slip[1];
  c1.target_fs = 0, c1.basis = 1, c1.fixed_value = 0;
  c1.pfs = 1.2f;
  c1.alpha = 0, c1.uplift_switch = 1, c1.uplift_start = 1, c1.uplift_x = 0, c1.uplift_strength = 1;
  c1.segments = {{shape::ThreePoint, 1, {10, 8}, {40, -2}, {70, 9}}, {shape::Straight, 2, {70, 9}, {0, 0}, {90, 14.125f}}};
  SlipCase& c2 = m.slip[2];
  c2.target_fs = 1.2f, c2.basis = 2, c2.fixed_value = 25;
  c2.pfs = 1.25f, c2.restraint_p = 150.5f, c2.external_q = -3;
  c2.alpha = 1.1f, c2.uplift_switch = 2, c2.uplift_start = 2, c2.uplift_x = 150, c2.uplift_strength = 3;
  c2.segments = {{shape::Straight, 3, {5, 9.999f}, {-12.5f, 0.001f}, {95, 15}}};
  return m;
}

// HANE: two flat layers in tf units, method "D", no groundwater line, one case with the
// uplift line rising from the slip surface at x = 40.
inline SlopeModel hane_model() {
  SlopeModel m;
  m.comment = "跳ね上がり";
  m.name = "HANE";
  m.calc_range = "2";
  m.xmax = 100, m.ymax = 20, m.xmin = 0, m.ymin = -5;
  m.cases = 1;
  m.pore_model = 0;
  m.fill_switch = m.cut_switch = 2;
  m.formula = "D";
  m.residual_ratio = "1";
  m.seismic_coef = "0";
  m.slice_interval = "1";
  m.residual_cond2 = "1";
  m.residual_cond1 = 2;
  m.layers = 2;
  Stratum& s1 = m.stratum[1];
  s1.gamma_t = 1.8f, s1.gamma_w = 0.8f, s1.gamma_sat = 1.9f;
  s1.sets[1].c = 1, s1.sets[1].phi = 30;
  s1.sets[2].c = 0.5f, s1.sets[2].phi = 20;
  s1.top = line_of({{0, 5}, {100, 5}});
  Stratum& s2 = m.stratum[2];
  s2.gamma_t = 1.7f, s2.gamma_w = 0.7f, s2.gamma_sat = 1.75f;
  s2.sets[1].c = 2, s2.sets[1].phi = 0;
  s2.top = line_of({{0, 10}, {100, 10}});
  m.surface = s2.top;
  SlipCase& c = m.slip[1];
  c.pfs = 1.2f;
  c.uplift_switch = 2, c.uplift_start = 1, c.uplift_x = 40, c.uplift_strength = 1;
  c.segments = {{shape::Straight, 2, {20, 0}, {}, {80, 0}}};
  return m;
}

}  // namespace kov::test
