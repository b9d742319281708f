// Time from the start of the program to its first MAIN screen, the deliberate pauses left
// out (the headless backend's clock is virtual, so pauses cost nothing).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/headless/headless_backend.h"
#include "platform/program_state.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

namespace {

platform::ScriptStep Key(uint8_t ch) {
  platform::ScriptStep step;
  step.key = platform::KeyStroke{ch, 0};
  return step;
}

void BM_StartToMainScreen(benchmark::State& state) {
  char pattern[] = "/tmp/vespra-bench-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string data = root + "/c/VESPRA";
  fs::create_directories(data);
  fs::create_directories(root + "/d");
  const fs::path previous = fs::current_path();
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& entry : fs::directory_iterator(std::string(VESPRA_SOURCE_DIR) + "/data"))
      fs::copy_file(entry.path(), data + "/" + entry.path().filename().string(),
                    fs::copy_options::overwrite_existing);
    fs::current_path(data);
    ResetProgramState();
    auto backend = std::make_unique<platform::HeadlessBackend>(root + "/c", root + "/d");
    platform::InstallBackend(backend.get());
    state.ResumeTiming();
    backend->Run([] { RunVespra({}); });    // to the first welcome page
    backend->Feed({Key(13), Key(13)});      // both welcome pages: the MAIN screen
    state.PauseTiming();
    backend->Feed({Key(27), Key('Y')});
    backend.reset();
    platform::InstallBackend(nullptr);
    state.ResumeTiming();
  }
  fs::current_path(previous);
  fs::remove_all(root);
}
BENCHMARK(BM_StartToMainScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
