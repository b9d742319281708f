#include "shell/calendar_menu.h"

#include <cstdio>
#include <string>

#include "calc/date_calculator.h"
#include "calendar/calendar_tables.h"
#include "calendar/recurrence.h"
#include "events/events_file.h"
#include "events/events_list.h"
#include "events/frequency_names.h"
#include "files/current_file.h"
#include "files/file_selection.h"
#include "files/last_files.h"
#include "files/loaded_file.h"
#include "files/save_dialog.h"
#include "platform/platform.h"
#include "platform/program_state.h"
#include "scripts/menu_screen.h"
#include "scripts/screen_script.h"
#include "toolkit/messages.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/today.h"
#include "views/calendar_view_date.h"
#include "views/month_view.h"
#include "views/year_view.h"

CalendarMenuState calendarMenu;
VESPRA_STATE(calendarMenu);

namespace {

constexpr const char* kScreenCode = "CFMN";
constexpr int32_t kCalendarMemory = 17500;
constexpr double kLowSpacePercent = 5.0;

void RefreshDiskSpace() {
  (void)DiskSpace(currentFile.drive[0], calendarMenu.diskSpace);  // a silent drive shows zeros
}

void DrawDiskSpace() {
  const DiskSpaceFigures& space = calendarMenu.diskSpace;
  WriteAt(15, 15, "Space on drive " + currentFile.drive);
  WriteAt(35, 15, "Free  disk space : " + space.freeText);
  WriteAt(35, 16, "Total disk space : " + space.totalText);
  char percent[32];
  std::snprintf(percent, sizeof percent, "%3.2f", space.percentFree);
  WriteAt(35, 17, std::string("         % Free  : ") + percent);
  SetTextColour(kYellow + kBlink);
  if (space.percentFree < kLowSpacePercent) WriteText(" ** LOW **");
  Normal();
}

void DrawCalendarScreen() {
  RunScreenScript("btcalmain");
  Normal();
  ScreenTag(kScreenCode);
  Title();
  WriteAt(15, 1, "EVENTS FILE  ");
  ShowFileName();
  DrawDiskSpace();
}

// The save dialog, then the table written when the answer is Save; false on Cancel.
bool SaveEventsFile() {
  SaveDialog();
  if (messages.choice == 3) return false;
  if (messages.choice == 1) {
    const EventFileText text = EventFileLines(eventTable);
    if (text.refusedRow != 0)
      RefuseSavedFile("Event " + std::to_string(text.refusedRow) + " holds a byte that no events file can hold.");
    for (const std::string& line : text.lines) WriteSavedLine(line);
    CloseSavedFile();
  }
  eventsFile.changed = false;
  return true;
}

// Today is read again after every key, so that a pester event shows the new date once the
// clock has passed midnight.
void RefreshToday(bool keyRead) {
  ReadToday();
  if (keyRead)
    for (int row = 1; row <= eventTable.firstStandard; ++row) RefreshPester(row);
}

// Escape leaves, after the save dialog when events changed; Cancel there stays.
bool LeaveCalendarMenu() { return !eventsFile.changed || SaveEventsFile(); }

constexpr MenuCommand kCalendarCommands[] = {
    {'M', 1, [] { OpenCalendarView(RunMonthView); }},
    {'Y', 2, [] { OpenCalendarView(RunYearView); }},
    {'L', 3, [] { RunEventsList(); RefreshDiskSpace(); }},
    {'D', 4, RunDateCalculator},
};

constexpr MenuScreen kCalendarMenu{
    .screenCode = kScreenCode,
    .drawScreen = DrawCalendarScreen,
    .commands = kCalendarCommands,
    .leave = LeaveCalendarMenu,
    .eachPass = ReadToday,
    .afterKey = RefreshToday,
};

void RunCalendarMenu() {
  RefreshDiskSpace();
  ClearScreen();
  RunMenuScreen(kCalendarMenu);
  ClearScreen();
}

}  // namespace

void OpenCalendar() {
  if (platform::Sys().LargestFreeBlock() < kCalendarMemory) {
    ReportNoMemory();
    return;
  }
  eventsFile.changed = false;
  frequencyNames.working = UnfilledFrequencyNames();
  if (SelectFile(lastFiles.groups[kEventsGroup], ".EVT", "CALENDAR EVENTS") ==
      Selection::kGo) {
    ClearScreen();
    if (LoadEventsFile(currentFile.fullPath)) RunCalendarMenu();
  }
  ReleaseDataFile();  // the tools may write the file again
  ClearScreen();
}
