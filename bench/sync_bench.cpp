// vespra-sync as a whole process on a 500-event file (445 user events, the 55 standard ones)
// against a local Radicale: the first full sync, which creates every event, and a sync that
// finds nothing changed, which asks sync-collection for the changes since its last token.
// The requests are counted in Radicale's own log, one line a request.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lib/caldav_client.h"
#include "lib/caldav_password.h"

extern char** environ;

namespace {

constexpr int kPort = 15232;
const std::string kFolder = "/tmp/vespra_sync_bench";

// Radicale on 127.0.0.1 that takes any password (no accounts to set up), logging each request.
struct Radicale {
  pid_t pid = -1;
  Radicale() {
    std::filesystem::remove_all(kFolder);
    std::filesystem::create_directories(kFolder);
    std::ofstream(kFolder + "/config") << "[server]\nhosts = 127.0.0.1:" << kPort << "\n[auth]\ntype = none\n"
                                       << "[storage]\nfilesystem_folder = " << kFolder << "/store\n[logging]\nlevel = info\n";
    const int log = open((kFolder + "/log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int error = 0;
    pid = SpawnWords({"radicale", "-C", kFolder + "/config"}, log, log, error);
    close(log);
    for (int waited = 0; pid > 0 && waited < 500; ++waited, usleep(10000))
      if (CaldavClient::Open(Url("probe"), {}, "x").client->List().result.status != 0) break;
  }
  ~Radicale() {
    if (pid > 0) kill(pid, SIGTERM), waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(kFolder);
  }
  static std::string Url(const std::string& calendar) {
    return "http://bench@127.0.0.1:" + std::to_string(kPort) + "/bench/" + calendar + "/";
  }
  // The requests the server has logged so far.
  static int Requests() {
    std::ifstream in(kFolder + "/log");
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line.find(" request for ") != std::string::npos;
    return count;
  }
};

Radicale& Server() {
  static Radicale server;
  return server;
}

// 445 once events on days of their own and the standard events of the shipped file.
void WriteFullFile(const std::string& path) {
  std::ifstream in(VESPRA_SOURCE_DIR "/data/VESPRA.EVT", std::ios::binary);
  std::stringstream shipped;
  shipped << in.rdbuf();
  const std::string standard = shipped.str().substr(shipped.str().find("\r\n") + 2);
  std::ofstream out(path, std::ios::binary);
  for (int n = 0; n < 445; ++n) {
    char line[96];
    std::snprintf(line, sizeof line, "1 %4d %2d %2d %4d %2d %2d  9  0 10  0 %-30s  1  5  0\r\n", 2026 + n / 336,
                  1 + n / 28 % 12, 1 + n % 28, 2026 + n / 336, 1 + n / 28 % 12, 1 + n % 28,
                  ("Bench event " + std::to_string(n)).c_str());
    out << line;
  }
  out << standard;
}

bool RunSync(const std::string& file, const std::string& url) {
  const std::string tool = VESPRA_BINARY_DIR "/tools/vespra-sync";
  char* argv[] = {const_cast<char*>(tool.c_str()), const_cast<char*>(file.c_str()), const_cast<char*>(url.c_str()),
                  const_cast<char*>("--password-command"), const_cast<char*>("echo x"), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, (kFolder + "/sync.err").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  pid_t pid = -1;
  const bool started = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A new calendar and a new copy of the file, never synced.
std::string FreshCalendar(int number, std::string& file) {
  const std::string url = Radicale::Url("cal" + std::to_string(number));
  if (!CaldavClient::Open(url, {}, "x").client->MakeCalendar().Ok()) return "";
  file = kFolder + "/PLAN" + std::to_string(number) + ".EVT";
  std::filesystem::remove(file + ".sync");
  WriteFullFile(file);
  return url;
}

int calendars = 0;  // a new calendar for each run: the library runs a benchmark more than once

void BM_FirstFullSync(benchmark::State& state) {
  if (Server().pid <= 0) return state.SkipWithError("radicale is not installed");
  int requests = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string file;
    const std::string url = FreshCalendar(++calendars, file);
    const int before = Radicale::Requests();
    state.ResumeTiming();
    if (url.empty() || !RunSync(file, url)) return state.SkipWithError("the sync failed");
    state.PauseTiming();
    requests = Radicale::Requests() - before;
    state.ResumeTiming();
  }
  state.counters["requests"] = requests;
}
BENCHMARK(BM_FirstFullSync)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_NothingChangedSync(benchmark::State& state) {
  if (Server().pid <= 0) return state.SkipWithError("radicale is not installed");
  std::string file;
  const std::string url = FreshCalendar(++calendars, file);
  if (url.empty() || !RunSync(file, url)) {
    std::ifstream err(kFolder + "/sync.err");
    std::string why((std::istreambuf_iterator<char>(err)), {});
    return state.SkipWithError(("the first sync failed: " + why).c_str());
  }
  int requests = 0;
  for (auto _ : state) {
    const int before = Radicale::Requests();
    if (!RunSync(file, url)) return state.SkipWithError("the sync failed");
    state.PauseTiming();
    requests = Radicale::Requests() - before;
    state.ResumeTiming();
  }
  state.counters["requests"] = requests;
}
BENCHMARK(BM_NothingChangedSync)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
