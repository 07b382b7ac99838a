// Times one row appended to Durm_XLS.CSV beside an old file of 0, 20 and 100 MB: the cost
// of a row should not grow with what earlier batches wrote.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/spreadsheet_export.h"
#include "scratch_folder.h"

namespace {

using namespace kov;
namespace fs = std::filesystem;

// A fresh folder holding a spreadsheet file of about `megabytes` MB of rows, current while
// the object lives.
class Folder : public ScratchFolder {
 public:
  explicit Folder(long megabytes) : ScratchFolder("kov_bench_csv_append") {
    CsvRow r;
    r.name = "OLD";
    r.comment = "earlier batch";
    const std::string row = csv_data_row(r) + "\r\n";
    std::string block;
    while (block.size() < (1u << 20)) block += row;
    std::ofstream out(path() / "Durm_XLS.CSV", std::ios::binary);
    out << csv_header_row() << "\r\n";
    for (long written = 0; written < megabytes * 1000000; written += static_cast<long>(block.size())) out << block;
    enter();
  }
};

void CsvRowAppend(benchmark::State& state) {
  Folder folder(state.range(0));
  CsvRow r;
  r.name = "A1";
  r.comment = "CASE";
  r.fs = 1.234f;
  CsvOption = "OK";
  for (auto _ : state) {
    const std::string error = EXCEL_FILE("", r);
    if (!error.empty()) state.SkipWithError("the row was not written");
  }
  CsvOption.clear();
  state.SetLabel("beside " + std::to_string(state.range(0)) + " MB");
}
BENCHMARK(CsvRowAppend)->Arg(0)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
