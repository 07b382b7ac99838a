// The result sheet of the trial dam water level FS_MAIN_GRAPHD: one portrait A4 page with
// the title and input header, the conditions with their Fs, the section with the strata,
// the slip surface and each condition's residual water level, and the chart of the water
// level against Fs.
#pragma once

#include <string>

#include "trial/dam_calc.h"

namespace kov {

// Draws the sheet of a run on the device ("" is "PRINTER"), reading the model's header and
// section from the work files of the folder; the printer's sheet is replayed onto the
// printer. A work file that cannot be read raises its KovError before anything is drawn.
void FS_MAIN_GRAPHD(const std::string& folder, const std::string& device, const DamRun& run);

// The chart's axis range over the values: lo - below·d to hi + above·d with d = hi - lo;
// values all equal (one condition) get d = `flat` instead, so the range is never empty.
struct ChartRange {
  float min = 0, width = 0;
};
ChartRange chart_range(float lo, float hi, float below, float above, float flat);

}  // namespace kov
