#include "platform/host/ending_signals.h"

#include <unistd.h>

#include <csignal>

#include "platform/dos_files.h"

namespace platform::host {

namespace {

// Set once before the handlers are installed, read only by them.
void (*restoreTerminal)() = nullptr;

void OnEndingSignal(int signal) {
  RemoveUnfinishedSave();  // a save cut short leaves no half-written file
  if (restoreTerminal != nullptr) restoreTerminal();
  std::signal(signal, SIG_DFL);
  raise(signal);  // delivered with its default action as the handler returns
}

void InstallHandler(int signal, int flags) {
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallEndingSignals(void (*beforeEnding)()) {
  restoreTerminal = beforeEnding;
  // also where the parent ignored SIGPIPE: an ignored one would let a tool write on unheard
  for (int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE}) InstallHandler(signal, 0);
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) InstallHandler(signal, SA_RESETHAND);
}

void EndAsBrokenPipe() {
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
  raise(SIGPIPE);
  _exit(128 + SIGPIPE);  // never reached: the default action ends the process
}

}  // namespace platform::host
