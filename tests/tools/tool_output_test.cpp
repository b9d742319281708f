// What the tools write on standard output is checked: a full disk is told on standard error
// with exit 1, and a reader that goes away ends a tool quietly as a broken pipe, whatever
// the parent did with SIGPIPE.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "tools/tool_run.h"

namespace {

using tooltest::Outcome;

struct ToolCall { const char* tool; std::string arguments; };

// A file whose agenda, conflicts and calendar all run to megabytes: far more than a pipe holds.
std::string LargeFile() {
  const std::string path = tooltest::TempPath("large.EVT");
  std::string text = "1 1900  1  1 2099 12 31  0  1  0  1 Every day                       2  5  0\r\n"
                     "1 1900  1  1 2099 12 31  9  0 10  0 Every day at nine               2  5  0\r\n";
  for (int i = 0; i < 100; ++i) text += "1 1800  1  1 2099 12 31  0  1  0  1 Easter, date by date            25  6  0\r\n";
  tooltest::Spit(path, text + "2 1900  1  1 2099 12 31  0  1  0  1 New Year's Day                 13  8  0\r\n");
  return path;
}

std::vector<ToolCall> Calls(const std::string& file) {
  std::vector<ToolCall> calls = {
      {"agenda", "'" + file + "' 1994-09"},
      {"agenda", "'" + file + "' 1994-09 --format tsv"},
      {"agenda", "'" + file + "' --days 3 --from 1994-09-05 --format json"},
      {"agenda", "--help"},
      {"conflicts", "'" + file + "' 1 1994-09-01 1994-09-30"},
      {"conflicts", "--help"},
  };
#ifdef VESPRA_HAVE_LIBICAL
  calls.push_back({"ics", "export '" + file + "'"});
  calls.push_back({"ics", "--help"});
#endif
  return calls;
}

// How a tool's run ended when its reader left after the first line.
struct Ending {
  int signal = 0;    // the signal that ended it, 0 when it exited
  int exitCode = -1;
  std::string err;
};

enum class Sigpipe { kDefault, kIgnored, kBlocked };  // as the parent left it to the tool

Ending ReadOneLineAndLeave(const ToolCall& call, Sigpipe sigpipe) {
  const std::string errPath = tooltest::TempPath("pipe.err");
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    if (sigpipe == Sigpipe::kIgnored) std::signal(SIGPIPE, SIG_IGN);
    if (sigpipe == Sigpipe::kDefault) std::signal(SIGPIPE, SIG_DFL);
    if (sigpipe == Sigpipe::kBlocked) {
      sigset_t pipeSignal;
      sigemptyset(&pipeSignal);
      sigaddset(&pipeSignal, SIGPIPE);
      sigprocmask(SIG_BLOCK, &pipeSignal, nullptr);
    }
    const std::string command = "cd '" VESPRA_SOURCE_DIR "' && exec '" + tooltest::ToolPath(call.tool) + "' " + call.arguments;
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') {
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  Ending ending;
  if (WIFSIGNALED(status)) ending.signal = WTERMSIG(status);
  if (WIFEXITED(status)) ending.exitCode = WEXITSTATUS(status);
  ending.err = tooltest::Slurp(errPath);
  return ending;
}

}  // namespace

TEST(ToolOutput, AFullDiskIsToldWithExitOne) {
  for (const ToolCall& call : Calls(LargeFile())) {
    SCOPED_TRACE(std::string(call.tool) + " " + call.arguments);
    const Outcome run = tooltest::RunTool(call.tool, call.arguments, "/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.ends_with("vespra-" + std::string(call.tool) + ": standard output: No space left on device\n"))
        << run.err;
  }
}

#ifdef VESPRA_HAVE_LIBICAL
TEST(ToolOutput, AnImportWhoseReportCannotBeWrittenSaysSo) {
  const std::string target = tooltest::TempPath("target.EVT"), ics = tooltest::TempPath("one.ics");
  tooltest::Spit(target, "1 1994  9  6 1994  9  6  0  1  0  1 Base                            1  5  0\r\n"
                         "2 1900  1  1 2099 12 31  0  1  0  1 New Year's Day                 13  8  0\r\n");
  tooltest::Spit(ics, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:a@test\r\n"
                      "DTSTART;VALUE=DATE:20210104\r\nSUMMARY:One\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  const Outcome run = tooltest::RunTool("ics", "import '" + ics + "' '" + target + "'", "/dev/full");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "vespra-ics: standard output: No space left on device\n");
}
#endif

TEST(ToolOutput, AReaderThatLeavesEndsTheToolAsABrokenPipe) {
  const std::string file = LargeFile();
  std::vector<ToolCall> calls = {{"agenda", "'" + file + "' 1900-01 2099-12"},
                                 {"agenda", "'" + file + "' 1900-01 2099-12 --format json"},
                                 {"conflicts", "'" + file + "' 1"}};
#ifdef VESPRA_HAVE_LIBICAL
  calls.push_back({"ics", "export '" + file + "'"});
#endif
  for (const ToolCall& call : calls) {
    for (Sigpipe sigpipe : {Sigpipe::kDefault, Sigpipe::kIgnored, Sigpipe::kBlocked}) {
      SCOPED_TRACE(std::string(call.tool) + " " + call.arguments + " SIGPIPE " + std::to_string(static_cast<int>(sigpipe)));
      const Ending ending = ReadOneLineAndLeave(call, sigpipe);
      EXPECT_EQ(ending.signal, SIGPIPE) << "exit code " << ending.exitCode;
      EXPECT_EQ(ending.err, "");
    }
  }
}
