// Number text and pictures, as a report of many lines formats them.
#include <benchmark/benchmark.h>

#include "screen/number_text.h"

namespace {

void NumberTextSingle(benchmark::State& state) {
  float v = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kov::number_text(v));
    v += 1.37f;
  }
}
BENCHMARK(NumberTextSingle);

void PictureFixed(benchmark::State& state) {
  float v = -5000.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kov::format_picture(" #####.###", v));
    v += 0.731f;
  }
}
BENCHMARK(PictureFixed);

void TextValue(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kov::text_value(" -1234.567E-2"));
}
BENCHMARK(TextValue);

}  // namespace

BENCHMARK_MAIN();
