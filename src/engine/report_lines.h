// The report-line arrays of the plain calculation and the builders of every line kind.
// The output files print the lines as they stand and the result graphs read numbers back
// out of fixed columns, so every builder is byte-exact (columns count cp932 bytes).
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/slope_model.h"
#include "engine/work_files.h"

namespace kov {

inline constexpr int kMaxReportLines = 2100;

using ReportLines = std::vector<std::string>;

// One case's entry of CaseResults.
struct CaseResult {
  float fs = 0, pr = 0, pfs = 0, alpha = 0;
  // k = 1 Fs, 2 Pr, 3 PFs, 4 α; 0 otherwise.
  float value(int k) const;
};

// What one run hands back. Line counts are the sizes of the arrays; cases 1..10 (index 0
// unused).
//
// Method "M": CaseMPLines carries everything the printed and filed outputs need. A
// converged case holds the joined force and Morgenstern-Price table, the M-P summary and,
// with a back-calculation target, the back-calculation lines after it; a case that did
// not converge (or failed otherwise) holds its force table and the NG lines, the same
// lines as its CaseResistanceLines. CaseResistanceLines keeps its own lines as well.
struct CalcReport {
  ReportLines ReportHeaderLines;
  std::array<ReportLines, kMaxCases + 1> CaseReportLines, CaseResistanceLines, CaseMPLines;
  std::array<CaseResult, kMaxCases + 1> CaseResults;
  int cases = 0;
  std::string method;  // "F", "D", "Y" or "M"
  std::string error;   // why the run could not start ("" when it ran)
  // Per case: the message that ended it ("" when it was calculated).
  std::array<std::string, kMaxCases + 1> case_errors;
  // Why the spreadsheet file missed a row of this run ("" when it took them all).
  std::string spreadsheet_error;

  void clear();
};

// "簡便スライス 基準水面法", "簡便スライス フィルダム法", "修正ヤンブー法" or "Ｍ＆Ｐ法".
std::string method_label(const std::string& method);

// ---- Input report ----

// The input report of the run from the work files as read (the water line as the run
// uses it) and the normalised method.
ReportLines header_report_lines(const CalcWorkData& d, const std::string& method);

// The fill or cut block of an input report: the title, its six lines and an empty line.
void add_fill_cut(ReportLines& lines, const char* title, const FillCutShape& s);
// The pore pressure model's text after the heading (0 u×d, 1 u×L, 2 u·d·cosθ; others clamp).
std::string pore_model_text(int pore_model);

// ---- Case head and slice geometry table ----

// "直線", "前円弧", "後円弧", "３円弧"; "" for any other shape.
std::string shape_name(int shape);

// Lines 1 to 9: the case head, the uplift line when the case has one, and the segments.
void add_case_head(ReportLines& lines, int k, const SlipCase& c);
std::string geometry_rule(int strata);
std::string geometry_heading(int strata);
// Row 0: the left end of slice 1.
std::string geometry_left_row(float x, float slip_y, float water_y, std::span<const float> tops);

struct GeometryRow {
  int i = 0;
  float xr = 0, b = 0, slip_y = 0, water_y = 0;
  std::span<const float> tops;  // strata 1..N at the right side
  float W = 0;                  // fill dam: with the water standing on the slice
  float theta = 0;              // radians
  float C = 0, phi = 0;
};
std::string geometry_row(const GeometryRow& r);

// ---- Slice force table ----

std::string force_rule(const std::string& method);
std::string force_heading(const std::string& method);
// Row 0; the fill-dam method adds the side water force of slice 1's row.
std::string force_left_row(const std::string& method, float x, float side_force);

struct ForceRow {
  int i = 0;
  float xr = 0, L = 0, T = 0, N = 0, U = 0, Te = 0, Ne = 0;
  float En = 0;  // fill dam: water force on the right side
  float R = 0, net = 0;
  // Running sums up to this slice: Σ(T + Te), ΣR, Σ(R - (T + Te)).
  float drive_sum = 0, resist_sum = 0, net_sum = 0;
  float alpha = 0;  // the case's α; 0 counts as 1
};
std::string force_row(const std::string& method, const ForceRow& r);

// ---- Summaries ----

// Methods "F" and "D": the sums (truncated), Fs and Pr of the result step.
struct SimpleSummary {
  float L = 0, T = 0, N = 0, U = 0, R = 0, W = 0, Te = 0, Ne = 0, area = 0;
  float alpha = 0, P = 0, Q = 0, Fs = 0, PFs = 0, Pr = 0;
  bool target = false;  // a back-calculation target leaves out the Fs and Pr lines
};
void add_simple_summary(ReportLines& lines, const std::string& method, const SimpleSummary& s);

struct JanbuSummary {
  float f0 = 0, Lc = 0, d = 0, Q = 0, P = 0, sumD = 0, sumR = 0, area = 0;
  float fs_simple = 0, fs = 0;
};
void add_janbu_summary(ReportLines& lines, const JanbuSummary& s);

// " Fs(Fellenius)=###.#####".
std::string fellenius_line(float fs_simple);
// Method "M" without convergence: the Fellenius line, an empty line and the NG text.
void add_mp_failure(ReportLines& lines, float fs_simple);
// Method "Y" without a result (too few slices or a zero divisor).
void add_janbu_failure(ReportLines& lines, float fs_simple);

struct MPSummary {
  float fs_simple = 0, fs = 0, lambda = 0, eps = 0;
};
// The joined table (force lines 1..n+4 followed by the M-P table's lines), the copy of
// line 1 and the summary.
ReportLines mp_lines(const ReportLines& force_table, const std::vector<std::string>& mp_table,
                     const MPSummary& s);

// Two empty lines and the back-calculation line; basis "C" back-calculates φ, any other
// basis C.
struct BackCalcLine {
  float target = 0;
  std::string basis;
  float given = 0, found = 0;
};
void add_back_calc_lines(ReportLines& lines, const BackCalcLine& b);

// ---- Result line on the screen (column 75) ----

struct ResultLine {
  std::string method;
  bool target = false;
  bool failed = false;  // no result: " < NG >"
  float fs = 0, pr = 0;  // no target: the method's Fs ("F", "D" with Pr)
  BackCalcLine back;
};
std::string result_line(const ResultLine& r);

}  // namespace kov
