#include "platform/terminal/tty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>

#include "platform/host/ending_signals.h"
#include "platform/terminal/linux_console.h"
#include "platform/terminal/terminal_modes.h"

namespace platform::terminal {

namespace {

constexpr const char kScreenReset[] = "\x1b[0m\x1b[2J\x1b[H";
constexpr const char kDefaultCursorShape[] = "\x1b[0 q";
constexpr const char kLinuxDefaultCursor[] = "\x1b[?0c";
constexpr int kLateInputMs = 50;  // mouse reports still on their way when the program ends

// The terminal as the program found it and the sequences that leave and enter program
// mode, prepared beforehand so that a signal handler only has to write them. This is the
// process's own terminal, not program state, so a reset between tests leaves it alone.
struct TtySession {
  int fd = -1;
  int wakeRead = -1;
  int wakeWrite = -1;
  termios saved{};
  termios raw{};
  char setup[256] = {};
  char modesBack[256] = {};
  char screenBack[64] = {};
  bool linuxConsole = false;
  volatile sig_atomic_t changes = 0;  // TtyChange bits
  volatile sig_atomic_t inProgramMode = 0;
  bool handlersInstalled = false;
  bool modesAsked = false;
  std::string early;  // what arrived while the modes were asked for, still to be read
};
TtySession ttySession;

void WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    length -= static_cast<size_t>(n);
  }
}

void Append(char* buffer, size_t size, const char* text) {
  const size_t used = strlen(buffer);
  strncat(buffer + used, text, size - used - 1);
}

int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

// Reads and drops what keeps arriving for a moment, so no late report lands in the shell.
void DropLateInput() {
  const int64_t end = NowMs() + kLateInputMs;
  char sink[256];
  for (int64_t now = NowMs(); now < end; now = NowMs()) {
    pollfd p{ttySession.fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(end - now)) <= 0 || !(p.revents & POLLIN)) return;
    if (read(ttySession.fd, sink, sizeof sink) <= 0) return;
  }
}

void Wake() {
  const int saved = errno;
  if (ttySession.wakeWrite >= 0 && write(ttySession.wakeWrite, "R", 1) < 0) {
    // a full pipe already holds a wake-up
  }
  errno = saved;
}

void ApplyProgramMode() {
  tcsetattr(ttySession.fd, TCSADRAIN, &ttySession.raw);
  WriteAll(ttySession.fd, ttySession.setup, strlen(ttySession.setup));
  ttySession.inProgramMode = 1;
}

void InstallHandler(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void OnSuspend(int) {
  const int saved = errno;
  const bool wasRunning = ttySession.inProgramMode != 0;
  LeaveProgramMode();
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT
  InstallHandler(SIGTSTP, OnSuspend, SA_RESTART);
  if (wasRunning) {
    ApplyProgramMode();
    Wake();
  }
  errno = saved;
}

// After a stop this handler did not see (SIGSTOP), the shell may have changed the modes.
void OnContinue(int) {
  const int saved = errno;
  if (ttySession.inProgramMode) {
    ApplyProgramMode();
    Wake();
  }
  errno = saved;
}

void OnResize(int) { Wake(); }

void InstallHandlers() {
  host::InstallEndingSignals(LeaveProgramMode);
  InstallHandler(SIGTSTP, OnSuspend, SA_RESTART);
  InstallHandler(SIGCONT, OnContinue, SA_RESTART);
  InstallHandler(SIGWINCH, OnResize, SA_RESTART);
  std::atexit(LeaveProgramMode);
  std::set_terminate([] {
    LeaveProgramMode();
    std::abort();
  });
}

void Copy(char* buffer, size_t size, const std::string& text) {
  buffer[0] = '\0';
  Append(buffer, size, text.c_str());
}

// Asks which of its modes the terminal has set and reads until it has answered all. The
// answers, with anything typed meanwhile, are left for the key decoder, which drops them.
ModeReport AskModes(const TtyModes& modes) {
  const std::string queries = ModeQueries();
  tcsetattr(ttySession.fd, TCSADRAIN, &ttySession.raw);  // no echo of the answers
  ttySession.inProgramMode = 1;  // a signal now puts the settings back; nothing else changed yet
  WriteAll(ttySession.fd, queries.data(), queries.size());
  ModeReport report;
  const int64_t end = NowMs() + modes.answerWaitMs;
  for (int64_t now = NowMs(); !report.complete && now < end; now = NowMs()) {
    pollfd p{ttySession.fd, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(end - now));
    if (ready < 0 && errno == EINTR) continue;  // a resize meanwhile
    if (ready <= 0 || !(p.revents & POLLIN)) break;
    char buffer[256];
    const ssize_t n = read(ttySession.fd, buffer, sizeof buffer);
    if (n <= 0) break;
    ttySession.early.append(buffer, static_cast<size_t>(n));
    report = ReadModeAnswers(ttySession.early);
  }
  return report;
}

void PrepareSequences(const TtyModes& modes, const ModeReport& report) {
  const ModeSequences sequences = ProgramModes(report, modes.xtermModes);
  Copy(ttySession.modesBack, sizeof ttySession.modesBack, sequences.modesBack);
  Copy(ttySession.screenBack, sizeof ttySession.screenBack, sequences.screenBack);
  Copy(ttySession.setup, sizeof ttySession.setup, sequences.setUp);
  ttySession.linuxConsole = modes.linuxConsole;
}

void WriteSequence(const char* text) { WriteAll(ttySession.fd, text, strlen(text)); }

// The cursor shape and the Linux console's bell cannot be asked for: their defaults.
void PutBackDefaults() {
  if (ttySession.changes & kCursorShapeChanged)
    WriteSequence(ttySession.linuxConsole ? kLinuxDefaultCursor : kDefaultCursorShape);
  if ((ttySession.changes & kBellChanged) && ttySession.linuxConsole) WriteSequence(kLinuxToneReset);
}

termios RawModeOf(termios t) {
  t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  t.c_oflag &= ~OPOST;
  // no ISIG: Ctrl+C, Ctrl+Z and Ctrl+\ are keys, as on the PC with break checking off
  t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  return t;
}

}  // namespace

bool OpenTty(std::string& error) {
  if (ttySession.fd >= 0) return true;
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot open /dev/tty: ") + strerror(errno);
    return false;
  }
  int wake[2];
  if (tcgetattr(fd, &ttySession.saved) != 0 || pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) {
    error = std::string("/dev/tty is no terminal: ") + strerror(errno);
    close(fd);
    return false;
  }
  ttySession.fd = fd;
  ttySession.wakeRead = wake[0];
  ttySession.wakeWrite = wake[1];
  ttySession.raw = RawModeOf(ttySession.saved);
  return true;
}

void EnterProgramMode(const TtyModes& modes) {
  if (ttySession.fd < 0 || ttySession.inProgramMode) return;
  if (!ttySession.handlersInstalled) {
    InstallHandlers();
    ttySession.handlersInstalled = true;
  }
  if (!ttySession.modesAsked) {
    ttySession.modesAsked = true;
    // the Linux console and the like would show the queries' letters, and answer none
    PrepareSequences(modes, modes.xtermModes ? AskModes(modes) : ModeReport{});
  }
  ApplyProgramMode();
}

void NoteTtyChange(int changes) { ttySession.changes = ttySession.changes | changes; }

void LeaveProgramMode() { LeaveProgramMode(std::string()); }

void LeaveProgramMode(const std::string& lastText) {
  if (!ttySession.inProgramMode) return;
  ttySession.inProgramMode = 0;
  const int saved = errno;
  WriteSequence(ttySession.modesBack);
  WriteSequence(kScreenReset);
  PutBackDefaults();
  WriteSequence(ttySession.screenBack);
  WriteAll(ttySession.fd, lastText.data(), lastText.size());
  DropLateInput();
  tcsetattr(ttySession.fd, TCSAFLUSH, &ttySession.saved);
  errno = saved;
}

TtySize QueryTtySize() {
  winsize size{};
  if (ioctl(ttySession.fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return TtySize{};
  return TtySize{size.ws_col, size.ws_row};
}

void WriteTty(const std::string& bytes) {
  if (ttySession.inProgramMode) WriteAll(ttySession.fd, bytes.data(), bytes.size());
}

size_t ReadTty(char* buffer, size_t size) {
  if (!ttySession.inProgramMode) return 0;
  if (!ttySession.early.empty()) {
    const size_t n = ttySession.early.copy(buffer, size);
    ttySession.early.erase(0, n);
    return n;
  }
  for (;;) {
    const ssize_t n = read(ttySession.fd, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return n > 0 ? static_cast<size_t>(n) : 0;
  }
}

int WaitForTty(int ms) {
  const bool early = !ttySession.early.empty();
  if (early) ms = 0;
  pollfd fds[2] = {{ttySession.fd, POLLIN, 0}, {ttySession.wakeRead, POLLIN, 0}};
  if (poll(fds, 2, ms < 0 ? -1 : ms) <= 0) return early ? kTtyInput : 0;
  int wake = early ? kTtyInput : 0;
  if (fds[1].revents & POLLIN) {
    char sink[64];
    while (read(ttySession.wakeRead, sink, sizeof sink) > 0) {
    }
    wake |= kTtyRepaint;
  }
  if (fds[0].revents & POLLIN) wake |= kTtyInput;
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) wake |= kTtyGone;
  return wake;
}

int TtyFd() { return ttySession.fd; }

}  // namespace platform::terminal
