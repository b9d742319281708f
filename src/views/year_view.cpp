#include "views/year_view.h"

#include <string_view>

#include "calendar/calendar_tables.h"
#include "calendar/date_texts.h"
#include "calendar/event_record.h"
#include "files/print_channel.h"
#include "platform/program_state.h"
#include "scripts/date_entry.h"
#include "scripts/help_panel.h"
#include "scripts/screen_script.h"
#include "toolkit/date_keys.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/today.h"
#include "toolkit/widgets.h"
#include "toolkit/working_record.h"

YearViewState yearView;
VESPRA_STATE(yearView);

namespace {

constexpr std::string_view kScreenCode = "VCYR";
constexpr int kHelpGroup = 1;
constexpr int kCells = 42;

// Where month k of a layout (counted from 1 on the screen) puts its title, its weekday
// header and its first week row, and how wide a day cell is.
struct MonthPlace {
  int titleColumn, titleRow, headerColumn, headerRow, firstWeekRow, cellWidth;
};

MonthPlace PlaceOf(int layout, int k) {
  if (layout == 1) {
    constexpr int columns[] = {7, 26, 45, 64}, rows[] = {1, 9, 17};
    const int column = columns[(k - 1) % 4], row = rows[(k - 1) / 4];
    return {column, row, column - 2, row + 1, row + 2, 2};
  }
  constexpr int columns[] = {10, 35, 60}, rows[] = {3, 14};
  const int column = columns[(k - 1) % 3], row = rows[(k - 1) / 3];
  return {column, row, column - 5, row + 2, row + 4, 3};
}

// The six-month window starts in January, April or July.
int WindowStart(int month) { return month <= 3 ? 1 : month <= 6 ? 4 : 7; }

// Cell c (1-42, Sunday first) of a month: its day, or 0 outside the month.
int DayOfCell(int c, const DateInfo& first) {
  const int day = c - first.monthStartWeekday + 1;
  return day >= 1 && day <= first.monthLength ? day : 0;
}

std::string CellText(int day) { return day == 0 ? "  " : RightAligned(day, 2); }

void DrawMonth(int year, int month, int k) {
  const int layout = yearView.yearLayout;
  const MonthPlace place = PlaceOf(layout, k);
  const DateInfo first = DescribeDate(year, month, 1);
  Banner();
  WriteAt(place.titleColumn, place.titleRow, " " + std::string(MonthName(month)) + " ");
  Normal();
  Title();  // yellow on the blue of the cells
  WriteAt(place.headerColumn, place.headerRow,
          layout == 1 ? " S M T W T F S" : " S  M  T  W  T  F  S");
  for (int c = 1; c <= kCells; ++c) {
    const int day = DayOfCell(c, first);
    const int weekday = (c - 1) % 7 + 1;
    Normal();
    if (layout == 1 && weekday % 2 == 0) SetTextColour(kLightCyan);
    if (day != 0 && year == today.year && month == today.month && day == today.day) SelectedBlink();
    GotoXY(place.headerColumn + (weekday - 1) * place.cellWidth, place.firstWeekRow + (c - 1) / 7);
    WriteText(CellText(day));
    if (layout == 2) {
      Normal();
      OneBlank();
    }
  }
}

void DrawYear() {
  CalendarDate& date = DateSlot(1);
  RunScreenScript("btvcyrxx");
  SetTextColour(kWhite);
  SetBackColour(kRed);
  WriteAt(38, 1, " " + std::to_string(date.year) + " ");
  date.month = static_cast<uint8_t>(WindowStart(date.month));
  if (yearView.yearLayout == 1) {
    for (int m = 1; m <= 12; ++m) DrawMonth(date.year, m, m);
  } else {
    for (int k = 1; k <= 6; ++k) DrawMonth(date.year, date.month + k - 1, k);
  }
  Normal();
}

void PassHelpPanel() {
  if (helpPanel.helpGroup == 0) OpenHelpPanel(kScreenCode, kHelpGroup);
  else HandleHelpKey(kScreenCode, lastKey.repeat);
}

// The window keys move the month field by a row of three months, within January-July.
void WindowKey() {
  uint8_t& month = DateSlot(1).month;
  switch (lastKey.code) {
    case key::kHome: case key::kPgUp: month = 1; break;
    case key::kEnd: case key::kPgDn: month = 7; break;
    case key::kUp: month = static_cast<uint8_t>(month > 3 ? month - 3 : 1); break;
    case key::kDown: month = static_cast<uint8_t>(month < 4 ? month + 3 : 7); break;
    default: break;
  }
}

void HandleKey() {
  if (lastKey.fromMouse) DropSideKeys(lastKey.code);
  PassHelpPanel();
  WindowKey();
  if (lastKey.ch == key::kTab || lastKey.code == key::kShiftTab) {
    ClearScreen();
    yearView.yearLayout = yearView.yearLayout == 1 ? 2 : 1;
  }
  if (lastKey.ch == 0 && IsPrintKey(lastKey.code)) PrintYear();
}

std::string CrLf(int times = 1) {
  std::string text;
  for (int i = 0; i < times; ++i) text += "\r\n";
  return text;
}

}  // namespace

std::string YearPrintText(int year) {
  std::string text = std::string(35, ' ') + std::to_string(year) + CrLf(3);
  for (int band = 0; band < 4; ++band) {
    DateInfo first[3];
    for (int i = 0; i < 3; ++i) first[i] = DescribeDate(year, band * 3 + i + 1, 1);
    for (int i = 0; i < 3; ++i)
      text += std::string(7, ' ') + std::string(MonthName(band * 3 + i + 1)) + std::string(10, ' ');
    text += CrLf(2);
    for (int i = 0; i < 3; ++i) text += " " + std::string(" S  M  T  W  T  F  S") + std::string(5, ' ');
    text += CrLf(2);
    for (int week = 1; week <= 6; ++week) {
      for (int i = 0; i < 3; ++i) {
        for (int c = 1; c <= 7; ++c) text += " " + CellText(DayOfCell(7 * (week - 1) + c, first[i]));
        text += std::string(5, ' ');
      }
      text += CrLf();
    }
    text += CrLf(2);
  }
  return text;
}

void PrintYear() {
  OpenPrintChannel("CPYEAR.PRT");
  PrintHeader();
  const std::string text = YearPrintText(DateSlot(1).year);
  // line by line, so that a failure ends the printout where it happened
  for (size_t start = 0; start < text.size() && printChannel.printError == 0;) {
    const size_t end = text.find('\n', start) + 1;
    PrintText(std::string_view(text).substr(start, end - start));
    start = end;
  }
  ClosePrintChannel();
}

void RunYearView() {
  CalendarDate& date = DateSlot(1);
  const uint8_t month = date.month, day = date.day;
  ResetPickers();
  Normal();
  ClearScreen();
  helpPanel.helpGroup = 0;
  date.month = 1;
  do {
    helpPanel.screenCode = kScreenCode;
    if (dateEntry.pickerOpen) DrawDatePicker(1);
    else if (helpPanel.helpGroup != 0) DrawHelpPanel(kScreenCode);
    else DrawYear();
    ReadInput();
    if (!dateEntry.pickerOpen) HandleKey();
    DateFieldKey(1, DatePart::kYear);
  } while (lastKey.ch != key::kEscape);
  date.month = month;
  date.day = day;
  ClampDay(date);
  Normal();
  ClearScreen();
}
