// Models and settings of the trial arc tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/model_file.h"
#include "engine/plane_geometry.h"
#include "engine/slope_model.h"
#include "engine/units.h"
#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/program_state.h"
#include "plot/print_procedures.h"
#include "support/test_support.h"
#include "trial/arc_search.h"
#include "trial/arc_settings.h"
#include "trial/mode_files.h"

namespace kov::test {

inline Polyline arc_line(std::vector<Pt> pts) {
  Polyline l;
  l.assign(pts);
  return l;
}

// A homogeneous slope 20 m high between two flat stretches, no groundwater, one slip case.
inline SlopeModel homogeneous_slope() {
  SlopeModel m;
  m.comment = "均質斜面";
  m.name = "HOMO";
  m.unit_flag = "Y";
  m.unit_selector = "1";
  m.calc_range = "1";
  m.xmax = 120, m.ymax = 60, m.xmin = 0, m.ymin = 0;
  m.cases = 1;
  m.pore_model = 0;
  m.fill_switch = 2;
  m.cut_switch = 2;
  m.formula = "F";
  m.hwl = "0";
  m.lwl = "0";
  m.residual_ratio = "0";
  m.seismic_flag = "N";
  m.seismic_coef = "0";
  m.slice_interval = "1";
  m.residual_cond2 = "0";
  m.residual_cond1 = 0;
  m.first_stratum = 1;
  m.strata = 1;
  m.layers = 1;
  Stratum& s = m.stratum[1];
  s.gamma_t = 18, s.gamma_w = 8, s.gamma_sat = 19;
  s.sets[1].c = 20, s.sets[1].phi = 25;
  s.sets[2].c = 10, s.sets[2].phi = 20;
  s.sets[3].c = 0, s.sets[3].phi = 30;
  s.top = arc_line({{0, 10}, {40, 10}, {60, 30}, {120, 30}});
  m.surface = s.top;
  SlipCase& c = m.slip[1];
  c.pfs = 1.2f;
  c.uplift_switch = 1;
  c.segments.push_back({shape::Straight, 1, {30, 10}, {45, 15}, {70, 30}});
  return m;
}

// ARC1, the model of the golden files: two strata (the lower one below the never line), a
// groundwater line below every circle, a window 80 m wide and 85 m high.
inline SlopeModel two_layer_slope() {
  SlopeModel m = homogeneous_slope();
  m.comment = "二層斜面";
  m.name = "ARC1";
  m.xmax = 80, m.ymax = 85;
  m.strata = 2;
  m.layers = 2;
  Stratum& s1 = m.stratum[1];
  s1.gamma_t = 19, s1.gamma_w = 9, s1.gamma_sat = 20;
  s1.sets[1].c = 30, s1.sets[1].phi = 30;
  s1.top = arc_line({{0, 1}, {80, 1}});
  Stratum& s2 = m.stratum[2];
  s2.gamma_t = 18, s2.gamma_w = 8, s2.gamma_sat = 19;
  s2.sets[1].c = 20, s2.sets[1].phi = 25;
  s2.top = arc_line({{0, 10}, {30, 10}, {50, 30}, {80, 30}});
  m.surface = s2.top;
  m.water = arc_line({{0, 1.5f}, {80, 1.5f}});
  m.slip[1].segments = {{shape::Straight, 1, {20, 10}, {40, 20}, {60, 30}}};
  return m;
}

// Settings of a small search over the homogeneous slope.
inline TrialArcSettings homogeneous_settings(const std::string& mode = "Cxx1") {
  TrialArcSettings s;
  s.name = "HOMO";
  s.comment = "均質斜面";
  s.mode = mode;
  s.cx_min = 30, s.cx_max = 60, s.cy_min = 25, s.cy_max = 55;
  s.xd = 5, s.yd = 5;
  s.el = 2;
  s.d = 1;
  s.pfs = 1.2f;
  s.strength = 1;
  return s;
}

inline TrialArcSettings two_layer_settings() {
  TrialArcSettings s = homogeneous_settings("Cxx2");
  s.name = "ARC1";
  s.comment = "二層斜面";
  s.cx_min = 25, s.cx_max = 45, s.cy_min = 30, s.cy_max = 50;
  s.xd = 10, s.yd = 10;
  return s;
}

// A fresh folder, a window answering the hard-copy question, SI units with 9.8.
class ArcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    reset_print_state();
    set_fixed_clock(DateTime{2026, 12, 14, 9, 5, 3});
    SiFlag = "Y";
    SiFactorSel = "1";
    SI_CHANGE2();
  }
  void TearDown() override {
    set_fixed_clock(std::nullopt);
    reset_program_state();
    GraphXMax = GraphYMax = 0;
  }
  // Writes the work files of the model and the settings into the current folder.
  void write_inputs(const SlopeModel& m, const TrialArcSettings& s) {
    write_mode_work_files("", m, {m.name, trial_mode_fill_dam(s.mode)});
    write_trial_arc_settings(kTrialArcWorkFile, s);
  }
  TrialArcOutcome search(ReportLines& header, ReportLines& result, CandidateCircles& c) {
    hw.backend().add_script({"N"});
    return FS_MAIN_ECALC("", header, result, c);
  }
  HeadlessWindow hw;
  TempDir dir;
};

}  // namespace kov::test
