#include "scripts/menu_screen.h"

#include "scripts/help_panel.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

namespace {

void RunCommand(const MenuScreen& menu) {
  for (const MenuCommand& command : menu.commands) {
    if (command.key != lastKey.ch) continue;
    if (command.run != nullptr) command.run();
    RedrawMenuAt(command.item);
    return;
  }
}

}  // namespace

void RedrawMenuAt(uint8_t item) {
  helpPanel.helpGroup = kRedrawMenuScreen;
  helpPanel.helpItem = item;
}

// The panel stays open between keys; closed by Escape, or by a line that is none of the
// menu's commands, it asks the menu whether to leave.
void RunMenuScreen(const MenuScreen& menu) {
  RedrawMenuAt(1);
  do {
    if (menu.eachPass != nullptr) menu.eachPass();
    helpPanel.screenCode = menu.screenCode;
    if (helpPanel.helpGroup == kRedrawMenuScreen) {
      helpPanel.helpGroup = 1;
      menu.drawScreen();
    }
    DrawHelpPanel(menu.screenCode);
    Normal();
    ReadInput();
    const bool keyRead = lastKey.ch != 0 || lastKey.code != 0;
    HandleHelpKey(menu.screenCode, lastKey.repeat);
    lastKey.fromMouse = false;  // a command chosen in the panel is no mouse step
    if (menu.afterKey != nullptr) menu.afterKey(keyRead);
    RunCommand(menu);
    if (helpPanel.helpGroup == 0 && !menu.leave()) helpPanel.helpGroup = kRedrawMenuScreen;
  } while (helpPanel.helpGroup != 0);
}
