#include "toolkit/machine.h"

#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "toolkit/widgets.h"

int DiskSpace(char drive, DiskSpaceFigures& figures) {
  figures = DiskSpaceFigures{};
  const int result = platform::DiskFreeAndTotal(drive, figures.freeBytes, figures.totalBytes);
  if (result != platform::kDosOk) {
    figures.freeBytes = figures.totalBytes = 0;
  } else if (figures.totalBytes > 0) {
    figures.percentFree = static_cast<double>(figures.freeBytes) * 100.0 /
                          static_cast<double>(figures.totalBytes);
  }
  figures.freeText = GroupDigits(std::to_string(figures.freeBytes));
  figures.totalText = GroupDigits(std::to_string(figures.totalBytes));
  return result;
}

std::vector<int> ListDrives() {
  std::vector<int> numbers;
  for (char letter : platform::ExistingDrives()) numbers.push_back(letter - 'A' + 1);
  return numbers;
}

// The host has no diskette drive that stands for two, so there is nothing to tell.
void SelectSingleFloppy(char) {}
