// Stand-in for the screen scripts and the help panel so that the program links before they
// land. Delete this file when the real scripts code is in (duplicate symbols tell you).
#include <string>

#include "scripts/help_panel.h"
#include "scripts/macro_file.h"
#include "scripts/screen_script.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

HelpPanelState helpPanel;
void LoadMacroFile(std::string_view) {}
void ReleaseMacroTables() {}
void RunScreenScript(std::string_view) {}
void LoadHelpFile(std::string_view) {}
void ReleaseHelpTables() {}
void OpenHelpPanel(std::string_view, int) {}
void DrawHelpPanel(std::string_view) {}
void HandleHelpKey(std::string_view, int) {
  if (lastKey.ch >= 'a' && lastKey.ch <= 'z') lastKey.ch = static_cast<uint8_t>(lastKey.ch - 32);
  if (lastKey.ch == 27) lastKey.ch = 0;
  helpPanel.helpGroup = 0;
}
