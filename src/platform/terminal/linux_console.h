#pragma once
// The Linux text console: real tones of a given pitch and length, and the shift and lock
// state read from the keyboard itself.

#include <cstdint>
#include <optional>
#include <string>

namespace platform::terminal {

// Sets the console bell's pitch and length, then rings it.
std::string LinuxToneSequence(int hertz, int milliseconds);
// Puts the bell back to the console's own pitch and length.
inline constexpr const char* kLinuxToneReset = "\x1b[10]\x1b[11]";

// platform::ShiftFlag bits from the console's shift state (TIOCLINUX 6) and lock flags
// (KDGKBLED).
uint8_t ShiftFlagsOfConsole(int shiftState, int lockFlags);
// The console's shift flags now; nothing when fd is no Linux console.
std::optional<uint8_t> ReadConsoleShiftFlags(int fd);

}  // namespace platform::terminal
