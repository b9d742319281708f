#pragma once
// The start-up reading that MACRO.CAL and HELP.CAL share.

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"

// The message line that explains a severe stop, then the stop.
[[noreturn]] void StopWith(std::string_view line);

struct ScriptFileTexts {
  int memory;                     // bytes the loader's tables need
  std::string_view noMemory;      // when they are not free
  std::string_view readFailure;   // when the file opened but could not be read, or is too large
  platform::TextKind kind;        // the bound its reading keeps to
};

// The whole file as lines, after an empty message line. Stops when the memory is short,
// the file cannot be opened or read, or it holds nothing.
std::vector<std::string> ReadScriptFile(std::string_view fileName, const ScriptFileTexts& texts);
