#pragma once
// Before the program ends because a control file is missing or empty, the current drive is
// searched for it and the directories that hold it are listed.

#include <string_view>

// name is "CTRL", "HELP" or "MACRO"; the extension is ".CAL". The caller then stops.
void SearchMissingFile(std::string_view name);
