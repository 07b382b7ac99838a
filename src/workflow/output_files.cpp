// The data sheet, the report file and the legend page of batch processing.
#include "workflow/output_files.h"

#include <array>

#include "platform/files.h"
#include "platform/program_state.h"
#include "plot/print_procedures.h"
#include "screen/file_utils.h"
#include "screen/number_text.h"

namespace kov {

namespace {

bool has(const std::string& line, const char* marker) { return line.find(marker) != std::string::npos; }

// Gives access from index 1; an index outside 1..size returns a shared empty line, so reading up
// to two lines past the end yields blanks instead of going out of range.
const std::string& line_at(const ReportLines& lines, int i) {
  static const std::string empty;
  return i >= 1 && i <= static_cast<int>(lines.size()) ? lines[i - 1] : empty;
}

// The page file being built: lines, page number and the headings repeated after a break.
class SheetWriter {
 public:
  // Each row carries a tag: "DAT" for a data row, "PGS" and "LIN" to open a page, "PGE n" to close
  // page n and "DTE n" to close the final page.
  std::vector<std::string> out;

  void dat(const std::string& text) { out.push_back("DAT   " + text); }
  void blank_row() { out.push_back("DAT  "); }
  void page_start() {
    out.push_back("PGS   ");
    out.push_back("LIN   ");
  }
  // page_ counts closed pages, so the first page closed is numbered 1.
  void page_end(bool last) {
    ++page_;
    out.push_back((last ? "DTE  " : "PGE  ") + std::to_string(page_));
  }
  void page_break() {
    page_end(false);
    page_start();
  }
  // One blank row plus the three heading lines, four rows in all; with the data row that follows,
  // the page count becomes 5.
  void headings(const std::array<std::string, 3>& h) {
    dat("");
    for (const std::string& s : h) dat(s);
  }

  void header_part(const ReportLines& H);
  void force_case(const ReportLines& L, const ReportLines& R, bool last);
  void mp_case(const ReportLines& L, const ReportLines& M, bool last);

 private:
  // Captures c1..c3 from line `reached` and the two after it.
  void capture(const ReportLines& lines, int reached, const char* marker, bool& captured) {
    // Only the first match in each pass is taken, but c_ is a member, so later cases reuse the
    // headings captured earlier until a new match replaces them.
    if (captured || !has(line_at(lines, reached), marker)) return;
    for (int j = 0; j < 3; ++j) c_[j] = line_at(lines, reached + j);
    captured = true;
  }
  int page_ = 0;
  std::array<std::string, 3> c_, d_;
};

void SheetWriter::header_part(const ReportLines& H) {
  const int h = static_cast<int>(H.size());
  int count = 0;
  bool captured = false;
  for (int i = 1; i <= h; ++i) {
    // The first header line is never written as a row; print_data_sheet passes it as the print
    // title instead.
    if (i == 1) {
      page_start();
      dat("");
      count = 1;
      continue;
    }
    // The last header line is followed by two blank rows, and the header always closes its own
    // page, so each case starts on a new page.
    if (i == h) {
      dat(H[h - 1]);
      dat("");
      dat("");
      count += 3;
      page_end(false);
      continue;
    }
    int reached = i;
    if (count != kSheetPageRows) {
      dat(H[i - 1]);
      ++count;
    } else {
      page_break();
      count = 0;
      if (!has(H[i - 1], "───")) {
        headings(c_);
        dat(H[i - 1]);
        count = 5;
      } else {
        // The header's last line closes the page: the pass-over stops before it.
        reached = std::min(i + 2, h - 1);
        i = reached;
      }
    }
    capture(H, reached, "座標デ－タ", captured);
  }
}

void SheetWriter::force_case(const ReportLines& L, const ReportLines& R, bool last) {
  const int a = static_cast<int>(L.size());
  int count = 1;
  bool captured = false;
  page_start();
  dat("");
  for (int i = 1; i <= a; ++i) {
    // Empty case lines are dropped without using a row.
    if (L[i - 1].empty()) continue;
    int reached = i;
    if (count != kSheetPageRows) {
      dat(L[i - 1]);
      ++count;
    } else {
      page_break();
      count = 0;
      if (!has(L[i - 1], "────")) {
        headings(c_);
        dat(L[i - 1]);
        count = 5;
      } else {
        reached = i + 2;
        i = reached;
      }
    }
    capture(L, reached, "──", captured);
  }
  // When more than 70 rows are already used, the resistance part starts on a new page; otherwise
  // two blank rows separate it from the case lines.
  if (count > 70) {
    page_break();
    count = 1;
  } else {
    blank_row();
    blank_row();
    count += 2;
  }
  bool t_seen = false;
  const int r = static_cast<int>(R.size());
  for (int i = 1; i <= r; ++i) {
    const std::string& line = R[i - 1];
    // Once a line containing "T=" has appeared, later page breaks in this part no longer repeat
    // d_.
    if (has(line, "T=")) t_seen = true;
    if (count != kSheetPageRows) {
      dat(line);
      ++count;
    } else {
      count = 0;
      page_break();
      dat("");
      count = 1;
      if (!t_seen) {
        for (const std::string& s : d_) dat(s);
        count += 3;
      }
      dat(line);
    }
    // d_ keeps the first three resistance lines of this case, which serve as the headings repeated
    // after a page break.
    if (i <= 3) d_[i - 1] = line;
  }
  page_end(last);
}

void SheetWriter::mp_case(const ReportLines& L, const ReportLines& M, bool last) {
  int count = 0;
  bool captured = false;
  page_start();
  dat("");
  const int a = static_cast<int>(L.size());
  for (int i = 1; i <= a; ++i) {
    // Here the count rises before the page-full test and drops to 0 after a break, so the repeated
    // heading rows are not counted on the new page.
    ++count;
    int reached = i;
    if (count != kSheetPageRows) {
      dat(L[i - 1]);
    } else {
      page_break();
      if (!has(L[i - 1], "───")) {
        headings(c_);
        dat(L[i - 1]);
      } else {
        reached = i + 2;
        i = reached;
      }
      count = 0;
    }
    capture(L, reached, "──", captured);
  }
  blank_row();
  blank_row();
  const int m = static_cast<int>(M.size());
  for (int i = 1; i <= m; ++i) {
    ++count;
    int reached = i;
    if (count != kSheetPageRows) {
      dat(M[i - 1]);
    } else {
      page_break();
      if (!has(M[i - 1], "────")) {
        headings(d_);
        dat(M[i - 1]);
      } else {
        reached = i + 2;
        i = reached;
      }
      count = 0;
    }
    // The first three MP lines become d_, the headings repeated when a page break falls inside
    // this part.
    if (reached >= 1 && reached <= 3) d_[reached - 1] = line_at(M, reached);
  }
  page_end(last);
}

// The 29 symbol rows of the legend: SI text, tonne-force text ("" = the same).
struct LegendRow {
  const char* si;
  const char* tf;
};
const LegendRow kLegendRows[] = {
    {" X   ：追加距離(m)", ""},
    {" Dd  ：スライス幅(m)", ""},
    {" YB  ：すべり面標高(m)", ""},
    {" YW  ：地下水標高(m)", ""},
    {" Y(n)：各層上面標高(m)", ""},
    {" W   ：ｽﾗｲｽ重量(kN)", " W   ：ｽﾗｲｽ重量(tf)"},
    {" θ  ：すべり面勾配(゜)", ""},
    {" Ｃ  ：粘着力(kN/m2)", " Ｃ  ：粘着力(tf/m2)"},
    {" φ  ：内部摩擦角(゜)", ""},
    {" L   ：すべり面長(m)", ""},
    {" T   ：W・SINθ(kN)", " T   ：W・SINθ(tf)"},
    {" N   ：W・COSθ(kN)", " N   ：W・COSθ(tf)"},
    {" U   ：間隙水圧(kN)", " U   ：間隙水圧(tf)"},
    {" Te  ：W・Kh・COSθ(kN)", " Te  ：W・Kh・COSθ(tf)"},
    {" Ne  ：W・Kh・SINθ(kN)", " Ne  ：W・Kh・SINθ(tf)"},
    {" R   ：抵抗力(kN)   =tanφ・（ N - Ne - U ）+　C・L", " R   ：抵抗力(tf)   =tanφ・（ N - Ne - U ）+　C・L"},
    {" Rt  ：末端からの抵抗力積算値(地震時抵抗力増加補正を考慮する場合αを乗じた計算とする)", ""},
    {" D   ：推進力(kN)   = T + Te ", " D   ：推進力(tf)   = T + Te "},
    {" Dt  ：末端からの推進力積算値", ""},
    {" Pi  ：R-T-Te", " Pi  ： R - T - Te"},
    {" Ru  ：有効抵抗力(kN) = Rt - Dt", " Ru  ：有効抵抗力(tf) = Rt - Dt"},
    {" Kh  ：設計水平震度", ""},
    {" α  ：地震時抵抗力増加補正", ""},
    {"", ""},
    {" Fs(R/D) ：安全率　もしくは R/D比", ""},
    {" Pr      ：必要抑止力(kN)", " Pr      ：必要抑止力(tf)"},
    {" PFs     ：計画安全率", ""},
    {" P       ：地すべり内にある抵抗力(kN)", " P       ：地すべり内にある抵抗力(tf)"},
    {" Q       ：地すべりを水平に押す力(kN)", " Q       ：地すべりを水平に押す力(tf)"},
};

}  // namespace

// Methods "M" and "YM" use the MP layout; every other method uses the resistance layout.
bool mp_layout(const std::string& method) { return method == "M" || method == "YM"; }

std::vector<std::string> data_sheet_lines(const CalcReport& r) {
  SheetWriter w;
  w.header_part(r.ReportHeaderLines);
  const bool mp = mp_layout(r.method);
  // Cases are capped at kMaxCases, and only the last case written ends with DTE. With zero cases
  // only the header appears, closed by PGE.
  for (int k = 1; k <= r.cases && k <= kMaxCases; ++k) {
    const bool last = k == r.cases || k == kMaxCases;
    if (mp) {
      w.mp_case(r.CaseReportLines[k], r.CaseMPLines[k], last);
    } else {
      w.force_case(r.CaseReportLines[k], r.CaseResistanceLines[k], last);
    }
  }
  return w.out;
}

// The plain report has no tags or paging: the header, then for each case its lines and its second
// part, with two blank lines before each part.
std::vector<std::string> report_file_lines(const CalcReport& r) {
  std::vector<std::string> out(r.ReportHeaderLines.begin(), r.ReportHeaderLines.end());
  out.push_back("");
  out.push_back("");
  const bool mp = mp_layout(r.method);
  for (int k = 1; k <= r.cases && k <= kMaxCases; ++k) {
    out.insert(out.end(), r.CaseReportLines[k].begin(), r.CaseReportLines[k].end());
    out.push_back("");
    out.push_back("");
    const ReportLines& second = mp ? r.CaseMPLines[k] : r.CaseResistanceLines[k];
    out.insert(out.end(), second.begin(), second.end());
  }
  return out;
}

std::vector<std::string> legend_lines(const std::vector<std::string>& comments) {
  const std::string indent = "DAT         ";
  std::vector<std::string> rows = {"DAT   ", "DAT   ", indent + "<<  出力計算ファイル　>>"};
  // Comments are numbered from 1 through a two-digit picture, in the order given.
  for (std::size_t i = 0; i < comments.size(); ++i)
    rows.push_back(indent + format_picture("ファイル(##)：", static_cast<int>(i + 1)) + comments[i]);
  rows.push_back("DAT   ");
  rows.push_back("DAT   ");
  rows.push_back(indent + "<<　凡　例　>>");
  // The SI text is used when SiFlag is Y or y; otherwise the tonne-force text is used wherever a
  // row has one.
  const bool si = SiFlag == "Y" || SiFlag == "y";
  for (const LegendRow& row : kLegendRows) rows.push_back(indent + (si || !*row.tf ? row.si : row.tf));
  for (const char* s : {"DAT   ", "DAT            （注）上記は １ｍ当りの計算 ", "DAT   ", "DAT   "})
    rows.push_back(s);

  std::vector<std::string> out = {"PGS   ", "LIN   "};
  int page = 1, on_page = 0;
  for (const std::string& row : rows) {
    // A new page opens before a row once kLegendPageRows rows are on the current page, so the
    // closing DTE carries the number of the page in use.
    if (on_page == kLegendPageRows) {
      out.push_back("PGE  " + std::to_string(page++));
      out.push_back("PGS   ");
      out.push_back("LIN   ");
      on_page = 0;
    }
    out.push_back(row);
    ++on_page;
  }
  out.push_back("DTE  " + std::to_string(page));
  return out;
}

void write_text_lines(const std::string& path, const std::vector<std::string>& lines) {
  const int ch = free_file_number();
  // The file is opened for replacement by rename; on any write error the channel is abandoned and
  // the error is passed on.
  open_file(path, ch, FileMode::Output, WriteSafety::ReplaceByRename);
  try {
    for (const std::string& line : lines) print_line(ch, line);
  } catch (...) {
    abandon_file(ch);
    throw;
  }
  close_file(ch);
}

void write_scratch_lines(const std::string& path, const std::vector<std::string>& lines) {
  const int ch = free_file_number();
  open_file(path, ch, FileMode::Output);
  // Closing is inside the try, so a failed close also deletes the partial file. A failed delete is
  // ignored, and the original error is rethrown.
  try {
    for (const std::string& line : lines) print_line(ch, line);
    close_file(ch);
  } catch (...) {
    if (file_is_open(ch)) abandon_file(ch);
    try {
      delete_file(path);
    } catch (const KovError&) {
    }
    throw;
  }
}

void write_data_sheet(const std::string& folder, const std::string& name, const CalcReport& r) {
  write_scratch_lines(folder + name + ".FP2", data_sheet_lines(r));
}

void print_data_sheet(const std::string& folder, const std::string& name, const CalcReport& r) {
  write_data_sheet(folder, name, r);
  const std::string title = r.ReportHeaderLines.empty() ? "" : r.ReportHeaderLines.front();
  // The first header line, or "" for an empty header, becomes the print title, matching the line
  // header_part leaves out of the sheet.
  PRINTER_OUT3(folder, name + ".FP2", "", title, "", kSheetRuleWidth, kSheetPageRows, kSheetPoints);
  F_NEWFILE(folder, name + ".FP2");
}

void write_report_file(const std::string& folder, const std::string& name, const CalcReport& r) {
  write_text_lines(folder + name + ".FPR", report_file_lines(r));
}

// The legend goes to kLegendFile with no folder prefix, which is why print_legend passes an empty
// folder to the print and file steps.
void FS_REGEND(const std::vector<std::string>& comments) { write_scratch_lines(kLegendFile, legend_lines(comments)); }

void print_legend(const std::vector<std::string>& comments, const std::string& title) {
  FS_REGEND(comments);
  PRINTER_OUT3("", kLegendFile, "", title, "", kLegendRuleWidth, kLegendPageRows, kLegendPoints);
  F_NEWFILE("", kLegendFile);
}

}  // namespace kov
