#pragma once
// The events file on the calendar screens: loading it with its loading line and complaints,
// its name as shown, and the working record of the add and change screens.

#include <string>
#include <string_view>

#include "files/program_table.h"

struct EventsFileState {
  std::string fullName;  // drive, directory, name and extension
  bool changed = false;
};
extern EventsFileState eventsFile;

// Reads the file, shows the loading line and its complaints; true when the file is usable.
[[nodiscard]] bool LoadEventsFile(std::string_view fullName);
void ShowFileName();

void CopyRowToWorking(int row);
void StoreWorkingToRow(int row);
