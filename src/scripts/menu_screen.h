#pragma once
// The loop of a menu whose help panel stays open (the main menu, the calendar menu): the
// menu's screen under its panel, one key at a time, and after a command the screen drawn
// again with that command's line highlighted.

#include <cstdint>
#include <span>
#include <string_view>

// The panel's group while the menu's screen is to be drawn again before the next key.
constexpr uint8_t kRedrawMenuScreen = 9;
void RedrawMenuAt(uint8_t item);

struct MenuCommand {
  uint8_t key;     // as the panel hands it over, in upper case
  uint8_t item;    // the command's line, highlighted when the menu comes back
  void (*run)();   // nullptr: the menu only comes back
};

struct MenuScreen {
  std::string_view screenCode;
  void (*drawScreen)();  // the fixed screen under the panel
  std::span<const MenuCommand> commands;
  // The panel closed without a command: true leaves the menu, false draws its screen again
  // with the highlight where it stands.
  bool (*leave)();
  void (*eachPass)() = nullptr;              // first on every pass
  void (*afterKey)(bool keyRead) = nullptr;  // once the panel has handled what was read
};

// Runs until the menu is left; its screen stays as the last pass left it.
void RunMenuScreen(const MenuScreen& menu);
