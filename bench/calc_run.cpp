// Times the whole plain calculation run on the headless window: ten slip cases of a
// two-stratum model cut at 0.5 m (fixtures/calc_run), with the progress view, the report
// lines and the result lines, by the simplified and the Morgenstern-Price method.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/calc_run.h"
#include "engine/units.h"
#include "platform/headless/headless.h"
#include "platform/program_state.h"
#include "scratch_folder.h"

namespace {

using namespace kov;
namespace fs = std::filesystem;

// The fixture's work files in a fresh folder, with the method text replaced.
class Folder : public ScratchFolder {
 public:
  explicit Folder(const std::string& method) : ScratchFolder("kov_bench_calc_run_" + method) {
    const fs::path from = fs::path(KOV_BENCH_DIR) / "fixtures" / "calc_run";
    for (const char* name : {"FSBAK.$$1", "FSBAK.$$2", "FSBAK.$$3"}) {
      std::ifstream in(from / name, std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      std::string text = bytes.str();
      if (std::string(name) == "FSBAK.$$1") text.replace(text.find("\"F\","), 3, "\"" + method + "\"");
      std::ofstream(path() / name, std::ios::binary) << text;
    }
    enter();
  }
};

void run(benchmark::State& state, const char* method) {
  Folder folder(method);
  SiFlag = "Y";
  SiFactorSel = "1";
  SI_CHANGE2();
  GraphXMax = 40;
  GraphYMax = 25;
  HeadlessWindow hw;
  CalcReport report;
  for (auto _ : state) {
    if (!FS_MAIN_CALC("", 0, report)) state.SkipWithError("work files not read");
    benchmark::DoNotOptimize(report.CaseResults[10].fs);
  }
  int lines = 0;
  for (int k = 1; k <= report.cases; ++k) lines += static_cast<int>(report.CaseReportLines[k].size());
  state.counters["case_report_lines"] = lines;
}

void BM_CalcRunSimplified(benchmark::State& state) { run(state, "F"); }
void BM_CalcRunMorgensternPrice(benchmark::State& state) { run(state, "M"); }

BENCHMARK(BM_CalcRunSimplified)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcRunMorgensternPrice)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
