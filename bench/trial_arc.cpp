// Times the whole trial arc search on a 100 m wide, 60 m high slope of two strata with a
// groundwater line (fixtures/trial_arc): 21 x 21 centres over the upper slope, every radius
// from the never line (or the ends of the ground) down to the ground in 1 m steps, slices
// 1 m wide. Once on the headless window and once through the Qt window on the offscreen
// platform, with every repaint the batched window makes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "engine/units.h"
#include "platform/headless/headless.h"
#include "platform/program_state.h"
#include "platform/qt/qt_window.h"
#include "trial/arc_search.h"
#include "scratch_folder.h"

namespace {

using namespace kov;
namespace fs = std::filesystem;

class Folder : public ScratchFolder {
 public:
  Folder() : ScratchFolder("kov_bench_trial_arc") {
    for (const auto& e : fs::directory_iterator(fs::path(KOV_BENCH_DIR) / "fixtures" / "trial_arc"))
      fs::copy_file(e.path(), path() / e.path().filename(), fs::copy_options::overwrite_existing);
    enter();
    SiFlag = "Y";
    SiFactorSel = "1";
    SI_CHANGE2();
  }
};

void report(benchmark::State& state, const TrialArcOutcome& o) {
  if (!o.ok) state.SkipWithError(o.error.c_str());
  state.counters["arcs"] = static_cast<double>(o.arcs);
  state.counters["slices"] = static_cast<double>(o.slices);
  state.counters["centres"] = o.centres;
}

void BM_TrialArcHeadless(benchmark::State& state) {
  Folder folder;
  HeadlessWindow hw;
  TrialArcOutcome o;
  for (auto _ : state) {
    hw.backend().add_script({"N"});  // the hard-copy question
    ReportLines header, result;
    CandidateCircles circles;
    o = FS_MAIN_ECALC("", header, result, circles);
    benchmark::DoNotOptimize(circles.fspr[kOptimumSlot]);
  }
  report(state, o);
}

QApplication& qt_app() {
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "bench_trial_arc";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *app;
}

void BM_TrialArcQtWindow(benchmark::State& state) {
  qt_app();
  Folder folder;
  QtWindow qw;
  qw.show();
  set_window(&qw.window());
  TrialArcOutcome o;
  for (auto _ : state) {
    qw.window().queue_key("N");  // the hard-copy question
    ReportLines header, result;
    CandidateCircles circles;
    o = FS_MAIN_ECALC("", header, result, circles);
    benchmark::DoNotOptimize(circles.fspr[kOptimumSlot]);
  }
  set_window(nullptr);
  report(state, o);
}

BENCHMARK(BM_TrialArcHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrialArcQtWindow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
