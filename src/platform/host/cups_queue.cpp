#include "platform/host/cups_queue.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string_view>

extern char** environ;

namespace platform::host {

bool CupsClientInstalled() {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (!folders.empty()) {
    const size_t colon = folders.find(':');
    const std::string folder(folders.substr(0, colon));
    if (!folder.empty() && access((folder + "/lp").c_str(), X_OK) == 0) return true;
    folders.remove_prefix(colon == std::string_view::npos ? folders.size() : colon + 1);
  }
  return false;
}

std::string CupsQueueOf(int port) {
  const char* queue = std::getenv(("VESPRA_LPT" + std::to_string(port)).c_str());
  return queue ? queue : "";
}

std::vector<std::string> CupsCommand(const std::string& queue, const std::string& file) {
  std::vector<std::string> command = {"lp", "-s"};
  if (!queue.empty()) command.insert(command.end(), {"-d", queue});
  command.insert(command.end(), {"--", file});
  return command;
}

namespace {

// A folder of this run's own (mode 0700), so that nobody else can plant a file under a
// spool file's name; made when the first printout is spooled, removed at the end.
char spoolFolder[PATH_MAX];  // a plain buffer, which the exit handler can still read

const std::string& SpoolFolder() {
  static const std::string folder = [] {
    std::error_code ignored;
    std::string pattern = (std::filesystem::temp_directory_path(ignored) / "vespra-XXXXXX").string();
    if (pattern.size() >= sizeof spoolFolder || mkdtemp(pattern.data()) == nullptr) return std::string();
    pattern.copy(spoolFolder, pattern.size());
    std::atexit([] { rmdir(spoolFolder); });  // empty by then: each spool file is handed on
    return pattern;
  }();
  return folder;
}

}  // namespace

std::string SpoolPath(int port) {
  if (SpoolFolder().empty()) return "";
  return SpoolFolder() + "/lpt" + std::to_string(port) + ".prn";
}

bool SubmitSpooledPrintout(int port) {
  const std::string spool = SpoolPath(port);
  if (access(spool.c_str(), F_OK) != 0) return true;
  std::vector<std::string> command = CupsCommand(CupsQueueOf(port), spool);
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);  // the screen stays the program's
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawnp(&pid, "lp", &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  unlink(spool.c_str());
  return status == 0;
}

}  // namespace platform::host
