#pragma once
// The installation on drive C: and the calendar feature started on the shipped events file,
// which the file-selection screen offers: where the calendar menu's tests begin.

#include <string>

#include "harness/headless_run.h"

namespace harness {

struct CalendarRun {
  Headless run;
  std::string shipped;  // the shipped events file's bytes

  CalendarRun() {
    run.Install();
    shipped = run.ReadFile("VESPRA.EVT");
  }
  std::string Path(const std::string& name = "VESPRA.EVT") const { return run.DataDir() + "/" + name; }
  void Start() { run.StartCalendar(); }
  // Opens the offered file; the calendar menu is then shown.
  void AtMenu() {
    Start();
    run.Keys({Enter});
  }
  bool Ended() const { return run.ExitCode().has_value(); }
};

}  // namespace harness
