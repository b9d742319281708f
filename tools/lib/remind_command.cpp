#include "lib/remind_command.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

bool ReminderCommand::Start(const std::string& title, const std::string& text, std::string& error) {
  std::vector<std::string> words = command_;
  words.push_back(title);
  words.push_back(text);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // the command starts with the signals as a shell would give them: none blocked, none ignored
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int signal : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  const int result = posix_spawnp(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (result != 0) {
    error = std::string(tool_) + ": " + command_[0] + ": cannot be started: " + std::strerror(result) + "\n";
    return false;
  }
  running_.insert(pid);
  return true;
}

std::string ReminderCommand::Collect(bool wait) {
  std::string failures;
  const std::string named = std::string(tool_) + ": " + command_[0] + ": ";
  while (!running_.empty()) {
    int status = 0;
    const pid_t pid = waitpid(-1, &status, wait ? 0 : WNOHANG);
    if (pid < 0 && errno == EINTR) continue;
    if (pid <= 0) break;
    if (running_.erase(pid) == 0) continue;
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
      failures += named + "ended with " + std::to_string(WEXITSTATUS(status)) + "\n";
    else if (WIFSIGNALED(status))
      failures += named + "ended by signal " + std::to_string(WTERMSIG(status)) + "\n";
  }
  return failures;
}
