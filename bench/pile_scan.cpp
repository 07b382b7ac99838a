// Times the pile position mode on the headless window: a one-stratum model whose slip is
// cut into 50 slices, from the model chooser through the first calculation, the per-
// boundary pass and the scan of the 49 uplift slips (each through the work files) to the
// judgement, without printing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/model_file.h"
#include "engine/units.h"
#include "pile/pile_files.h"
#include "pile/pile_mode.h"
#include "platform/headless/headless.h"
#include "platform/program_state.h"
#include "scratch_folder.h"

namespace {

using namespace kov;
namespace fs = std::filesystem;

Polyline line_of(std::vector<Pt> pts) {
  Polyline l;
  l.assign(pts);
  return l;
}

// Ground (0,10)-(20,10)-(100,50)-(150,50); the slip from (16,10) to (116,50), 2 m slices.
SlopeModel bench_model() {
  SlopeModel m;
  m.comment = "ベンチ";
  m.name = "BENCH";
  m.unit_flag = "Y";
  m.unit_selector = "1";
  m.calc_range = "1";
  m.xmax = 150, m.ymax = 60, m.xmin = 0, m.ymin = 0;
  m.cases = 1;
  m.fill_switch = m.cut_switch = 2;
  m.formula = "F";
  m.seismic_coef = "0";
  m.slice_interval = "2";
  m.residual_cond2 = "0";
  m.layers = m.strata = 1;
  Stratum& s = m.stratum[1];
  s.gamma_t = 18, s.gamma_w = 8, s.gamma_sat = 19;
  s.sets[1].c = 8, s.sets[1].phi = 18;
  s.top = line_of({{0, 10}, {20, 10}, {100, 50}, {150, 50}});
  SlipCase& c = m.slip[1];
  c.pfs = 1.2f;
  c.uplift_switch = 1;
  c.segments = {{shape::Straight, 1, {16, 10}, {}, {40, 4}},
                {shape::Straight, 1, {40, 4}, {}, {96, 16}},
                {shape::Straight, 1, {96, 16}, {}, {116, 50}}};
  return m;
}

class Folder : public ScratchFolder {
 public:
  Folder() : ScratchFolder("kov_bench_pile_scan") {
    enter();
  }
};

void BM_PileScan50Slices(benchmark::State& state) {
  Folder folder;
  SiFlag = "Y";
  SiFactorSel = "1";
  SI_CHANGE2();
  {
    HeadlessWindow hw;
    if (!write_model_file("", bench_model(), ModelFileTarget::Own).ok) state.SkipWithError("model not written");
  }
  for (auto _ : state) {
    // The model chosen, the form accepted, the list left, no output chosen.
    HeadlessWindow hw({"RET", "ESC", "ESC", "ESC"});
    FS_PCALC("");
  }
  // Once more with the list saved: 2N + 9 result lines after the five head lines.
  {
    HeadlessWindow hw({"RET", "ESC", "ESC", "DOWN", "DOWN", "RIGHT", "ESC"});
    FS_PCALC("");
  }
  std::ifstream list("BENCH.PTK", std::ios::binary);
  int lines = 0;
  for (std::string l; std::getline(list, l);) ++lines;
  state.counters["slices"] = (lines - 14) / 2.0;
}

BENCHMARK(BM_PileScan50Slices)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
