#pragma once
// The backend on a real terminal: raw termios on /dev/tty, our own ANSI/xterm output and
// input decoder, restored on every way out.

#include <memory>

#include "platform/platform.h"

namespace platform {

// Sets the terminal up; nullptr (with a message on standard error) when there is none.
std::unique_ptr<Backend> MakeTerminalBackend();

}  // namespace platform
