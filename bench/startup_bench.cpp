// Time from the start of the program to its first MAIN screen, the deliberate pauses left
// out (the headless backend's clock is virtual, so pauses cost nothing).
#include <benchmark/benchmark.h>

#include <memory>

#include "harness/headless_run.h"

namespace {

void BM_StartToMainScreen(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<harness::Headless>();
    run->Install();
    state.ResumeTiming();
    run->StartProgram();                               // to the first welcome page
    run->Keys({harness::Enter, harness::Enter});      // both welcome pages: the MAIN screen
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToMainScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
