// The trial dam water level calculation FS_MAIN_DCALC: one slip case of the model (from
// the work files FSBAK.$$1 to $$3) evaluated for each reservoir condition of FSBAK.$$D by
// the simplified method (reference water surface) or the fill-dam method, with the input
// report, each condition's slice and force tables, Fs and Pr, and the boundary, water-level
// and slip-surface profiles of the result sheet. Draws its progress on the screen and asks
// for a hard copy at the end.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/report_lines.h"
#include "engine/work_files.h"
#include "trial/dam_settings.h"

namespace kov {

// ConditionResults of one condition.
struct DamConditionResult {
  float fs = 0, pr = 0, pfs = 0;
};

// What one run hands back; conditions 1..M (index 0 unused).
struct DamRun {
  ReportLines header;  // DamHeaderLines; appended to
  std::array<ReportLines, kMaxDamConditions + 1> report, resistance;  // ConditionReportLines, ...ResistanceLines
  std::array<DamConditionResult, kMaxDamConditions + 1> results;
  // ConditionBoundaryX and ConditionWaterLevels: entry 0 the left end of the first kept
  // slice, entry i the right end of slice i; empty for a condition that keeps no slice.
  // The water level is the residual level capped at the ground.
  std::array<std::vector<float>, kMaxDamConditions + 1> boundary_x, water_levels;
  std::vector<float> slip_elevations;  // at the boundaries of condition 1
  DamSettings settings;                // FSBAK.$$D as read (slip case, count, method, ...)
  std::string method;                  // "F", or "D" for any other method text
  std::string error;                   // why the run stopped ("" when it ran)
};

// "基準水面法（基準水位変化）" or "フィルダム法（基準水位変化）".
std::string dam_method_text(const std::string& method);
// "湛 水 条 件：" with HWL → LWL (μ) for a drawdown, else LWL "（基準水面）".
std::string condition_text(const WaterCondition& c);

// The input report from the work files as the run reads them (water line substituted).
ReportLines dam_header_lines(const CalcWorkData& d, const DamSettings& s, const std::string& method,
                             const SlipCase& c);

// Runs the calculation. False when the work files cannot be read or the slip surface
// cannot be sliced: the message has been shown (with a wait for a key) and is in
// run.error; the outputs are then incomplete.
bool FS_MAIN_DCALC(const std::string& folder, DamRun& run);

}  // namespace kov
