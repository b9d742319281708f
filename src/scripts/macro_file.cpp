// Loads MACRO.CAL into the screen-script tables at start-up.

#include "scripts/macro_file.h"

#include <string>
#include <vector>

#include "platform/program_state.h"
#include "scripts/script_files.h"
#include "toolkit/screen.h"

MacroTables macroTables;
VESPRA_STATE(macroTables);

void LoadMacroFile(std::string_view fileName) {
  Normal();
  const std::vector<std::string> lines =
      ReadScriptFile(fileName, {kMacroMemory, " Insufficient memory to contain MACRO data.",
                                "   Invalid MACRO file format.", platform::TextKind::kMacro});
  const MacroLineError error = ParseMacroLines(lines, macroTables);
  if (error != MacroLineError::kNone) StopWith(MacroLineErrorText(error));
}

void ReleaseMacroTables() {
  macroTables = MacroTables{};
  NewLine();
}
