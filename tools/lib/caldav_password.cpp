#include "lib/caldav_password.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMostOutput = 64 * 1024;  // a password line is short: the rest is read and dropped

std::vector<std::string> Words(const std::string& command) {
  std::vector<std::string> words;
  std::istringstream in(command);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Reads the command's output until it closes it or the deadline passes; false on the deadline.
bool ReadOutput(int fd, Clock::time_point deadline, std::string& output) {
  char buffer[4096];
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, MillisecondsLeft(deadline));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return false;
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    if (output.size() < kMostOutput) output.append(buffer, static_cast<size_t>(got));
  }
}

// The command's exit status, waiting until the deadline; -1 when it had to be killed.
int Reap(pid_t pid, Clock::time_point deadline) {
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (MillisecondsLeft(deadline) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    usleep(2000);
  }
  return status;
}

std::string FirstLine(const std::string& output) {
  std::string line = output.substr(0, output.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

pid_t SpawnWords(const std::vector<std::string>& words, int outputFd, int errorFd, int& spawnError) {
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  if (errorFd >= 0) posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
  pid_t pid = -1;
  spawnError = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawnError == 0 ? pid : -1;
}

PasswordOutcome RunPasswordCommand(const std::string& command, int timeoutMs) {
  const std::vector<std::string> words = Words(command);
  const std::string named = "the password command \"" + command + "\"";
  if (words.empty()) return {"", "the password command is empty"};
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return {"", named + " could not be started: " + std::strerror(errno)};
  int spawnError = 0;
  const pid_t pid = SpawnWords(words, pipeFds[1], -1, spawnError);
  close(pipeFds[1]);
  if (pid < 0) {
    close(pipeFds[0]);
    return {"", named + " could not be started: " + std::strerror(spawnError)};
  }
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string output;
  const bool closed = ReadOutput(pipeFds[0], deadline, output);
  close(pipeFds[0]);
  const int status = Reap(pid, closed ? deadline : Clock::now());
  if (status == -1) return {"", named + " gave no password within " + (std::ostringstream() << timeoutMs / 1000.0).str() + " s"};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {"", named + " failed (" +
                    (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                       : "signal " + std::to_string(WTERMSIG(status))) + ")"};
  std::string password = FirstLine(output);
  if (password.empty()) return {"", named + " printed no password"};
  return {password, ""};
}
