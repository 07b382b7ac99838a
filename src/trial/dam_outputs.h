// The filed and printed outputs of the trial dam water level: the report text (.DPR) with
// its nine legend lines, and the data sheet, a page file (.FP3) of 90 counted rows a page.
#pragma once

#include <string>
#include <vector>

#include "trial/dam_calc.h"

namespace kov {

inline constexpr int kDamSheetRows = 90;
inline constexpr int kDamSheetRuleWidth = 1600;
inline constexpr int kDamSheetPoints = 7;

// DamLegendLines in the unit variant of SiFlag ("Y" or "y" SI, else tf).
std::vector<std::string> dam_legend_lines();

// The report's lines: the header, two empty lines, each condition's tables each followed by
// two empty lines, and the legend.
std::vector<std::string> dam_report_lines(const DamRun& run, int conditions);
// folder + name + ".DPR", replacing a file of that name.
void write_dam_report(const std::string& folder, const std::string& name, const DamRun& run, int conditions);

// The page file's lines (header part, then one part per condition).
std::vector<std::string> dam_sheet_lines(const DamRun& run, int conditions);
// Writes folder + name + ".FP3", prints it on the default printer and deletes it.
void print_dam_sheet(const std::string& folder, const std::string& name, const DamRun& run, int conditions);

}  // namespace kov
