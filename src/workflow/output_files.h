// The printed and filed outputs of the plain calculation's batch processing: the data sheet
// (a page file of tagged lines, .FP2, printed and deleted), the report file (.FPR) and the
// legend page TEMP.$$$ printed after a data-sheet run.
#pragma once

#include <string>
#include <vector>

#include "engine/report_lines.h"

namespace kov {

inline constexpr int kSheetPageRows = 95;   // rows of a data-sheet page
inline constexpr int kSheetRuleWidth = 1620;
inline constexpr int kSheetPoints = 7;
inline constexpr int kLegendRuleWidth = 1500;
inline constexpr int kLegendPoints = 8;
// Rows of a legend page at 8 points whose footer still lies on an A4 sheet; a longer
// legend goes on over further pages.
inline constexpr int kLegendPageRows = 82;
inline constexpr const char* kLegendFile = "TEMP.$$$";

// True when the report's method prints the Morgenstern-Price lines ("M", "YM").
bool mp_layout(const std::string& method);

// The lines of the data sheet of one calculated model, page by page.
std::vector<std::string> data_sheet_lines(const CalcReport& r);
// The lines of the report file.
std::vector<std::string> report_file_lines(const CalcReport& r);
// The lines of the legend page from the comments of the models of a data-sheet run, in
// the unit variant of SiFlag.
std::vector<std::string> legend_lines(const std::vector<std::string>& comments);

// folder + name + ".FP2", replacing a file of that name.
void write_data_sheet(const std::string& folder, const std::string& name, const CalcReport& r);
// Writes the data sheet, prints it on the default printer and deletes it.
void print_data_sheet(const std::string& folder, const std::string& name, const CalcReport& r);
// folder + name + ".FPR", replacing a file of that name.
void write_report_file(const std::string& folder, const std::string& name, const CalcReport& r);

// Writes the legend page TEMP.$$$ in the current folder.
void FS_REGEND(const std::vector<std::string>& comments);
// Writes the legend page, prints it under the title of the last data sheet and deletes it.
void print_legend(const std::vector<std::string>& comments, const std::string& title);

// Writes the lines to the path, each ended by CR LF, replacing the file; on a failure the
// old file stays as it was.
void write_text_lines(const std::string& path, const std::vector<std::string>& lines);
// The same for a page file that is printed and then deleted: written straight into the
// file. A failure is raised and the file is removed.
void write_scratch_lines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace kov
