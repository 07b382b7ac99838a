// The result sheet of the trial arc mode FS_MAIN_GRAPHE: a portrait A4 sheet with the
// title, the input data, the circles listed near the optimum, and the section with the
// centre grid, the Fs (or Pr) values at the listed centres, the critical circle, the never
// line and the water levels; with all candidates shown also the lower-limit envelope of the
// candidate circles and its station file .F01.
#pragma once

#include <string>

#include "engine/report_lines.h"
#include "trial/arc_search.h"
#include "trial/arc_settings.h"

namespace kov {

// Draws the sheet on the device ("PRINTER": the display list, printed at the end) from the
// work files of the folder, which must still exist. `s` holds the mode code, the centre
// range and the steps as entered, EL, the slice width and PFs.
void FS_MAIN_GRAPHE(const std::string& folder, const std::string& device, const TrialArcSettings& s,
                    const ReportLines& header, const ReportLines& result, const CandidateCircles& circles);

}  // namespace kov
