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

namespace platform::terminal {

namespace {

constexpr const char kAlternateScreenOn[] = "\x1b[?1049h";
constexpr const char kXtermModesOn[] =
    "\x1b[?1036h\x1b[>4;1m"                           // Alt sends ESC; modifyOtherKeys
    "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";  // mouse buttons, drags, motion; SGR form
constexpr const char kXtermModesOff[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[>4m\x1b[?1036l";
constexpr const char kScreenReset[] = "\x1b[0m\x1b[2J\x1b[H";
constexpr const char kLinuxCursorAndBell[] = "\x1b[?0c\x1b[10]\x1b[11]";
constexpr const char kDefaultCursorShape[] = "\x1b[0 q";
constexpr const char kCursorOnMainScreen[] = "\x1b[?25h\x1b[?1049l";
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
  char setup[160] = {};
  char restore[160] = {};
  volatile sig_atomic_t inProgramMode = 0;
  bool handlersInstalled = false;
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

void PrepareSequences(const TtyModes& modes) {
  char* setup = ttySession.setup;
  char* restore = ttySession.restore;
  setup[0] = restore[0] = '\0';
  Append(setup, sizeof ttySession.setup, kAlternateScreenOn);
  if (modes.xtermModes) {
    Append(setup, sizeof ttySession.setup, kXtermModesOn);
    Append(restore, sizeof ttySession.restore, kXtermModesOff);
  }
  Append(restore, sizeof ttySession.restore, kScreenReset);
  Append(restore, sizeof ttySession.restore, modes.linuxConsole ? kLinuxCursorAndBell : kDefaultCursorShape);
  Append(restore, sizeof ttySession.restore, kCursorOnMainScreen);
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
  PrepareSequences(modes);
  if (!ttySession.handlersInstalled) {
    InstallHandlers();
    ttySession.handlersInstalled = true;
  }
  ApplyProgramMode();
}

void LeaveProgramMode() { LeaveProgramMode(std::string()); }

void LeaveProgramMode(const std::string& lastText) {
  if (!ttySession.inProgramMode) return;
  ttySession.inProgramMode = 0;
  const int saved = errno;
  WriteAll(ttySession.fd, ttySession.restore, strlen(ttySession.restore));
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
  for (;;) {
    const ssize_t n = read(ttySession.fd, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return n > 0 ? static_cast<size_t>(n) : 0;
  }
}

int WaitForTty(int ms) {
  pollfd fds[2] = {{ttySession.fd, POLLIN, 0}, {ttySession.wakeRead, POLLIN, 0}};
  if (poll(fds, 2, ms < 0 ? -1 : ms) <= 0) return 0;
  int wake = 0;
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
