// Loads MACRO.CAL into the screen-script tables at start-up.

#include "scripts/macro_file.h"

#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/program_state.h"
#include "shell/messages.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

MacroTables macroTables;
VESPRA_STATE(macroTables);

namespace {

[[noreturn]] void StopWith(std::string_view line) {
  MessageLine(line);
  SevereStop();
}

// The whole file as lines; stops when it cannot be read or holds nothing.
std::vector<std::string> ReadMacroLines(std::string_view fileName) {
  std::vector<std::string> lines;
  const int result = platform::ReadTextLines(fileName, lines);
  if (result == platform::kDosReadFault) StopWith("   Invalid MACRO file format.");
  if (result != platform::kDosOk) {
    ReportNotFound(fileName);
    SevereStop();
  }
  if (lines.empty()) StopWith("  " + std::string(fileName) + " is empty.");
  return lines;
}

}  // namespace

void LoadMacroFile(std::string_view fileName) {
  Normal();
  MessageLine("");
  bool enough = true;
  HasFreeMemory(enough, kMacroMemory);
  if (!enough) StopWith(" Insufficient memory to contain MACRO data.");
  const std::vector<std::string> lines = ReadMacroLines(fileName);
  macroTables = MacroTables{};
  for (const std::string& line : lines) {
    const std::string_view record = std::string_view(line).substr(0, kMacroLineLength);
    const MacroLineError error = ParseMacroLine(record, macroTables);
    if (error != MacroLineError::kNone) StopWith(MacroLineErrorText(error));
  }
}

void ReleaseMacroTables() {
  macroTables = MacroTables{};
  NewLine();
}
