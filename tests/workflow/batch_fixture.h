// Fixtures of the batch, output-file and graph tests: report arrays read from the engine's
// golden report texts, the two golden models and the program's units.
#pragma once

#include <string>
#include <vector>

#include <filesystem>
#include <functional>

#include "engine/report_lines.h"
#include "platform/recording_printer.h"
#include "engine/units.h"
#include "platform/program_state.h"
#include "support/test_support.h"

namespace kov::test {

inline std::vector<std::string> split_crlf(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    out.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

// A report as the engine's golden texts hold it ("[Name count]" blocks), e.g. "F".
inline CalcReport golden_report(const std::string& method) {
  const std::vector<std::string> lines = split_crlf(golden("engine/run/report_" + method + ".txt"));
  CalcReport r;
  r.method = method;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& head = lines[i];
    if (head.empty() || head[0] != '[') continue;
    const std::size_t blank = head.rfind(' ');
    const std::string title = head.substr(1, blank - 1);
    if (title.rfind("CaseResults", 0) == 0) continue;
    const int count = std::stoi(head.substr(blank + 1));
    ReportLines block(lines.begin() + static_cast<long>(i) + 1, lines.begin() + static_cast<long>(i) + 1 + count);
    if (title == "ReportHeaderLines") {
      r.ReportHeaderLines = block;
      continue;
    }
    const int c = title.back() - '0';
    r.cases = std::max(r.cases, c);
    if (title.rfind("CaseReportLines", 0) == 0) r.CaseReportLines[c] = block;
    if (title.rfind("CaseResistanceLines", 0) == 0) r.CaseResistanceLines[c] = block;
    if (title.rfind("CaseMPLines", 0) == 0) r.CaseMPLines[c] = block;
  }
  return r;
}

// The program's units for a test: tonne-force unless asked otherwise; reset afterwards.
class ProgramUnits {
 public:
  explicit ProgramUnits(const std::string& flag = "N", const std::string& selector = "1") {
    SiFlag = flag;
    SiFactorSel = selector;
    SI_CHANGE2();
  }
  ~ProgramUnits() { reset_program_state(); }
};

// A recording printer that keeps copies of the files of the current folder that `keep`
// picks, as they stand when each document starts (the page files and display lists it prints).
class SnapshotPrinter : public RecordingPrinter {
 public:
  explicit SnapshotPrinter(std::function<bool(const std::string&)> keep) : keep_(std::move(keep)) {}
  std::vector<std::pair<std::string, std::string>> documents;  // file name, bytes
  int document_count = 0;

 protected:
  void device_begin_document(const std::string& name, const PageSetup& setup) override {
    RecordingPrinter::device_begin_document(name, setup);
    ++document_count;
    for (const auto& e : std::filesystem::directory_iterator(".")) {
      const std::string file = e.path().filename().string();
      if (keep_(file)) documents.push_back({file, read_bytes(e.path())});
    }
  }

 private:
  std::function<bool(const std::string&)> keep_;
};

// Copies the golden models into the current folder.
inline void copy_golden_models(const std::vector<std::string>& names = {"RUN2", "RUND"}) {
  for (const std::string& n : names) write_bytes(n + ".SF", golden("workflow/batch/" + n + ".SF"));
}

}  // namespace kov::test
