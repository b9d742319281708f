// A save that an ending signal cuts short, in a child on a pseudo-terminal: the signal
// arrives while the new file is held in its flush, and nothing of it is left behind.

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/dos_files.h"
#include "platform/headless/headless_backend.h"
#include "platform/terminal/terminal_backend.h"

using namespace platform;

namespace {

int reportFd = -1;

// Tells the test that the save has reached its flush, then waits there for the signal.
void HoldTheFlush() {
  if (write(reportFd, "F", 1) != 1) _exit(98);
  for (;;) pause();
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, ms) > 0;
}

}  // namespace

TEST(SaveSignal, AnEndingSignalDuringTheFlushLeavesNoNewFileAndTheOldOneWhole) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    const std::string home = testing::TempDir() + "save_signal_" + std::to_string(signal);
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    std::ofstream(home + "/DIARY.EVT", std::ios::binary) << "old\r\n";

    int report[2];
    ASSERT_EQ(pipe(report), 0);
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
      close(report[0]);
      reportFd = report[1];
      setenv("HOME", home.c_str(), 1);
      setenv("TERM", "xterm-256color", 1);
      if (chdir(home.c_str()) != 0) _exit(97);
      std::unique_ptr<Backend> backend = MakeTerminalBackend();  // its handlers meet the signal
      if (!backend) _exit(99);
      HeadlessBackend files(home, "/");  // the same drive C:, with a flush that can be held
      files.HoldFlush(HoldTheFlush);
      InstallBackend(&files);
      TextFileWriter file;
      if (file.Create("C:\\DIARY.EVT") != kDosOk || file.WriteLine("new") != kDosOk) _exit(96);
      (void)file.Close();
      _exit(0);  // never reached: the signal ends the save
    }
    close(report[1]);

    // the terminal's output is drained so that the child never waits on it
    char sink[4096];
    for (int i = 0; i < 100 && !Readable(report[0], 20); ++i)
      if (Readable(master, 0) && read(master, sink, sizeof sink) <= 0) break;
    char held = 0;
    ASSERT_EQ(read(report[0], &held, 1), 1);
    EXPECT_TRUE(std::filesystem::exists(home + "/.DIARY.EVT.new"));  // the save is under way

    kill(pid, signal);
    int status = 0;
    for (int i = 0; i < 250 && waitpid(pid, &status, WNOHANG) == 0; ++i)
      if (!Readable(master, 20) || read(master, sink, sizeof sink) <= 0) usleep(1000);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_FALSE(std::filesystem::exists(home + "/.DIARY.EVT.new"));
    EXPECT_EQ(Slurp(home + "/DIARY.EVT"), "old\r\n");
    close(report[0]);
    close(master);
    std::filesystem::remove_all(home);
  }
}
