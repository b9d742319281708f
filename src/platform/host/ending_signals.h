#pragma once
// What the program and the tools do when a signal ends them: the new file of a save cut short
// is removed, the terminal is given back where there is one, and the process then ends by the
// signal's own default action, so that the shell sees the status it expects (a reader that
// went away ends a tool as a broken pipe, quietly).

namespace platform::host {

// Installs the handlers of the ending signals and of the faults that end a process.
// beforeEnding (or nothing) runs in the handler after the save is cleaned up; it must be safe
// there.
void InstallEndingSignals(void (*beforeEnding)() = nullptr);

// Ends the process as a broken pipe does, for a write that met one while SIGPIPE was blocked.
[[noreturn]] void EndAsBrokenPipe();

}  // namespace platform::host
