// The terminal backend in a child process whose terminal is a pseudo-terminal: what it
// sends, what it makes of the bytes typed, and the terminal it leaves behind.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/terminal/terminal_backend.h"

using namespace platform;

namespace {

constexpr const char kSetUp[] = "\x1b[?1049h";
constexpr const char kRestored[] = "\x1b[?1049l";
constexpr const char kMouseOff[] = "\x1b[?1000l";
constexpr const char kPasteOn[] = "\x1b[?2004h";
constexpr const char kPasteOff[] = "\x1b[?2004l";
constexpr const char kModeQueriesEnd[] = "$p\x1b[c";  // the last mode asked for, then the device

struct Variable {
  const char* name;
  const char* value;
};

// A child running `body` on a fresh 80 x 25 pseudo-terminal, with TERM=xterm-256color unless
// `environment` says otherwise.
class PtyChild {
 public:
  explicit PtyChild(std::function<void(Backend&, int report)> body, std::vector<Variable> environment = {}) {
    int reportPipe[2];
    if (pipe(reportPipe) != 0) std::abort();
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      close(reportPipe[0]);
      prctl(PR_SET_DUMPABLE, 0);  // the crashes below leave no core files
      setenv("TERM", "xterm-256color", 1);
      unsetenv("COLORTERM");
      unsetenv("NO_COLOR");
      unsetenv("SSH_CONNECTION");
      for (const Variable& v : environment) setenv(v.name, v.value, 1);
      std::unique_ptr<Backend> backend = MakeTerminalBackend();
      if (!backend) _exit(99);
      InstallBackend(backend.get());
      body(*backend, reportPipe[1]);
      _exit(0);
    }
    close(reportPipe[1]);
    report_ = reportPipe[0];
    // holding the terminal open keeps its settings readable after the child ends
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
  }
  ~PtyChild() {
    if (!ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
    close(slave_);
    close(report_);
  }

  // Reads output until `text` appears after `from`; its position, or npos after a while.
  size_t WaitFor(const std::string& text, size_t from = 0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (output_.find(text, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > end) return std::string::npos;
      ReadSome(100);
    }
    return output_.find(text, from);
  }
  void Type(const std::string& bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  void Resize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  std::string Report() {  // what the child wrote to its report pipe, up to a new line
    std::string text;
    char c;
    while (read(report_, &c, 1) == 1 && c != '\n') text += c;
    return text;
  }
  int Wait() {  // the child's wait status, once it has ended
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      ReadSome(20);
      if (std::chrono::steady_clock::now() > end) {
        ADD_FAILURE() << "the child did not end";
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
    }
    while (ReadSome(0)) {
    }
    ended_ = true;
    return status;
  }
  pid_t Pid() const { return pid_; }
  const std::string& Output() const { return output_; }
  termios Settings() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }

 private:
  bool ReadSome(int ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1, slave_ = -1, report_ = -1;
  bool ended_ = false;
  std::string output_;
};

void ShowHello(Backend& backend) {
  ConWrite("hello");
  backend.WaitForInput(0);
}

// Waits for input, as the program does, until "q" is typed.
[[noreturn]] void WaitForQ(Backend& backend) {
  for (;;) {
    backend.WaitForInput(100);
    if (backend.KeyWaiting() && backend.ReadKey().ch == 'q') backend.Exit(0);
  }
}

void ReportLine(int fd, const std::string& text) {
  const std::string line = text + "\n";
  if (write(fd, line.data(), line.size()) < 0) _exit(98);
}

void ExpectRestoredAfter(const PtyChild& child, size_t drawnAt) {
  const std::string& out = child.Output();
  EXPECT_NE(out.find(kMouseOff, drawnAt), std::string::npos);
  EXPECT_NE(out.find("\x1b[>4m", drawnAt), std::string::npos);  // modifyOtherKeys off
  EXPECT_NE(out.find("\x1b[?25h", drawnAt), std::string::npos);
  EXPECT_NE(out.find(kRestored, drawnAt), std::string::npos);
  EXPECT_NE(out.find(kPasteOff, drawnAt), std::string::npos);
  const termios t = child.Settings();
  EXPECT_TRUE(t.c_lflag & ICANON);
  EXPECT_TRUE(t.c_lflag & ECHO);
  EXPECT_TRUE(t.c_lflag & ISIG);
}

}  // namespace

TEST(TerminalBackend, EveryWayOutRestoresTheTerminal) {
  struct Case {
    const char* name;
    void (*leave)(Backend&);
    int exitCode;  // or -signal
  };
  const Case cases[] = {
      {"Exit", [](Backend& b) { b.Exit(3); }, 3},
      {"std::exit", [](Backend&) { std::exit(4); }, 4},
      {"std::terminate", [](Backend&) { std::terminate(); }, -SIGABRT},
      {"SIGINT", [](Backend&) { raise(SIGINT); }, -SIGINT},
      {"SIGQUIT", [](Backend&) { raise(SIGQUIT); }, -SIGQUIT},
      {"SIGTERM", [](Backend&) { raise(SIGTERM); }, -SIGTERM},
      {"SIGHUP", [](Backend&) { raise(SIGHUP); }, -SIGHUP},
      {"SIGPIPE", [](Backend&) { raise(SIGPIPE); }, -SIGPIPE},
      {"SIGSEGV", [](Backend&) { raise(SIGSEGV); }, -SIGSEGV},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyChild child([&c](Backend& backend, int) {
      ShowHello(backend);
      c.leave(backend);
    });
    const size_t drawn = child.WaitFor("hello");
    ASSERT_NE(drawn, std::string::npos);
    EXPECT_LT(child.Output().find(kSetUp), drawn);
    EXPECT_LT(child.Output().find(kPasteOn), drawn);
    const int status = child.Wait();
    if (c.exitCode >= 0) {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), -c.exitCode);
    }
    ExpectRestoredAfter(child, drawn);
  }
}

TEST(TerminalBackend, KeysAndMouseReportsTypedIntoTheTerminal) {
  PtyChild child([](Backend& backend, int report) {
    backend.MouseReset();
    backend.WaitForInput(0);
    std::string keys;
    std::string buttons;
    MouseState mouse;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (buttons.size() < 2 && std::chrono::steady_clock::now() < end) {
      backend.WaitForInput(50);
      while (backend.KeyWaiting()) {
        const KeyStroke key = backend.ReadKey();
        keys += std::to_string(key.ch) + "/" + std::to_string(key.code) + " ";
      }
      const MouseState now = backend.ReadMouse();
      if (now.buttons != mouse.buttons) buttons += std::to_string(now.buttons);
      mouse = now;
    }
    ReportLine(report, keys + "buttons " + buttons + " x " + std::to_string(mouse.x) + " shift " +
                           std::to_string(backend.ShiftFlags()));
    // what arrives while the program is busy is flushed, but only that
    ReportLine(report, "busy");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    backend.FlushTypeAhead();
    ReportLine(report, backend.KeyWaiting() ? "kept" : "flushed");
    backend.Exit(0);
  });
  ASSERT_NE(child.WaitFor(kSetUp), std::string::npos);
  child.Type("\x1b[Ax\x1b[1;5D\x1b[<35;10;5M\x1b[<35;13;5M\x1b[<0;13;5M\x1b[<0;13;5m");
  EXPECT_EQ(child.Report(), "0/72 120/0 0/115 buttons 10 x 344 shift 4");
  EXPECT_EQ(child.Report(), "busy");
  child.Type("zz");
  EXPECT_EQ(child.Report(), "flushed");
  EXPECT_EQ(child.Wait(), 0);
}

TEST(TerminalBackend, AResizeShowsTheNoticeOrRepaints) {
  PtyChild child([](Backend& backend, int) {
    ShowHello(backend);
    WaitForQ(backend);
  });
  const size_t drawn = child.WaitFor("hello");
  ASSERT_NE(drawn, std::string::npos);
  child.Resize(60, 20);
  const size_t notice = child.WaitFor("Vespra needs", drawn);
  ASSERT_NE(notice, std::string::npos);
  child.Resize(100, 30);
  EXPECT_NE(child.WaitFor("hello", notice), std::string::npos);
  child.Type("q");
  EXPECT_EQ(child.Wait(), 0);
}

TEST(TerminalBackend, ASuspensionRestoresTheTerminalAndAContinuationRepaints) {
  PtyChild child([](Backend& backend, int) {
    ShowHello(backend);
    // a stop request is dropped in this orphaned process group, so the handler goes on at once
    raise(SIGTSTP);
    WaitForQ(backend);
  });
  const size_t drawn = child.WaitFor("hello");
  ASSERT_NE(drawn, std::string::npos);
  const size_t restored = child.WaitFor(kRestored, drawn);
  ASSERT_NE(restored, std::string::npos);
  const size_t setUpAgain = child.WaitFor(kSetUp, restored);
  ASSERT_NE(setUpAgain, std::string::npos);
  const size_t pasteOff = child.Output().find(kPasteOff, drawn);
  EXPECT_LT(pasteOff, setUpAgain) << "no paste mode while the program is stopped";
  EXPECT_NE(child.Output().find(kPasteOn, setUpAgain), std::string::npos);
  const size_t repainted = child.WaitFor("hello", setUpAgain);
  ASSERT_NE(repainted, std::string::npos);

  // a stop the program never saw coming: on SIGCONT the modes come back and it repaints
  kill(child.Pid(), SIGSTOP);
  int status = 0;
  waitpid(child.Pid(), &status, WUNTRACED);
  ASSERT_TRUE(WIFSTOPPED(status));
  kill(child.Pid(), SIGCONT);
  const size_t continued = child.WaitFor(kSetUp, repainted);
  ASSERT_NE(continued, std::string::npos);
  EXPECT_NE(child.WaitFor("hello", continued), std::string::npos);
  child.Type("q");
  EXPECT_EQ(child.Wait(), 0);
  ExpectRestoredAfter(child, continued);
}

TEST(TerminalBackend, BeepsRingTheBellOrPlayTheLinuxConsolesTone) {
  struct Case {
    const char* term;
    const char* firstTone;  // sent after the screen
    int bells;
  };
  const Case cases[] = {
      {"xterm-256color", "\a", 1},  // the 2 ms click makes no sound on a bell
      {"linux", "\x1b[10;523]\x1b[11;15]\a\x1b[10;1200]\x1b[11;2]\a", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    PtyChild child(
        [](Backend& backend, int report) {
          ConWrite("beep");
          backend.Tone(523, 15);  // shows the screen first
          backend.Tone(1200, 2);
          ReportLine(report, "done");
          backend.Exit(0);
        },
        {{"TERM", c.term}});
    EXPECT_EQ(child.Report(), "done");
    EXPECT_EQ(child.Wait(), 0);
    const std::string& out = child.Output();
    const size_t shown = out.find("beep");
    ASSERT_NE(shown, std::string::npos);
    EXPECT_NE(out.find(c.firstTone, shown), std::string::npos);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), c.bells);
  }
}

TEST(TerminalBackend, MachineAnswersAndTheVideoModeAndMouseTheTerminalAllows) {
  struct Case {
    std::vector<Variable> environment;
    const char* answers;
  };
  const Case cases[] = {
      {{{"HOME", "/home/ann"}}, "mode 3 mouse 1 C /home/ann D / E  lpt "},
      {{{"HOME", "/home/ann"}, {"NO_COLOR", "1"}}, "mode 7 mouse 1 C /home/ann D / E  lpt "},
      {{{"HOME", "/srv"}, {"TERM", "linux"}}, "mode 3 mouse 0 C /srv D / E  lpt "},
      {{{"HOME", "/srv"}, {"TERM", "dumb"}}, "mode 7 mouse 0 C /srv D / E  lpt "},
  };
  for (const Case& c : cases) {
    PtyChild child(
        [](Backend& backend, int report) {
          std::string lpt;
          for (int port = 1; port <= 3; ++port)
            if (!backend.PrinterDevice(port).empty()) lpt += std::to_string(port);
          ReportLine(report, "mode " + std::to_string(backend.StartVideoMode()) + " mouse " +
                                 std::to_string(backend.MouseReset()) + " C " + backend.DriveRoot('C') + " D " +
                                 backend.DriveRoot('D') + " E " + backend.DriveRoot('E') + " lpt " + lpt);
          ReportLine(report, backend.ExecutablePath());
          ReportLine(report, backend.LargestFreeBlock() > 600000 ? "memory" : "no memory");
          backend.Exit(0);
        },
        c.environment);
    std::string answers = child.Report();
    // a host with printer devices lists them; the rest must match
    answers = answers.substr(0, answers.find(" lpt ") + 5);
    EXPECT_EQ(answers, c.answers);
    const std::string executable = child.Report();
    EXPECT_NE(executable.find("terminal_tests"), std::string::npos) << executable;
    EXPECT_EQ(child.Report(), "memory");
    EXPECT_EQ(child.Wait(), 0);
  }
}

TEST(TerminalBackend, WhatIsTypedWhileTheTerminalIsTooSmallIsDroppedAndTheScreenDrawnWholeAfter) {
  PtyChild child([](Backend& backend, int report) {
    backend.MouseReset();
    ShowHello(backend);
    std::string seen;
    for (;;) {
      backend.WaitForInput(50);
      if (backend.ReadMouse().buttons != 0) seen += "click ";
      while (backend.KeyWaiting()) {
        const KeyStroke key = backend.ReadKey();
        if (key.ch == 'q') {
          ReportLine(report, seen + "q");
          backend.Exit(0);
        }
        seen += std::to_string(key.ch) + "/" + std::to_string(key.code) + " ";
      }
    }
  });
  const size_t drawn = child.WaitFor("hello");
  ASSERT_NE(drawn, std::string::npos);
  child.Resize(60, 20);
  const size_t notice = child.WaitFor("Vespra needs", drawn);
  ASSERT_NE(notice, std::string::npos);
  child.Type("i\x1b\x1by\x1b[A\x1b[<0;10;5M");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  child.Resize(80, 25);
  const size_t repainted = child.WaitFor("hello", notice);
  ASSERT_NE(repainted, std::string::npos);
  const size_t cleared = child.Output().rfind("\x1b[2J", repainted);
  EXPECT_TRUE(cleared != std::string::npos && cleared > notice);  // the whole screen again
  child.Type("\x1b[<0;10;5mq");  // the button held while too small is no click now
  EXPECT_EQ(child.Report(), "q");
  EXPECT_EQ(child.Wait(), 0);
}

namespace {

// Waits for keys as the program does; at "q" reports them (a pasted one with "*") and ends.
[[noreturn]] void ReportKeysUntilQ(Backend& backend, int report) {
  std::string seen;
  for (;;) {
    backend.WaitForInput(50);
    while (backend.KeyWaiting()) {
      const KeyStroke key = backend.ReadKey();
      if (key.ch == 'q') {
        ReportLine(report, seen + "q");
        backend.Exit(0);
      }
      seen += key.ch >= 0x20 ? std::string(1, static_cast<char>(key.ch)) : "<" + std::to_string(key.code) + ">";
      if (key.pasted) seen += '*';
    }
  }
}

}  // namespace

// The terminal answers the start-up questions (or not) as the test types; its answers are
// never keys, and a key typed among them is kept.
TEST(TerminalBackend, TheModesTheTerminalReportsComeBackAsTheyWere) {
  struct Case {
    const char* name;
    const char* answers;  // typed once the questions have come
    bool altSendsEscapeOn, altSendsEscapeOff;  // sent at the start, at the end
  };
  const Case cases[] = {
      {"Alt sends ESC on", "\x1b[?1036;1$y\x1b[?2004;2$y\x1b[?1000;2$yk\x1b[?25;1$y\x1b[?64;1;2c", true, false},
      {"Alt sends ESC off", "\x1b[?1036;2$yk\x1b[?64;1;2c", true, true},
      // a terminal without DECRQM answers only the device attributes; a mute one nothing:
      // neither has Alt sends ESC changed, at the start or at the end
      {"only the device attributes", "k\x1b[?62;22c", false, false},
      {"no answer at all", "k", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyChild child([](Backend& backend, int report) {
      ShowHello(backend);
      ReportKeysUntilQ(backend, report);
    });
    ASSERT_NE(child.WaitFor(kModeQueriesEnd), std::string::npos);
    child.Type(c.answers);
    const size_t drawn = child.WaitFor("hello");
    ASSERT_NE(drawn, std::string::npos);
    child.Type("q");
    EXPECT_EQ(child.Report(), "kq") << "the answers are no keys";
    EXPECT_EQ(child.Wait(), 0);
    const std::string& out = child.Output();
    const size_t on = out.find("\x1b[?1036h");
    EXPECT_EQ(on < drawn, c.altSendsEscapeOn);
    EXPECT_EQ(out.find("\x1b[?1036h", drawn) != std::string::npos, c.altSendsEscapeOn && !c.altSendsEscapeOff)
        << "put back on at the end";
    EXPECT_EQ(out.find("\x1b[?1036l") != std::string::npos, c.altSendsEscapeOff);
    ExpectRestoredAfter(child, drawn);
  }
}

// What a program reads while it was busy: keys typed ahead are dropped, a paste stays for
// the field that waits for text, unless that flush too drops everything.
TEST(TerminalBackend, APasteOutlastsTheFlushOfTheKeysTypedAhead) {
  PtyChild child([](Backend& backend, int report) {
    for (const bool keepPaste : {true, false}) {
      backend.WaitForInput(0);
      ReportLine(report, "busy");
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      if (keepPaste) backend.FlushTypeAheadKeepingPaste();
      else backend.FlushTypeAhead();
      std::string kept;
      while (backend.KeyWaiting()) {
        const KeyStroke key = backend.ReadKey();
        kept += std::string(1, static_cast<char>(key.ch)) + (key.pasted ? "*" : "");
      }
      ReportLine(report, "kept " + kept);
    }
    backend.Exit(0);
  });
  EXPECT_EQ(child.Report(), "busy");
  child.Type("ab\x1b[200~x\r\ny\x1b[201~c");
  EXPECT_EQ(child.Report(), "kept x* *y*");
  EXPECT_EQ(child.Report(), "busy");
  child.Type("d\x1b[200~e\x1b[201~");
  EXPECT_EQ(child.Report(), "kept ");
  EXPECT_EQ(child.Wait(), 0);
}

// No terminal reports its cursor shape or its bell safely: they go back to the defaults,
// but only after the program changed them.
TEST(TerminalBackend, TheCursorShapeAndTheBellGoBackToTheirDefaultsOnlyWhenChanged) {
  struct Case {
    const char* term;
    bool cursorShown, tone;
    const char* defaultShape;
  };
  const Case cases[] = {
      {"xterm-256color", false, false, "\x1b[0 q"},
      {"xterm-256color", true, false, "\x1b[0 q"},
      {"linux", false, false, "\x1b[?0c"},
      {"linux", true, true, "\x1b[?0c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.term << (c.cursorShown ? ", cursor shown" : "") << (c.tone ? ", tone" : ""));
    PtyChild child(
        [&c](Backend& backend, int) {
          if (!c.cursorShown) ConSetCursorShape(1, 0);
          ShowHello(backend);
          if (c.tone) backend.Tone(523, 15);
          backend.Exit(0);
        },
        {{"TERM", c.term}});
    EXPECT_EQ(child.Wait(), 0);
    const std::string& out = child.Output();
    const size_t drawn = out.find("hello");
    ASSERT_NE(drawn, std::string::npos);
    EXPECT_EQ(out.find(c.defaultShape, drawn) != std::string::npos, c.cursorShown);
    EXPECT_EQ(out.find("\x1b[10]\x1b[11]", drawn) != std::string::npos, c.tone) << "the Linux console's bell";
  }
}
