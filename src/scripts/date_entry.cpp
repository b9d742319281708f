#include "scripts/date_entry.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "calendar/date_texts.h"
#include "platform/program_state.h"
#include "scripts/help_panel.h"
#include "scripts/screen_script.h"
#include "toolkit/input.h"
#include "toolkit/list_cursor.h"
#include "toolkit/screen.h"
#include "toolkit/today.h"
#include "toolkit/widgets.h"
#include "toolkit/working_record.h"

DateEntryState dateEntry;
VESPRA_STATE(dateEntry);

namespace {

constexpr int16_t kDecadeWindow = 10;

std::string PickerCode(int slot, DatePart part) {
  constexpr std::string_view kParts[] = {"", "YR", "MN", "DY"};
  return std::string(slot == 2 ? "TO" : "FR") + std::string(kParts[static_cast<int>(part)]);
}
std::string_view TimeCode(int slot) { return slot == 2 ? "ENTM" : "STTM"; }

bool& OpenFlag(DatePart part) {
  if (part == DatePart::kYear) return dateEntry.yearOpen;
  return part == DatePart::kMonth ? dateEntry.monthOpen : dateEntry.dayOpen;
}

// The part whose picker is open; 0 when no date picker is.
int OpenPart() {
  if (dateEntry.yearOpen) return 1;
  if (dateEntry.monthOpen) return 2;
  return dateEntry.dayOpen ? 3 : 0;
}

// The common flag, and the reader's enlarged mouse steps while a date picker is open.
void NoteOpenPickers() {
  inputState.pickerOpen = OpenPart();
  dateEntry.pickerOpen = inputState.pickerOpen != 0 || dateEntry.timeOpen;
}

void ForgetKey() {
  lastKey.ch = 0;
  lastKey.code = 0;
}

CalendarDate TodaysDate() { return {today.year, today.month, today.day}; }

// A picker's own help list: F1, "/" or "\" open it (Enter belongs to the picker); true while
// the panel uses the key. A command chosen there comes back as the picker's key.
bool PickerHelp(std::string_view code) {
  if (helpPanel.helpGroup == 0) {
    if (lastKey.code != key::kF1 && lastKey.ch != '/' && lastKey.ch != '\\') return false;
    OpenHelpPanel(code, 1);
    return true;
  }
  HandleHelpKey(code, lastKey.repeat);
  if (helpPanel.helpGroup != 0) return true;
  ClearScreen();
  dateEntry.redrawAll = true;
  return false;
}

void YearPickerKey(CalendarDate& date) {
  const int first = kFirstYear + (DecadeOf(date.year) - 1) * 10;
  for (int i = 0; i < lastKey.repeat; ++i) {
    if (lastKey.code == key::kLeft && date.year > first) --date.year;
    if (lastKey.code == key::kRight && date.year < first + 9) ++date.year;
  }
  int16_t decade = static_cast<int16_t>(DecadeOf(date.year));
  const int before = decade;
  ApplyListKey(decade, dateEntry.firstDecade, kDecadeWindow, 1, kDecades);
  date.year = static_cast<int16_t>(date.year + (decade - before) * 10);
}

void MonthPickerKey(CalendarDate& date) {
  int cell = date.month;
  for (int i = 0; i < lastKey.repeat; ++i)
    GridCursor(lastKey.ch, lastKey.code, cell, 3, 4, GridLayout::kAcross);
  if (MonthOfLetter(lastKey.ch, cell) != 0) cell = MonthOfLetter(lastKey.ch, cell);
  date.month = static_cast<uint8_t>(cell);
}

void DayPickerKey(CalendarDate& date) {
  int step = 0;
  if (lastKey.code == key::kLeft) step = -1;
  if (lastKey.code == key::kRight) step = 1;
  if (lastKey.code == key::kUp) step = -7;
  if (lastKey.code == key::kDown) step = 7;
  const int last = MonthLength(date.year, date.month);
  for (int i = 0; i < lastKey.repeat; ++i) {
    const int day = date.day + step;
    if (day >= 1 && day <= last) date.day = static_cast<uint8_t>(day);
  }
}

void DatePickerKey(int slot, DatePart part) {
  CalendarDate& date = DateSlot(slot);
  if (PickerHelp(PickerCode(slot, part))) return;
  PickerSwitch(OpenFlag(part), dateEntry.savedDate, date, lastKey.ch, lastKey.code);
  if (!OpenFlag(part)) {
    NoteOpenPickers();
    return;
  }
  if (part == DatePart::kYear) YearPickerKey(date);
  if (part == DatePart::kMonth) MonthPickerKey(date);
  if (part == DatePart::kDay) DayPickerKey(date);
  ClampDay(date);
  ForgetKey();
}

// The year's row colour: the 1800s light grey, the 1900s normal, the 2000s yellow.
void DecadeColour(int decade) {
  if (decade <= 10) {
    Dim();
  } else {
    Normal();
    if (decade > 20) Title();
  }
}

void DrawDecadeRow(const CalendarDate& date, int decade, int row) {
  if (decade > kDecades) {
    Normal();
    WriteAt(18, row, std::string(4, ' '));
    WriteAt(24, row, std::string(40, ' '));
    return;
  }
  const bool own = decade == DecadeOf(date.year);
  const int century = 18 + (decade - 1) / 10;
  if (own) Selected(); else Normal();
  WriteAt(18, row, own ? " " + std::to_string(century) + " " : std::string(4, ' '));
  GotoXY(24, row);
  const char decadeDigit = static_cast<char>('0' + (decade - 1) % 10);
  for (int digit = 0; digit <= 9; ++digit) {
    if (own && date.year == kFirstYear + (decade - 1) * 10 + digit)
      Selected();
    else
      DecadeColour(decade);
    WriteText(std::string{' ', decadeDigit, static_cast<char>('0' + digit), ' '});
  }
}

// The century labels on a dark column beside the decades; the date's own one shows its year.
void DrawCenturyLabels(const CalendarDate& date) {
  Banner();
  for (int row = 9; row <= 15; ++row) {
    const int century = row % 2 == 0 ? 18 + (row - 10) / 2 : 0;
    std::string label(6, ' ');
    if (century != 0 && century == date.year / 100) label = " " + std::to_string(date.year) + " ";
    else if (century != 0) label = "  " + std::to_string(century) + "  ";
    WriteAt(5, row, label);
  }
}

void DrawYearPicker(const CalendarDate& date) {
  if (dateEntry.redrawAll) {
    Normal();
    Title();
    DrawBox(23, 1, 64, 21);
    RunScreenScript("btdaymthyr");
  }
  for (int i = 0; i < kDecadeWindow; ++i) DrawDecadeRow(date, dateEntry.firstDecade + i, 2 + 2 * i);
  DrawCenturyLabels(date);
}

void DrawMonthPicker(const CalendarDate& date) {
  Normal();
  Title();
  WriteAt(35, 4, " " + std::to_string(date.year) + " ");
  for (int month = 1; month <= 12; ++month) {
    if (month == date.month) Selected(); else Normal();
    WriteAt((month - 1) % 3 * 13 + 20, (month - 1) / 3 * 3 + 7,
            "  " + std::string(MonthName(month)) + "  ");
  }
  Normal();
  ClearLineFrom(1, 21);
  WriteAt(1, 22, std::string(15, ' '));
  SetBackColour(kBlack);
  SetTextColour(kLightCyan);
  WriteText("- Key the first letter of the month (try \"j\" repeatedly)");
  Normal();
}

}  // namespace

void ResetPickers() {
  dateEntry.yearOpen = dateEntry.monthOpen = dateEntry.dayOpen = dateEntry.timeOpen = false;
  dateEntry.timeMode = TimeMode::kHour;
  dateEntry.redrawAll = true;
  NoteOpenPickers();
}

void DateFieldKey(int slot, DatePart part) {
  CalendarDate& date = DateSlot(slot);
  if (dateEntry.timeOpen) return;
  if (OpenPart() != 0) {
    DatePickerKey(slot, static_cast<DatePart>(OpenPart()));
    return;
  }
  // the window follows the year, so that its decade shows near the middle on opening
  dateEntry.firstDecade = static_cast<int16_t>(std::max(1, DecadeOf(date.year) - 5));
  if (lastKey.code == key::kF2) {
    PickerSwitch(OpenFlag(part), dateEntry.savedDate, date, lastKey.ch, lastKey.code);
    dateEntry.redrawAll = true;
    NoteOpenPickers();
    ForgetKey();
    return;
  }
  const DateKeyResult result =
      InlineDateKey(part, lastKey.ch, lastKey.code, date, DateSlot(3 - slot), TodaysDate());
  if (result.wrapped) HighBeep();
}

void DrawDatePicker(int slot) {
  const int part = OpenPart();
  if (part == 0) return;
  const std::string code = PickerCode(slot, static_cast<DatePart>(part));
  helpPanel.screenCode = code;
  if (helpPanel.helpGroup != 0) {
    DrawHelpPanel(code);
    return;
  }
  const CalendarDate& date = DateSlot(slot);
  Normal();
  ScreenTag(code);
  if (part == 1) DrawYearPicker(date);
  if (part == 2) DrawMonthPicker(date);
  if (part == 3) DrawDayGrid(date);
  if (part != 1) RunScreenScript("btdaymthyr");
  dateEntry.redrawAll = false;
  Normal();
}

void DrawDayGrid(const CalendarDate& date) {
  Normal();
  Title();
  WriteAt(15, 3, " " + std::string(MonthName(date.month)) + " " + std::to_string(date.year));
  Normal();
  WriteAt(2, 5, " Sun.  Mon.  Tue.  Wed.  Thu.  Fri.  Sat.");
  const int first = MonthStartWeekday(date.year, date.month);
  const int last = MonthLength(date.year, date.month);
  const bool todaysMonth = today.year == date.year && today.month == date.month;
  for (int cell = 1; cell <= 37; ++cell) {
    const int day = cell - first + 1;
    const int column = (cell - 1) % 7 * 6 + 2, row = (cell - 1) / 7 * 3 + 7;
    if (day < 1 || day > last) {
      Dim();
      WriteAt(column, row, "  \xF0  ");
      continue;
    }
    const bool selected = day == date.day, blinking = todaysMonth && day == today.day;
    if (selected && blinking) SelectedBlink();
    else if (selected) Selected();
    else if (blinking) { Normal(); SetTextColour(kWhite + kBlink); }
    else Normal();
    WriteAt(column, row, " " + RightAligned(day, 2) + "  ");
  }
  Normal();
}

namespace {

// The hour as the picker shows it: 12 for 0 and 12, 13..23 as 1..11.
int TwelveHour(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }

void DrawTimeHeading(int slot, const ClockTime& time) {
  const bool hourMode = dateEntry.timeMode == TimeMode::kHour;
  Normal();
  Title();
  WriteAt(30, 3, std::string(slot == 2 ? "Event End Time - " : "Event Start Time - ") +
                     (hourMode ? "Hour" : "Minute"));
  const bool noon = time.hour == 12 && time.minute == 0;
  const std::string suffix = noon ? "NOON" : time.hour < 12 ? "AM" : "PM";
  std::string minute = std::to_string(time.minute);
  if (minute.size() < 2) minute = "0" + minute;
  if (hourMode) Selected(); else Normal();
  WriteAt(40, 5, RightAligned(TwelveHour(time.hour), 2));
  Normal();
  WriteText(":");
  if (!hourMode) Selected();
  WriteText(minute);
  Normal();
  WriteText(" ");
  if (hourMode) Selected();
  WriteText(suffix);
  Normal();
  WriteText("  ");
}

void DrawHourGrid(const ClockTime& time) {
  if (dateEntry.redrawAll) {
    Normal();
    Title();
    DrawBox(20, 7, 68, 15);
    RunScreenScript("tmscreenhr");
  }
  for (int hour = 0; hour < 24; ++hour) {
    if (hour == time.hour) Selected(); else Normal();
    WriteAt(hour % 6 * 7 + 23, hour / 6 * 2 + 8,
            " " + RightAligned(TwelveHour(hour), 2) + (hour < 12 ? " am " : " pm "));
  }
}

void DrawMinuteCell(int minute, int current) {
  if (minute == current) Selected(); else Normal();
  std::string text = " .";
  if (minute % 5 == 0 || minute == current)
    text = {static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10)};
  WriteAt(minute % 15 * 2 + 25, minute / 15 * 2 + 8, text);
}

// Only the cell left and the cell reached are drawn again after a move.
void DrawMinuteGrid(const ClockTime& time) {
  if (dateEntry.redrawAll) {
    Normal();
    Title();
    DrawBox(20, 7, 59, 15);
    for (int minute = 0; minute < 60; ++minute) DrawMinuteCell(minute, time.minute);
  } else if (dateEntry.shownMinute != time.minute) {
    if (dateEntry.shownMinute >= 0) DrawMinuteCell(dateEntry.shownMinute, time.minute);
    DrawMinuteCell(time.minute, time.minute);
  }
  dateEntry.shownMinute = static_cast<int8_t>(time.minute);
  Normal();
  ClearLineFrom(22, 17);
  if (dateEntry.midnightRefused) WriteText("The time cannot be changed to 12:00 A.M.");
}

// Enter, F10 or Escape: from the hours on to the minutes, from the minutes out of the picker;
// Escape puts back the time that was saved when the grid opened.
void CloseTimeGrid(ClockTime& time) {
  if (lastKey.ch == key::kEscape) time = dateEntry.savedTime;
  ClearScreen();
  dateEntry.redrawAll = true;
  dateEntry.midnightRefused = false;
  if (dateEntry.timeMode == TimeMode::kHour) {
    dateEntry.timeMode = TimeMode::kMinute;
    dateEntry.savedTime = time;
    dateEntry.shownMinute = -1;
  } else {
    dateEntry.timeMode = TimeMode::kHour;
    dateEntry.timeOpen = false;
    NoteOpenPickers();
  }
}

void TimePickerKey(int slot) {
  ClockTime& time = TimeSlot(slot);
  if (PickerHelp(TimeCode(slot))) return;
  if (lastKey.code == key::kF10) lastKey.ch = key::kEnter;
  if (lastKey.ch == key::kEnter || lastKey.ch == key::kEscape) {
    CloseTimeGrid(time);
    ForgetKey();
    return;
  }
  const ClockTime before = time;
  const bool hourMode = dateEntry.timeMode == TimeMode::kHour;
  int cell = (hourMode ? time.hour : time.minute) + 1;
  for (int i = 0; i < lastKey.repeat; ++i)
    GridCursor(lastKey.ch, lastKey.code, cell, hourMode ? 6 : 15, 4, GridLayout::kAcross);
  if (hourMode) {
    time.hour = static_cast<uint8_t>(cell - 1);
    StartNewHour(before, time);
  } else {
    time.minute = static_cast<uint8_t>(cell - 1);
  }
  if (time != before) {
    const bool refused = AvoidMidnight(time);
    dateEntry.midnightRefused = refused && !hourMode;
  }
  ForgetKey();
}

}  // namespace

void TimeFieldKey(int slot) {
  if (OpenPart() != 0) return;
  if (dateEntry.timeOpen) {
    TimePickerKey(slot);
    return;
  }
  if (lastKey.code == key::kF2) {
    dateEntry.savedTime = TimeSlot(slot);
    dateEntry.timeOpen = true;
    dateEntry.timeMode = TimeMode::kHour;
    dateEntry.redrawAll = true;
    dateEntry.midnightRefused = false;
    NoteOpenPickers();
    ClearScreen();
    ForgetKey();
    return;
  }
  if (lastKey.ch == 0) InlineTimeKey(lastKey.code, slot, TimeSlot(1), TimeSlot(2));
}

void DrawTimeEntry(int slot) {
  if (!dateEntry.timeOpen) return;
  const std::string_view code = TimeCode(slot);
  helpPanel.screenCode = code;
  if (helpPanel.helpGroup != 0) {
    DrawHelpPanel(code);
    return;
  }
  const ClockTime& time = TimeSlot(slot);
  const bool fixedParts = dateEntry.redrawAll;
  Normal();
  ScreenTag(code);
  DrawTimeHeading(slot, time);
  if (dateEntry.timeMode == TimeMode::kHour) DrawHourGrid(time); else DrawMinuteGrid(time);
  if (fixedParts) RunScreenScript("bttmscreen");
  dateEntry.redrawAll = false;
  Normal();
}
