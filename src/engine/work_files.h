// The calculation work files FSBAK.$$1 (general data), FSBAK.$$2 (strata, strengths,
// lines, groundwater line) and FSBAK.$$3 (slip cases with the uplift line spliced in):
// the only way a model reaches a calculation.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/slope_model.h"

namespace kov {

inline constexpr const char* kWorkFile1 = "FSBAK.$$1";
inline constexpr const char* kWorkFile2 = "FSBAK.$$2";
inline constexpr const char* kWorkFile3 = "FSBAK.$$3";
// Segments a case may hold in the work files: the uplift line adds straight segments.
inline constexpr int kMaxWorkSegments = 21;

struct WorkFilesResult {
  bool ok = false;
  std::string error;  // Japanese, when !ok
};

// Writes the three files for the plain calculation, replacing them, and sets GraphXMax
// and GraphYMax to the model's window. The model's ground surface after fill and cut
// must be current. A case with the uplift on is written spliced when its uplift line can
// be built and the spliced case fits kMaxWorkSegments; otherwise as entered.
WorkFilesResult write_calc_work_files(const std::string& folder, const SlopeModel& m);

// The cases as the work file holds them (uplift segments already inserted).
std::vector<SlipCase> work_file_cases(const SlopeModel& m);

// What FSBAK.$$1 holds.
struct WorkGeneral {
  std::string name, comment;
  float xmax = 0, ymax = 0, xmin = 0, ymin = 0;
  int cases = 0, pore_model = 0;
  float slice_interval = 0;
  int residual_cond2 = 0;
  std::string formula, hwl, lwl, residual_ratio;
  std::string seismic_flag, seismic_coef;
  int residual_cond1 = 0, first_stratum = 0, strata = 0;
  int water_flag = 0;  // 1: at most one groundwater point; 2: a line
  float calc_range = 0, carried1 = 0, carried2 = 0;
  int fill_switch = 0, cut_switch = 0;
  FillCutShape fill, cut;
};

struct WorkStratum {
  float w1 = 0, w2 = 0, w3 = 0;  // (gamma t, gamma w, 0), or (gamma t, 0, gamma sat) for "D"
  std::array<float, kMaxStrengthSets + 1> c{}, phi{};  // sets 1..3
  Polyline line;  // the top one: the ground surface after fill and cut when either is on
};

struct CalcWorkData {
  WorkGeneral general;
  std::array<WorkStratum, kMaxStrata + 1> strata{};  // 1..N
  Polyline water;
  std::vector<SlipCase> cases;  // cases 1..n at [0..n-1]
};

// Reads the three files. A missing, truncated or foreign file gives ok = false with the
// error; nothing is read past a capacity (6 strata, 600 points, 10 cases, 21 segments).
WorkFilesResult read_calc_work_files(const std::string& folder, CalcWorkData& d);
// The same with `cases` cases read from FSBAK.$$3 whatever FSBAK.$$1 counts: a mode that
// hands over only the chosen case writes one.
WorkFilesResult read_calc_work_files(const std::string& folder, CalcWorkData& d, int cases);
// FSBAK.$$1 and FSBAK.$$2 alone (no cases).
WorkFilesResult read_calc_model_files(const std::string& folder, CalcWorkData& d);

// Replaces a groundwater line of at most one point, or one flagged so, by the flat line
// y = -9 from the first to the last x of the top stratum's line.
void apply_water_substitute(CalcWorkData& d);

}  // namespace kov
