#pragma once
// The program: start-up, then the welcome and the main menu (shell/main_menu.h), and
// shutdown. Ends through the platform's exit.

#include <string>
#include <vector>

#include "shell/control_file.h"

struct ShellState {
  Logon thisLogon;  // the start of this run, the next run's last logon
  bool snowCheckRequested = false;
};
extern ShellState shell;

[[noreturn]] void RunVespra(const std::vector<std::string>& arguments);
