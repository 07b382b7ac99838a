// Times one whole slip case of the engine: boundary list, slicing with the slice
// properties, and the factor of safety, on the model in fixtures/engine_case.txt.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/case_calc.h"
#include "platform/program_state.h"

namespace {

using namespace kov;

// Reads the bench model: "interval", "hwl .. lwl .. mu ..", "stratum s γt γ' c φ" and
// "water" each followed by their points, and "segment shape set x1 y1 x2 y2 x3 y3".
struct Fixture {
  CalcModel model;
  CalcCase slip;

  Fixture() {
    std::ifstream in(std::string(KOV_BENCH_DIR) + "/fixtures/engine_case.txt");
    if (!in) throw std::runtime_error("bench fixture missing");
    model.set_strata(3);
    std::vector<Pt>* points = nullptr;
    std::vector<Pt> lines[4], water;
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream s(line);
      std::string word;
      s >> word;
      if (word == "interval") {
        s >> model.slice_interval;
      } else if (word == "hwl") {
        s >> model.hwl >> word >> model.lwl >> word >> model.mu;
      } else if (word == "stratum") {
        int n;
        s >> n >> model.gamma_t[n] >> model.gamma_below[n] >> model.c[1][n] >> model.phi[1][n];
        points = &lines[n];
      } else if (word == "water") {
        points = &water;
      } else if (word == "segment") {
        SlipSegment g;
        s >> g.shape >> g.strength_set >> g.p1.x >> g.p1.y >> g.p2.x >> g.p2.y >> g.p3.x >> g.p3.y;
        slip.segments.push_back(g);
      } else if (points) {
        Pt p;
        std::istringstream(line) >> p.x >> p.y;
        points->push_back(p);
      }
    }
    for (int s = 1; s <= 3; ++s) model.lines[s] = LineTable(lines[s]);
    model.water = LineTable(water);
  }
};

void run_case(benchmark::State& state, const char* method) {
  GravityFactor = 9.8f;
  Fixture f;
  f.model.method = method;
  int slices = 0;
  for (auto _ : state) {
    CaseOutcome o = calc_case(f.model, f.slip);
    slices = o.slices.n;
    benchmark::DoNotOptimize(o.result_fs);
    if (o.status != CaseStatus::Ok) state.SkipWithError("case failed");
  }
  state.SetItemsProcessed(state.iterations() * slices);
  state.counters["slices"] = slices;
}

void BM_SimplifiedCase(benchmark::State& s) { run_case(s, "F"); }
void BM_FillDamCase(benchmark::State& s) { run_case(s, "D"); }
void BM_JanbuCase(benchmark::State& s) { run_case(s, "Y"); }
void BM_MorgensternPriceCase(benchmark::State& s) { run_case(s, "M"); }

BENCHMARK(BM_SimplifiedCase);
BENCHMARK(BM_FillDamCase);
BENCHMARK(BM_JanbuCase);
BENCHMARK(BM_MorgensternPriceCase)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
