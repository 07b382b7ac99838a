// The readers of the result sheets: FSBAK.$$1, FSBAK.$$2 and the report lines of a run, given
// as three parts separated by NUL bytes. The report is in the blocks of the engine's golden
// report texts ("[ReportHeaderLines n]", "[CaseReportLines c n]", "[CaseResistanceLines c n]",
// "[CaseMPLines c n]", "[CaseResults c]" and its line). The first byte chooses the method
// (bits 0-1: F, D, Y, M), whether a back-calculation target is set (bit 2) and what is done
// (bits 3-4): every case's sheet data cut out of the lines, or one of the three result sheets
// drawn on the printer.
#include "harness.h"

#include <algorithm>
#include <cstdlib>

#include "engine/calc_run.h"
#include "engine/units.h"
#include "platform/program_state.h"
#include "workflow/graph_resistance.h"
#include "workflow/graph_result_sheet.h"
#include "workflow/graph_section_ctan.h"
#include "workflow/report_parse.h"

using namespace kov;

namespace {

CalcReport parse_report(const std::string& text) {
  std::vector<std::string> lines = fuzz::lines(text);
  for (std::string& l : lines)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  CalcReport r;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& head = lines[i];
    if (head.size() < 3 || head[0] != '[' || head.back() != ']') continue;
    std::vector<std::string> words;
    for (std::size_t p = 1; p < head.size() - 1;) {
      std::size_t q = std::min(head.find(' ', p), head.size() - 1);
      if (q > p) words.push_back(head.substr(p, q - p));
      p = q + 1;
    }
    if (words.empty()) continue;
    std::vector<long> n;
    for (std::size_t k = 1; k < words.size(); ++k) n.push_back(std::strtol(words[k].c_str(), nullptr, 10));
    const std::size_t rest = lines.size() - i - 1;
    auto block = [&](long count) {
      std::size_t c = static_cast<std::size_t>(std::clamp<long>(count, 0, static_cast<long>(rest)));
      return ReportLines(lines.begin() + static_cast<long>(i) + 1, lines.begin() + static_cast<long>(i + 1 + c));
    };
    if (words[0] == "ReportHeaderLines" && n.size() == 1) {
      r.ReportHeaderLines = block(n[0]);
      continue;
    }
    if (n.empty() || n[0] < 1 || n[0] > kMaxCases) continue;
    const int c = static_cast<int>(n[0]);
    r.cases = std::max(r.cases, c);
    if (words[0] == "CaseResults" && rest > 0) {
      float v[4] = {};
      const char* s = lines[i + 1].c_str();
      for (float& f : v) {
        char* end = nullptr;
        f = std::strtof(s, &end);
        s = *end == ',' ? end + 1 : end;
      }
      r.CaseResults[c] = {v[0], v[1], v[2], v[3]};
    }
    if (n.size() < 2) continue;
    if (words[0] == "CaseReportLines") r.CaseReportLines[c] = block(n[1]);
    if (words[0] == "CaseResistanceLines") r.CaseResistanceLines[c] = block(n[1]);
    if (words[0] == "CaseMPLines") r.CaseMPLines[c] = block(n[1]);
  }
  return r;
}

}  // namespace

void fuzz_one(std::string_view data) {
  if (data.empty()) return;
  const int mode = static_cast<unsigned char>(data[0]);
  data.remove_prefix(1);
  auto p = fuzz::parts(data, 3);
  fuzz::put("FSBAK.$$1", p[0]);
  fuzz::put("FSBAK.$$2", p[1]);
  CalcReport r = parse_report(p[2]);
  r.method = std::string(1, "FDYM"[mode & 3]);
  SiFlag = "Y";
  SiFactorSel = "1";
  SI_CHANGE2();
  BackCalcTargetFs = mode & 4 ? 1.2f : 0;
  switch ((mode >> 3) & 3) {
    case 0: {
      GraphHeader h = GR_DATA1(fuzz::folder());
      GR_DATA_XY(fuzz::folder(), 1, h.strata);
      for (int c = 1; c <= r.cases; ++c) GR_DATA_ALL(c, h.strata, h.formula, r);
      break;
    }
    case 1: FS_MAIN_GRAPH(fuzz::folder(), "PRINTER", r); break;
    case 2: FS_MAIN_GRAPH2(fuzz::folder(), "PRINTER", r); break;
    default: FS_MAIN_GRAPH3(fuzz::folder(), "PRINTER", r); break;
  }
  BackCalcTargetFs = 0;
}
