#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/categories.h"
#include "remind_lines.h"
#include "tool_run.h"

extern char** environ;

namespace {

using remindtest::EventLine;
using remindtest::Line;
using remindtest::SaveEvents;
using tooltest::Outcome;
using tooltest::Slurp;

// A dentist's appointment, a conference without a time, and a pestering call saved on
// 2026-12-30.
std::string EventsFile() {
  const std::string path = tooltest::TempPath("REMIND.EVT");
  SaveEvents(path, EventLine({1, 2027, 1, 4, 2027, 1, 4, 9, 30, 10, 15, "Dentist"}) +
                       EventLine({1, 2027, 1, 4, 2027, 1, 5, 0, 1, 0, 1, "Conference", 2, 5}) +
                       EventLine({1, 2026, 12, 30, 2026, 12, 30, 0, 1, 0, 1, "Call mother", 1, kPesterCategory}));
  return path;
}

// The tool in UTC, whatever the zone of the machine.
Outcome Remind(const std::string& arguments) {
  remindtest::ZoneForTest zone("UTC");
  return tooltest::RunTool("remind", arguments);
}

}  // namespace

TEST(Remind, OnceGivesWhatIsDueInTheMinuteOrWithin) {
  const std::string file = "'" + EventsFile() + "' --once";
  struct Case { std::string arguments, out; };
  const Case cases[] = {
      {file + " --now '2027-01-04 09:20'", "2027-01-04 09:30 Dentist (Appointment)\n"},
      {file + " --now 2027-01-04T09:19", ""},
      {file + " --now '2027-01-04 09:15' --within 5", "2027-01-04 09:30 Dentist (Appointment)\n"},
      {file + " --before 0 --now '2027-01-04 09:30'", "2027-01-04 09:30 Dentist (Appointment)\n"},
      {file + " --now '2027-01-04 08:00'",
       "2027-01-04 all day Conference (Event, Miscellaneous)\n2027-01-04 all day Call mother (PESTER  (Always Today))\n"},
      {file + " --all-day-at 07:45 --now '2027-01-05 07:45'",
       "2027-01-05 all day Conference (Event, Miscellaneous)\n2027-01-05 all day Call mother (PESTER  (Always Today))\n"},
      {file + " --all-day-at off --now '2027-01-04 08:00' --within 90", "2027-01-04 09:30 Dentist (Appointment)\n"},
      // the pestering call, every day
      {file + " --now '2031-06-01 08:00'", "2031-06-01 all day Call mother (PESTER  (Always Today))\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome run = Remind(c.arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

TEST(Remind, TheCommandGetsItsArgumentsAndNoShellReadsTheText) {
  const std::string file = tooltest::TempPath("SHELL.EVT");
  const std::string argvFile = tooltest::TempPath("argv"), script = tooltest::TempPath("record.sh");
  const std::string canary = tooltest::TempPath("canary");
  SaveEvents(file, EventLine({1, 2027, 1, 4, 2027, 1, 4, 9, 30, 9, 30, "; rm -rf ~ $(touch canary)"}));
  tooltest::Spit(script, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" + argvFile + "'\n");
  chmod(script.c_str(), 0700);
  const Outcome run = Remind("'" + file + "' --once --now '2027-01-04 09:20' --command '" + script + "' -u 'two words'");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Slurp(argvFile), "[-u]\n[two words]\n[; rm -rf ~ $(touch canary)]\n[2027-01-04 09:30, Appointment]\n");
  EXPECT_NE(access((std::string(VESPRA_SOURCE_DIR) + "/canary").c_str(), F_OK), 0);
}

TEST(Remind, ACommandThatCannotStartIsToldForEachReminder) {
  const Outcome run = Remind("'" + EventsFile() + "' --once --now '2027-01-04 08:00' --command /nowhere/notify-send");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  const std::string told = "vespra-remind: /nowhere/notify-send: cannot be started: No such file or directory\n";
  EXPECT_EQ(run.err, told + told);
  // one that starts and fails is named with its exit code
  const Outcome failed = Remind("'" + EventsFile() + "' --once --now '2027-01-04 09:20' --command false");
  EXPECT_EQ(failed.exitCode, 0);
  EXPECT_EQ(failed.err, "vespra-remind: false: ended with 1\n");
}

TEST(Remind, BadArgumentsAndFilesAreNamed) {
  const std::string file = "'" + EventsFile() + "'";
  struct Case { std::string arguments; int exitCode; std::string firstLine; };
  const Case cases[] = {
      {"", 2, "vespra-remind: no events file given"},
      {file + " --before 10081", 2, "vespra-remind: --before 10081: not a number of minutes from 0 to 10080"},
      {file + " --grace 0", 2, "vespra-remind: --grace 0: not a number of minutes from 1 to 1440"},
      {file + " --all-day-at 24:00", 2, "vespra-remind: --all-day-at 24:00: not a time from 00:00 to 23:59 (HH:MM) or off"},
      {file + " --once --now 2027-02-29T08:00", 2,
       "vespra-remind: --now 2027-02-29T08:00: not a time from 1800-01-01 00:00 to 2099-12-31 23:59 (YYYY-MM-DD HH:MM)"},
      {file + " --now '2027-01-04 08:00'", 2, "vespra-remind: --now: only with --once"},
      {file + " --within 5", 2, "vespra-remind: --within: only with --once"},
      {file + " --once --command", 2, "vespra-remind: --command: needs a program"},
      {file + " other.EVT", 2, "vespra-remind: other.EVT: one argument too many"},
      {"/nonexistent/VESPRA.EVT --once", 1, "vespra-remind: /nonexistent/VESPRA.EVT: cannot be read (error 2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome run = Remind(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(tooltest::Split(run.err, '\n').at(0), c.firstLine);
  }
  const Outcome help = Remind("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("usage: vespra-remind FILE.EVT")) << help.out;
}

namespace {

// The tool running in the background, its standard error in a file; ended by SIGTERM.
class Background {
 public:
  explicit Background(const std::string& file) : err_(tooltest::TempPath("daemon.err")) {
    const std::string tool = tooltest::ToolPath("remind");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv{const_cast<char*>(tool.c_str()), const_cast<char*>(file.c_str()), nullptr};
    EXPECT_EQ(posix_spawn(&pid_, tool.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Background() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  // Its standard error once it holds `lines` lines, or after five seconds.
  std::string ErrAfter(size_t lines) const {
    std::string err;
    for (int tries = 0; tries < 500 && std::count(err.begin(), err.end(), '\n') < long(lines); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      err = Slurp(err_);
    }
    return err;
  }
  // Asleep, as it is between reminders: in poll, not on an open.
  std::string State() const {
    for (const std::string& line : tooltest::Split(Slurp("/proc/" + std::to_string(pid_) + "/status"), '\n'))
      if (line.starts_with("State:")) return line;
    return "";
  }

 private:
  std::string err_;
  pid_t pid_ = -1;
};

}  // namespace

TEST(Remind, RunningOnAFileReplacedByAPipeOrDeleted) {
  const std::string file = EventsFile();
  Background tool(file);
  EXPECT_EQ(tool.ErrAfter(0), "");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // its watch is set
  const std::string told = "vespra-remind: " + file + ": cannot be read (error 2); the last good reading stays in use\n";
  unlink(file.c_str());
  EXPECT_EQ(tool.ErrAfter(1), told);
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);  // a pipe without a writer: an open that waited never ends
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(tool.State(), "State:\tS (sleeping)");
  unlink(file.c_str());
  EventsFile();  // read again, then lost again: told again
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  unlink(file.c_str());
  EXPECT_EQ(tool.ErrAfter(2), told + told);
}
