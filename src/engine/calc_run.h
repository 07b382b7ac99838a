// The plain-mode calculation run FS_MAIN_CALC: reads the three work files of the working
// folder, slices every slip case, applies the model's method and back-calculation, draws
// the progress view, fills the report-line arrays and the case results, appends the CSV
// rows of the simplified and fill-dam methods, and shows one result line per case.
#pragma once

#include <string>
#include <vector>

#include "engine/case_calc.h"
#include "engine/report_lines.h"
#include "engine/work_files.h"

namespace kov {

// The back-calculation target of the case read last.
inline float BackCalcTargetFs = 0;

// Runs the calculation. hard_copy_offer 1: interactive, ask "ハードコピー（Y/N）" at the
// end; any other value: batch, no question. Returns false when the work files cannot be
// read (report.error says why; nothing else is filled). A case that cannot be calculated
// (an invalid arc, no slip mass data, too many slices) shows its message, carries it in
// its report lines and case_errors, and the other cases still run.
bool FS_MAIN_CALC(const std::string& folder, int hard_copy_offer, CalcReport& report);

// The two message lines of a slip case whose arc of the given shape code cannot be formed.
std::vector<std::string> invalid_arc_message(int shape);

// The run's view of the work files: the normalised method, the strata with the unit weight
// below the water the method takes, and the groundwater line as read (apply the
// substitute first).
CalcModel calc_model_of(const CalcWorkData& d);
// One case; the basis code 1 makes basis "C", 2 "F", any other keeps `basis` (the basis of
// the case before, "" before the first).
CalcCase calc_case_of(const SlipCase& c, std::string& basis);

// True when the boundary list's 1000 values run out before its grid reaches the right end
// of the case's slip surface (the slices there would be coarser than the interval).
bool boundary_list_cut_short(const CalcModel& m, const CalcCase& c);

}  // namespace kov
