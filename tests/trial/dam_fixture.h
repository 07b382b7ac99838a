// The model of the dam water level tests: one stratum, a groundwater line and one slip case
// of two straight segments, with three reservoir conditions (high, low, drawn down with a
// residual ratio).
#pragma once

#include "engine/slope_model.h"
#include "trial/dam_settings.h"

namespace kov::test {

inline SlopeModel dam_model() {
  SlopeModel m;
  m.name = "DAMTEST";
  m.comment = "ダム試行の例";
  m.unit_flag = "Y";
  m.unit_selector = "2";
  m.calc_range = "1";
  m.xmax = 60, m.ymax = 30, m.xmin = 0, m.ymin = 0;
  m.cases = 1;
  m.pore_model = 0;
  m.fill_switch = 2, m.cut_switch = 2;
  m.formula = "F";
  m.hwl = "0", m.lwl = "0", m.residual_ratio = "0";
  m.seismic_flag = "N", m.seismic_coef = "0";
  m.slice_interval = "4";
  m.residual_cond2 = "0";
  m.residual_cond1 = 0;
  m.layers = 1;
  m.strata = 1;
  Stratum& s = m.stratum[1];
  s.gamma_t = 18.37f, s.gamma_w = 8.41f, s.gamma_sat = 19.1f;
  s.sets[1].c = 11.3f, s.sets[1].phi = 28;
  s.top.assign({{0, 10}, {20, 10}, {40, 20}, {60, 20}});
  m.water.assign({{0, 8.3f}, {60, 14.1f}});
  SlipCase& c = m.slip[1];
  c.pfs = 1.25f;
  c.uplift_switch = 1, c.uplift_start = 1;
  c.segments = {{shape::Straight, 1, {16, 10}, {0, 0}, {30.7f, 6.3f}},
                {shape::Straight, 1, {30.7f, 6.3f}, {0, 0}, {44, 20}}};
  return m;
}

inline DamSettings dam_settings() {
  DamSettings s;
  s.slip_case = 1;
  s.count = 3;
  s.method = "F";
  s.conditions[1] = {"満水位", 15, 15, 0};
  s.conditions[2] = {"低水位", 5, 5, 0};
  s.conditions[3] = {"水位急低下", 15, 9, 0.5f};
  return s;
}

}  // namespace kov::test
