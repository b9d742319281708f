// Time from the start of the program to its first MAIN screen, the deliberate pauses left
// out (the headless backend's clock is virtual, so pauses cost nothing).
#include <benchmark/benchmark.h>

#include "headless_program.h"

namespace {

void BM_StartToMainScreen(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto program = std::make_unique<bench::HeadlessProgram>();
    state.ResumeTiming();
    program->Start();                                   // to the first welcome page
    program->Keys({bench::Key(13), bench::Key(13)});   // both welcome pages: the MAIN screen
    state.PauseTiming();
    program.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToMainScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
