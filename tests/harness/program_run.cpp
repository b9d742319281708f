// Starting the whole program, kept apart so that tests of single pieces do not link it.
#include "files/last_files.h"
#include "harness/headless_run.h"
#include "scripts/help_panel.h"
#include "scripts/macro_file.h"
#include "shell/calendar_menu.h"
#include "shell/startup.h"

namespace harness {

void Headless::StartProgram(std::vector<std::string> arguments) {
  Start([arguments] { RunVespra(arguments); });
}

void Headless::StartCalendar(const std::string& events, std::function<void()> first) {
  if (!events.empty()) WriteFile("VESPRA.EVT", events);
  Start([first] {
    LoadHelpFile("HELP.CAL");
    LoadMacroFile("MACRO.CAL");
    lastFiles.groups[kEventsGroup] = {"C", "\\VESPRA\\", "VESPRA"};
    if (first) first();
    OpenCalendar();
  });
}

Headless StartInstalled(std::vector<std::string> arguments) {
  Headless run;
  run.Install();
  run.StartProgram(std::move(arguments));
  return run;
}

}  // namespace harness
