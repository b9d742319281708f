#pragma once
// The host's clock, memory, drives and paths, as the backends on a real machine hand them out.

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace platform::host {

LocalTime LocalNow();
int64_t MonotonicMilliseconds();
void SleepMilliseconds(int milliseconds);
// Memory available to the program, clamped into the 32-bit figure the program keeps.
int32_t AvailableMemory();
std::string HomeFolder();
// The host folder of a drive: C: is the home folder, D: the root; "" for any other.
std::string HostDriveRoot(char letter);
std::string RunningExecutable();

}  // namespace platform::host
