#pragma once
// The file-selection screen on the headless program, started for events files on the group
// C:, \VESPRA\, HOME; the test puts its files on the drives before it calls Start.

#include "files/file_selection.h"
#include "harness/headless_run.h"
#include "scripts/help_panel.h"
#include "scripts/macro_file.h"

namespace harness {

struct SelectionRun {
  Headless run;
  LastFileGroup group{"C", "\\VESPRA\\", "HOME"};
  Selection result = Selection::kRunning;

  SelectionRun() { run.Install(); }
  void Start() {
    run.Start([this] {
      LoadHelpFile("HELP.CAL");
      LoadMacroFile("MACRO.CAL");
      result = SelectFile(group, ".EVT", "CALENDAR EVENTS");
    });
  }
};

}  // namespace harness
