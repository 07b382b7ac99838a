// Times batch processing of 100 copies of the example model (data/program/DATA/SAMPLE.SF)
// to report files on the headless window: reading, units, work files, calculation and the
// .FPR file of every model.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/units.h"
#include "platform/headless/headless.h"
#include "platform/program_state.h"
#include "workflow/batch.h"
#include "workflow/model_driver.h"
#include "scratch_folder.h"

namespace {

using namespace kov;
namespace fs = std::filesystem;

constexpr int kModels = 100;

// A fresh folder with the copies, current while the object lives.
class Folder : public ScratchFolder {
 public:
  Folder() : ScratchFolder("kov_bench_batch_reports") {
    const fs::path sample = fs::path(KOV_BENCH_DIR) / ".." / "data" / "program" / "DATA" / "SAMPLE.SF";
    for (int i = 1; i <= kModels; ++i) {
      const std::string name = "S" + std::to_string(i);
      fs::copy_file(sample, path() / (name + ".SF"));
      names.push_back(name);
    }
    enter();
  }
  std::vector<std::string> names;
};

void BatchReports(benchmark::State& state) {
  Folder folder;
  SiFlag = "N";
  SiFactorSel = "1";
  SI_CHANGE2();
  HeadlessWindow hw;
  ModelVisit v;
  v.folder = "";
  for (auto _ : state) {
    const std::vector<BatchSkip> skipped = run_batch(v, batch_kind::ReportFile, folder.names);
    if (!skipped.empty()) state.SkipWithError(("skipped " + skipped.front().name + ": " + skipped.front().reason).c_str());
  }
  state.counters["models"] = kModels;
}
BENCHMARK(BatchReports)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
