// The result sheet of the pile position mode FS_MAIN_GRAPHP: one portrait A4 page with the
// section and a sample of the uplift lines, the judgement band, the curves of Fs1 and Fs2
// and the curve of the effective resistance Ru, all four on one x scale.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/slope_model.h"
#include "engine/uplift.h"
#include "pile/pile_calc.h"

namespace kov {

struct PileGraphInput {
  std::string folder;
  std::string device;  // "" is "PRINTER"
  std::string method;  // "F" or "D"
  int slip_case = 1;
  int uplift_strength = 1;
  const PileBoundaries* boundaries = nullptr;  // after the judgement
  int strata = 0;
  StrataLines lines;  // the strata lines after fill and cut, 1..strata
  Polyline water;
  std::vector<SlipSegment> segments;  // the case's segments as read
  PhiTable phi{};
  float pr = 0, pfs = 0;
};

// Draws the sheet from the input and FSBAK.$$1 of the folder (a missing or short file
// raises its KovError before anything is drawn); on the printer the display list is then
// printed.
void FS_MAIN_GRAPHP(const PileGraphInput& in);

// The step of the Ru axis for a range r (r > 0).
float ru_axis_step(float r);

// The rows of the judgement band (from the top: recommended, no front resistance, uplift,
// shear wedge, reduced-spring wedge, holding pile) on which the bar between two boundaries
// stands, from their Ru and Fs words ("" at the last boundary matches no word).
std::array<bool, 6> band_rows(const std::string& ru1, const std::string& ru2, const std::string& fs1,
                              const std::string& fs2);

}  // namespace kov
