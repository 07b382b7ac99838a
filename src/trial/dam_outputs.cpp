// Report text and data sheet of the trial dam water level.
#include "trial/dam_outputs.h"

#include "platform/program_state.h"
#include "plot/print_procedures.h"
#include "screen/file_utils.h"
#include "workflow/output_files.h"

namespace kov {

namespace {

bool holds(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

// The search restarts after the inserted text, so a replacement that contains `from` is not
// rescanned.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// Writes the page file rows of one run, keeping the page number and the row count.
class SheetWriter {
 public:
  // Rows are tagged PGS/LIN at a page start, DAT for data, PGE n at a page end and DTE n at the
  // last page's end.
  std::vector<std::string> out;

  void header(const ReportLines& h);
  void condition(const ReportLines& geo, const ReportLines& force, bool last);

 private:
  void data(const std::string& text) { out.push_back("DAT   " + text); }
  void page_end() { out.push_back("PGE  " + std::to_string(++page_)); }
  void page_start() {
    out.push_back("PGS   ");
    out.push_back("LIN   ");
  }
  // A new page with the table's three heading lines; false when `line` is a rule, which
  // is dropped with the lines after it.
  bool restart_with(const std::string& line, const std::vector<std::string>& headings);

  int page_ = 0;
  // n_ counts the rows on the current page. A page breaks when it reaches a multiple of
  // kDamSheetRows.
  int n_ = 0;
};

// A rule at a break is not written, and the caller skips the lines after it. Any other line
// follows a blank row and the three headings, which makes 5 rows. Headings not yet captured come
// out as three empty rows.
bool SheetWriter::restart_with(const std::string& line, const std::vector<std::string>& headings) {
  page_end();
  page_start();
  n_ = 0;
  if (holds(line, "───")) return false;
  data("");
  for (const std::string& h : headings) data(h);
  data(line);
  n_ = 5;
  return true;
}

// The first header line is not written; a blank row takes its place, and print_dam_sheet uses that
// line as the print title. The last line is followed by two blank rows and a page end. Headings
// are the first line holding "座標デ－タ" and the two after it.
void SheetWriter::header(const ReportLines& h) {
  const int count = static_cast<int>(h.size());
  std::vector<std::string> headings(3);
  bool captured = false;
  for (int i = 0; i < count; ++i) {
    if (i == 0) {
      page_start();
      data("");
      n_ = 1;
      continue;
    }
    if (i == count - 1) {
      data(h[i]);
      data("");
      data("");
      n_ += 3;
      page_end();
      continue;
    }
    if (n_ % kDamSheetRows != 0) {
      data(h[i]);
      ++n_;
    } else if (!restart_with(h[i], headings)) {
      // A rule at a break is dropped together with the next two lines.
      i += 2;
      if (i >= count) break;
    }
    if (!captured && holds(h[i], "座標デ－タ")) {
      captured = true;
      for (int k = 0; k < 3; ++k) headings[k] = i + k < count ? h[i + k] : "";
    }
  }
}

// Empty geometry lines are dropped. A rule at a break is dropped with the line after it. Headings
// are the first line holding "──" and the two after it.
void SheetWriter::condition(const ReportLines& geo, const ReportLines& force, bool last) {
  n_ = 0;
  page_start();
  data("");
  n_ = 1;
  const int count = static_cast<int>(geo.size());
  std::vector<std::string> headings(3);
  bool captured = false;
  for (int i = 0; i < count; ++i) {
    const std::string& line = geo[i];
    if (line.empty()) continue;
    if (n_ % kDamSheetRows != 0) {
      data(line);
      ++n_;
    } else if (!restart_with(line, headings)) {
      ++i;
      if (i >= count) break;
    }
    if (!captured && holds(geo[i], "──")) {
      captured = true;
      for (int k = 0; k < 3; ++k) headings[k] = i + k < count ? geo[i + k] : "";
    }
  }
  // Past 70 rows the force table starts a new page; otherwise two blank rows separate it from the
  // table above.
  if (n_ > 70) {
    page_end();
    page_start();
    n_ = 1;
  } else {
    out.push_back("DAT  ");
    out.push_back("DAT  ");
    n_ += 2;
  }
  bool sums = false;
  for (const std::string& line : force) {
    if (holds(line, "T=")) sums = true;
    if (n_ % kDamSheetRows != 0) {
      data(line);
      ++n_;
      continue;
    }
    page_end();
    page_start();
    data("");
    n_ = 1;
    // Until a line holding "T=" has been seen, a break repeats the first three force lines as
    // headings. From that line on, it does not.
    if (!sums) {
      for (int k = 0; k < 3 && k < static_cast<int>(force.size()); ++k) data(force[k]);
      n_ = 4;
    }
    data(line);
  }
  // Only the last condition ends with DTE, so with no conditions the sheet ends at the header's
  // PGE.
  if (last)
    out.push_back("DTE  " + std::to_string(++page_));
  else
    page_end();
}

}  // namespace

std::vector<std::string> dam_legend_lines() {
  std::vector<std::string> lines = {
      "   （　凡　例　）",
      "X：追加距離(m)　       Dd：スライス幅(m)　    YB：すべり面標高(m)",
      "YW：地下水標高(m)  　Y(n)：各層上面標高(m)   　W：ｽﾗｲｽ重量(kN)",
      "θ：すべり面勾配(゜) 　Ｃ：粘着力(kN/m2)　    φ：内部摩擦角(゜)",
      " L：すべり面長(m)    　 T：W・SINθ(kN)　      N：W・COSθ(kN)     U：間隙水圧(kN)",
      "Te：W・Kh・COSθ(kN)   Ne：W・Kh・SINθ(kN)    R：抵抗力(kN)",
      "Pi：R-T-Te             Ru：有効抵抗力(kN)     Kh：設計水平震度",
      "Fs(R/D) ：安全率       Pr：必要抑止力(kN)    PFs：計画安全率",
      "P：地すべり内にある抵抗力(kN)                  Q：地すべりを水平に押す力(kN)",
  };
  if (SiFlag == "Y" || SiFlag == "y") return lines;
  lines[2] = replaced(lines[2], "(kN)", "(t)");
  lines[3] = replaced(lines[3], "(kN/m2)", "(tf/m2)");
  for (int k = 4; k <= 8; ++k) lines[k] = replaced(lines[k], "(kN)", "(tf)");
  return lines;
}

std::vector<std::string> dam_report_lines(const DamRun& run, int conditions) {
  // The report order is the header, then each condition's table and resistance lines, each
  // followed by two blank lines, and finally the legend.
  std::vector<std::string> out(run.header.begin(), run.header.end());
  out.insert(out.end(), 2, "");
  for (int c = 1; c <= conditions && c <= kMaxDamConditions; ++c) {
    out.insert(out.end(), run.report[c].begin(), run.report[c].end());
    out.insert(out.end(), 2, "");
    out.insert(out.end(), run.resistance[c].begin(), run.resistance[c].end());
    out.insert(out.end(), 2, "");
  }
  const std::vector<std::string> legend = dam_legend_lines();
  out.insert(out.end(), legend.begin(), legend.end());
  return out;
}

void write_dam_report(const std::string& folder, const std::string& name, const DamRun& run, int conditions) {
  write_text_lines(folder + name + ".DPR", dam_report_lines(run, conditions));
}

std::vector<std::string> dam_sheet_lines(const DamRun& run, int conditions) {
  SheetWriter w;
  w.header(run.header);
  // The count is capped at kMaxDamConditions so that the last condition flagged is one that can be
  // stored.
  const int m = std::min(conditions, kMaxDamConditions);
  for (int c = 1; c <= m; ++c) w.condition(run.report[c], run.resistance[c], c == m);
  return w.out;
}

void print_dam_sheet(const std::string& folder, const std::string& name, const DamRun& run, int conditions) {
  const std::string file = name + ".FP3";
  write_scratch_lines(folder + file, dam_sheet_lines(run, conditions));
  // The print title is the header's first line, the one header() does not write onto the sheet.
  const std::string title = run.header.empty() ? "" : run.header.front();
  PRINTER_OUT3(folder, file, "", title, "", kDamSheetRuleWidth, kDamSheetRows, kDamSheetPoints);
  F_NEWFILE(folder, file);
}

}  // namespace kov
