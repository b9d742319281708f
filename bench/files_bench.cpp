// The directory search over a large drive C: 20,000 folders and 100,000 files, with the
// one matching file in the last folder the walk meets, so that the whole tree is walked.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/directory_search.h"
#include "harness/headless_run.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTop = 20, kMiddle = 20, kLeaves = 50, kFilesPerLeaf = 5;  // 20,420 folders

std::string Name(const char* prefix, int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%02d", prefix, n);
  return text;
}

void MakeTree(const std::string& driveC) {
  for (int t = 0; t < kTop; ++t)
    for (int m = 0; m < kMiddle; ++m)
      for (int l = 0; l < kLeaves; ++l) {
        const std::string folder =
            driveC + "/" + Name("T", t) + "/" + Name("M", m) + "/" + Name("L", l);
        fs::create_directories(folder);
        for (int f = 0; f < kFilesPerLeaf; ++f)
          std::ofstream(folder + "/" + Name("FILE", f) + ".NAM") << "x\r\n";
      }
  std::ofstream(driveC + "/" + Name("T", kTop - 1) + "/" + Name("M", kMiddle - 1) + "/" +
                Name("L", kLeaves - 1) + "/LAST.EVT")
      << "x\r\n";
}

void SearchDirectoriesOverALargeDrive(benchmark::State& state) {
  harness::Headless run;
  MakeTree(run.DriveC());
  for (auto _ : state) {
    const DirectoryList list = SearchDirectories("C:", "*", ".EVT");
    if (list.directories.size() != 1) state.SkipWithError("the file was not found");
    benchmark::DoNotOptimize(list);
  }
  state.counters["folders"] = kTop * kMiddle * kLeaves + kTop * kMiddle + kTop;
  state.counters["files"] = kTop * kMiddle * kLeaves * kFilesPerLeaf;
}
BENCHMARK(SearchDirectoriesOverALargeDrive)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
