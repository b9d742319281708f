#pragma once
// Faults the headless backend makes the file services meet, so that tests can show what a
// failing disk does: writes that stop after so many bytes, the disk space a drive reports,
// and a folder said to take no new file, as root could not be refused one by its mode bits.
// The terminal backend never sets them.

#include <cstdint>
#include <string>

namespace platform {

struct SimulatedFaults {
  int64_t writeBudget = -1;  // bytes that may still be written; -1: no fault
  int writeResult = 0;       // the DOS result of the write that goes past the budget
  int64_t diskFree = -1;     // -1: the file system's own figures
  int64_t diskTotal = -1;
  std::string refusedFolder;  // a host folder CanCreateIn answers false for; "": none
  void (*atFlush)() = nullptr;  // called as a save flushes its new file: a test holds it there
};
extern SimulatedFaults simulatedFaults;

}  // namespace platform
