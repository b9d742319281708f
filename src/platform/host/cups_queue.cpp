#include "platform/host/cups_queue.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

std::string SpoolPath(int port) {
  std::error_code ignored;
  return (std::filesystem::temp_directory_path(ignored) /
          ("vespra-lpt" + std::to_string(port) + "-" + std::to_string(getpid()) + ".prn"))
      .string();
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
