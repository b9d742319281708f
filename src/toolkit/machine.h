#pragma once
// The machine queries of the screens: the drives there are, a drive's disk space, and the
// single-floppy selection before a diskette drive is used.

#include <cstdint>
#include <string>
#include <vector>

struct DiskSpaceFigures {
  int64_t freeBytes = 0;
  int64_t totalBytes = 0;
  double percentFree = 0;
  std::string freeText;   // the figures with thousands separators
  std::string totalText;
};

// The figures of a drive (a letter in either case); a drive that does not answer gives
// zeros, with its DOS result.
[[nodiscard]] int DiskSpace(char drive, DiskSpaceFigures& figures);
// The drive numbers there are, ascending (1 = A).
std::vector<int> ListDrives();
// Tells a single diskette drive which of A and B it stands for now.
void SelectSingleFloppy(char drive);
