// The readers of the result graphs: the model's general data and section lines from the
// work files FSBAK.$$1 and FSBAK.$$2, and everything else cut out of the report lines of
// the calculation (fixed columns of the tables, lines picked by marker texts).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/report_lines.h"

namespace kov {

inline constexpr int kGraphMaxPoints = 1000;  // points of a section line, rows of a profile
inline constexpr int kGraphMaxStrata = 8;
inline constexpr int kGraphMaxLines = 20;     // summary and header lines

// Records 1 to 8 of FSBAK.$$1.
struct GraphHeader {
  std::string name, comment;
  float xmax = 0, ymax = 0, xmin = 0, ymin = 0;
  int cases = 0, pore_model = 0;
  float slice_interval = 0;
  std::string formula, hwl, lwl, mu;  // formula as stored ("YM" too); the texts as typed
  std::string seismic, k;
  int strata = 0;  // N, the fill stratum included
};

// The top-surface lines of strata 1..N and the groundwater table, points 1..count.
struct GraphSection {
  std::array<std::vector<float>, kGraphMaxStrata + 1> x, y;  // [s][i]; [s][0] unused
  std::array<int, kGraphMaxStrata + 1> count{};
  std::vector<float> wx, wy;
  int wcount = 0;
};

// One row per slice boundary of a case: distance, slip surface, groundwater and the top
// of every stratum (y[k][N] is the ground surface). Rows 1..rows; index 0 unused.
struct CaseProfile {
  int rows = 0;
  std::vector<float> x, yb, yw;
  std::vector<std::array<float, kGraphMaxStrata + 1>> y;
};

// Distance and effective resisting force per row; row 1 reads 0.
struct CaseRuProfile {
  int rows = 0;
  std::vector<float> x, ru;
};

// Lines 1..count at [1..]; element 0 unused.
struct GraphLines {
  int count = 0;
  std::vector<std::string> lines{""};
  void add(const std::string& s);
  const std::string& at(int k) const;  // "" beyond the count
};

// The per-case data of the three result sheets.
struct GraphCaseData {
  int rows = 0;  // rows of the profiles the sheets draw
  CaseProfile profile;
  CaseRuProfile ru;
  GraphLines summary, header;
};

// FSBAK.$$1 of the folder. A missing or shortened file raises its KovError.
GraphHeader GR_DATA1(const std::string& folder);
// FSBAK.$$2 of the folder, strata first..last (the callers pass 1 and N). Points beyond
// kGraphMaxPoints are read and dropped.
GraphSection GR_DATA_XY(const std::string& folder, int first, int last);

// The slice geometry rows of a case's CaseReportLines.
CaseProfile GR_DATA2(int strata, const ReportLines& lines);
// The Ru rows of a case's CaseResistanceLines.
CaseRuProfile GR_DATA3(const ReportLines& lines);
// The summary under the force table (methods other than M and YM).
GraphLines GR_DATA_FY(const ReportLines& lines);
// The Morgenstern-Price summary from CaseMPLines.
GraphLines GR_DATA_M(const ReportLines& lines);
// The impoundment, seismic and strata lines of the input report.
GraphLines GR_DATA_IN(const ReportLines& header);

// Everything a sheet needs of case `c` (1..10) of the report.
GraphCaseData GR_DATA_ALL(int c, int strata, const std::string& formula, const CalcReport& report);

// Columns a..b (counted from 1, bytes) of a line; shorter lines give what they hold.
std::string columns_of(const std::string& line, int a, int b);
// The value of columns a..b of a line.
float column_value(const std::string& line, int a, int b);

}  // namespace kov
