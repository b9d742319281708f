#pragma once
// The host's clock, memory and paths, as the machine services hand them out.

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace platform::terminal {

LocalTime LocalNow();
int64_t MonotonicMilliseconds();
void SleepMilliseconds(int milliseconds);
// Memory available to the program, clamped into the 32-bit figure the program keeps.
int32_t AvailableMemory();
std::string HomeFolder();
std::string RunningExecutable();

}  // namespace platform::terminal
