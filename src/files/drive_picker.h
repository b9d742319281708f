#pragma once
// The full screen on which the user picks the drive of a data file.

#include <string>

// Shows every drive there is in one row, starting on the drive passed in (a letter), and
// replaces it with the chosen one on Enter or F10; Esc keeps it.
void PickDrive(std::string& drive);
