// The trial arc mode FS_ECALC, item 3 of the slope-stability menu: choose a model, read it
// with its .CIR settings, the input form, the work files, the search, the report text .EPR,
// and the outputs asked for (the data sheet through the page file .FP3, the result sheet).
#pragma once

#include <string>
#include <vector>

#include "engine/report_lines.h"

namespace kov {

void FS_ECALC(const std::string& folder);

// The page file of the data sheet: the header part and the result part, paged at 80 data
// lines. `title` receives the title of the print (eight blanks and header line 1).
std::vector<std::string> trial_arc_page_lines(const ReportLines& header, const ReportLines& result,
                                              std::string& title);

// The report text: the header lines, two empty lines, the result lines.
std::vector<std::string> trial_arc_report_lines(const ReportLines& header, const ReportLines& result);

}  // namespace kov
