// vespra-ics import ended by a signal while its save flushes the new file: the tool is held
// at that flush by the test (as a debugger would hold it, the binary unchanged), the signal
// is sent, and nothing of the new file is left beside the events file, which stays whole.

#ifdef VESPRA_HAVE_LIBICAL  // built with vespra-ics only
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/tool_run.h"

namespace {

constexpr const char* kEvents =
    "1 1994  9  6 1994  9  6  0  1  0  1 Base                            1  5  0\r\n"
    "2 1900  1  1 2099 12 31  0  1  0  1 New Year's Day                 13  8  0\r\n";

constexpr int kNoTracing = 96;  // the child's exit code where the system allows no tracing

// Starts the tool traced and lets it run up to its first fsync, where it is held. Its pid, or
// -1 with the child ended; `traced` false where the system allows no tracing.
pid_t StartHeldAtTheFlush(const std::string& folder, bool& traced) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(kNoTracing);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    if (chdir(folder.c_str()) != 0) _exit(97);
    const std::string tool = tooltest::ToolPath("ics");
    execl(tool.c_str(), tool.c_str(), "import", "in.ics", "DIARY.EVT", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);  // stopped at its exec
  traced = !WIFEXITED(status) || WEXITSTATUS(status) != kNoTracing;
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  for (int pass = 0; WIFSTOPPED(status);) {
    if (ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(pass))) != 0) break;
    if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return -1;
    pass = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);  // a signal of its own goes on to it
    if (pass != 0) continue;
    __ptrace_syscall_info info{};
    if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof info), &info) <= 0) break;
    if (info.op == PTRACE_SYSCALL_INFO_ENTRY && info.entry.nr == SYS_fsync) return pid;
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

}  // namespace

TEST(ToolSignal, AnEndingSignalDuringTheImportsSaveLeavesNoNewFile) {
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    const std::string folder = tooltest::TempPath("signal_" + std::to_string(signal));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    tooltest::Spit(folder + "/DIARY.EVT", kEvents);
    tooltest::Spit(folder + "/in.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\n"
                                       "UID:a@test\r\nDTSTART;VALUE=DATE:20210104\r\nSUMMARY:One\r\nEND:VEVENT\r\n"
                                       "END:VCALENDAR\r\n");
    bool traced = true;
    const pid_t pid = StartHeldAtTheFlush(folder, traced);
    if (!traced) GTEST_SKIP() << "this system lets no process trace another";
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(std::filesystem::exists(folder + "/.DIARY.EVT.new"));  // the save is under way

    kill(pid, signal);
    ptrace(PTRACE_DETACH, pid, nullptr, nullptr);  // it goes on untraced and meets the signal
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_FALSE(std::filesystem::exists(folder + "/.DIARY.EVT.new"));
    EXPECT_EQ(tooltest::Slurp(folder + "/DIARY.EVT"), kEvents);
    std::filesystem::remove_all(folder);
  }
}
#endif
