#pragma once
// HELP.CAL and the help panel: every screen's menu and help.

#include <cstdint>
#include <string>
#include <string_view>

struct HelpPanelState {
  std::string screenCode;  // ScreenCode of the current screen, "MAIN", "CFMN", ...
  uint8_t helpGroup = 0;   // 0: the panel is closed
  uint8_t helpItem = 1;
  uint8_t helpMask = 0;
  uint8_t preparedMask = 0;
  // the rest of the panel's state is the help panel's own
};
extern HelpPanelState helpPanel;

void LoadHelpFile(std::string_view fileName);
void ReleaseHelpTables();
void OpenHelpPanel(std::string_view screenCode, int group);
void DrawHelpPanel(std::string_view screenCode);
void HandleHelpKey(std::string_view screenCode, int repeat);
