#pragma once
// The program: start-up, welcome, main menu and shutdown. Ends through the platform's exit.

#include <string>
#include <vector>

#include "shell/control_file.h"

struct ShellState {
  Logon thisLogon;  // the start of this run, the next run's last logon
  bool snowCheckRequested = false;
};
extern ShellState shell;

[[noreturn]] void RunVespra(const std::vector<std::string>& arguments);

// The welcome pages; false when the user confirmed leaving on one of them.
[[nodiscard]] bool RunWelcome();
void RunMainMenu();
void DrawMainScreen();
