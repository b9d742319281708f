#include "views/month_view.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_build.h"
#include "calendar/calendar_tables.h"
#include "calendar/date_texts.h"
#include "calendar/event_record.h"
#include "calendar/recurrence.h"
#include "events/event_commands.h"
#include "events/standard_activation.h"
#include "files/current_file.h"
#include "files/print_channel.h"
#include "files/program_table.h"
#include "platform/program_state.h"
#include "scripts/date_entry.h"
#include "scripts/help_panel.h"
#include "scripts/screen_script.h"
#include "toolkit/input.h"
#include "toolkit/list_cursor.h"
#include "toolkit/machine.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/working_record.h"
#include "views/month_calendar.h"
#include "views/month_lines.h"
#include "views/month_page.h"

MonthViewState monthView;
VESPRA_STATE(monthView);

namespace {

constexpr std::string_view kScreenCode = "VCMT";
constexpr int kHelpGroup = 1;
constexpr int8_t kMinHeight = 5, kMaxHeight = 18, kDefaultHeight = 12;
constexpr int kMaxDayMoves = 5;
constexpr int kSlowSpeedTest = 100;  // hundredths of a second
constexpr int kPanelColumn = 44, kLastPanelRow = 24;
constexpr int16_t kNothingToFollow = -1;

// The context bits of the command panel.
constexpr uint8_t kOnUserEvent = 128, kOnActiveStandard = 64, kOnInactiveStandard = 32;

constexpr uint8_t kAltA = platform::AltCode('a'), kAltZ = platform::AltCode('z');
constexpr uint8_t kAltM = platform::AltCode('m'), kAltY = platform::AltCode('y');

int SelectedDay() { return DateSlot(1).day; }
int DayCount() { return monthCalendar.dayCount[SelectedDay()]; }
bool OnList() { return monthView.focus == Side::kRight; }

// The list's own colours, and the cursor's, on the side that has the focus.
void ListColours() {
  SetTextColour(kWhite);
  SetBackColour(OnList() ? kRed : kBlack);
}
void CursorColours() {
  SetTextColour(OnList() ? kRed : kBlack);
  SetBackColour(kLightGrey);
}

// The right panel is written line by line downwards; nothing goes below row 24.
class PanelWriter {
 public:
  // Writes at the panel's next row in the colours set now and clears the rest of the row.
  void Line(std::string_view text) {
    if (!Start()) return;
    WriteText(text);
    Finish();
  }
  bool Start() {
    if (row_ > kLastPanelRow) return false;
    GotoXY(kPanelColumn, row_);
    return true;
  }
  void Finish() {
    ClearEol();
    ++row_;
  }
  int Row() const { return row_; }

 private:
  int row_ = 2;
};

void DrawCategoryLine(int day) {
  const MonthCalendar& m = monthCalendar;
  if (day < 1 || day > m.monthLength) return;
  const int cell = m.firstWeekday + day - 1;
  Dim();
  WriteAt((cell - 1) % 7 * 6 + 2, (cell - 1) / 7 * 3 + 8,
          CategoryLineText(day, day == SelectedDay() ? monthView.listTop : 1));
  Normal();
}

void DrawListRows(PanelWriter& panel, int day) {
  const MonthCalendar& m = monthCalendar;
  for (int k = 1; k <= monthView.listHeight; ++k) {
    const int entry = monthView.listTop + k - 1;
    const int row = panel.Row();
    if (entry == monthView.listCursor && entry <= m.dayCount[day]) CursorColours();
    else ListColours();
    panel.Line(entry <= m.dayCount[day] ? DayListLine(day, entry) : "");
    if (entry <= m.dayCount[day] && m.overlapDepth[day][entry] > 0 && row <= kLastPanelRow) {
      // the overlap mark blinks in the colours of its row
      SetTextColour((entry == monthView.listCursor ? (OnList() ? kRed : kBlack) : kWhite) + kBlink);
      WriteAt(69, row, "^");
    }
  }
}

void DrawHighlightedEvent(PanelWriter& panel, int row) {
  const CalendarDate& date = DateSlot(1);
  Normal();
  panel.Line("");
  if (panel.Start()) {
    OneBlank();
    CursorColours();
    WriteText(RightAligned(monthView.listCursor, 2) + " " + std::string(DescriptionOf(row)) + " ");
    Normal();
    panel.Finish();
  }
  if (panel.Start()) {
    WriteText("   ");
    CursorColours();
    if (TimeKindOf(StartOf(row), EndOf(row)) == TimeKind::kNoTime) WriteText(" (Time is Not Applicable)");
    else WriteText(" " + EventTimeText(row).longForm + std::string(7, ' ') + " ");
    Normal();
    panel.Finish();
  }
  panel.Line("    " + std::string(CategoryText(eventTable.category[row])));
  panel.Line("    " + FilledFrequencyName(eventTable.frequency[row], EventDateOf(row),
                                          eventTable.plusDays[row]));
  const std::string range = DateRangeText(row);
  panel.Line(std::string(5, ' ') + range.substr(5, 15) + range.substr(25, 12));
  if (KindOf(eventTable.frequency[row]) == FrequencyKind::kYearly)
    panel.Line("    " + std::to_string(date.year - eventTable.eventYear[row]) + " years from start date.");
  else
    panel.Line("");
}

void DrawLegend(PanelWriter& panel) {
  constexpr const char* kLegend[] = {" ", " - Change the month by keying the",
                                     "   1st letter (try \"j\" repeatedly).",
                                     " - Drag with the left mouse button", "   to switch sides."};
  Normal();
  Title();
  for (const char* line : kLegend) panel.Line(line);
  Normal();
}

void DrawRightPanel(const std::string& dateText) {
  const int day = SelectedDay(), count = DayCount();
  Normal();
  WriteAt(kPanelColumn, 1, "");
  ClearEol();
  ListColours();
  PanelWriter panel;
  panel.Line("  ------- " + dateText + " -------");
  panel.Line(OnList() ? std::string(7, ' ') + "\x18,\x19" : "");
  DrawListRows(panel, day);
  ListColours();
  panel.Line("");
  panel.Line(MoreIndicatorText(monthView.listTop + monthView.listHeight - 1, count) +
             EntryCounterText(monthView.listCursor, count, kMaxPerDay));
  if (count == 0) {
    Normal();
    for (int i = 0; i < 7; ++i) panel.Line("");
  } else {
    DrawHighlightedEvent(panel, monthCalendar.dayEvents[day][monthView.listCursor]);
  }
  DrawLegend(panel);
  while (panel.Row() <= kLastPanelRow) panel.Line("");
}

void DrawTimeBar(const std::string& dateText) {
  const TimeBar bar = TimeBarOf(SelectedDay());
  if (bar.marked) Normal();
  else Dim();
  WriteAt(16, 22, "Time - " + dateText);
  WriteAt(16, 23, bar.bar);
  WriteAt(16, 24, kTimeScale);
  Normal();
}

// The whole view: on a cleared screen, since the build's notice stands between the cells.
void DrawFrame() {
  Normal();
  ClearScreen();
  ScreenTag("VM");
  SetTextColour(OnList() ? kBlue : kLightCyan);
  RunScreenScript("monthframe");
  RunScreenScript("btvcmthxx");
  RunScreenScript(OnList() ? "btvcmthrt" : "btvcmthlf");
  Normal();
  for (int day = 1; day <= monthCalendar.monthLength; ++day) DrawCategoryLine(day);
  monthView.redraw = false;
}

void DrawView() {
  const CalendarDate& date = DateSlot(1);
  const DateInfo info = DescribeDate(date);
  const std::string dateText = DateText(date, info.weekday);
  if (monthView.redraw) DrawFrame();
  if (monthView.categoryLineDay != date.day) DrawCategoryLine(monthView.categoryLineDay);
  DrawCategoryLine(date.day);
  monthView.categoryLineDay = date.day;
  DrawDayGrid(date);
  DrawRightPanel(dateText);
  DrawTimeBar(dateText);
}

// The list cursor on the last entry of the selected day that shows the updated row, then
// the list clamped to the day as the rebuild left it.
void FollowUpdatedRow() {
  MonthViewState& view = monthView;
  BuildMonthCalendar();
  const int day = SelectedDay();
  for (int entry = 1; entry <= DayCount(); ++entry)
    if (monthCalendar.dayEvents[day][entry] == view.updatedRow) view.listCursor = static_cast<int16_t>(entry);
  MoveListCursor(0, 0, view.listCursor, view.listTop, view.listHeight, 1,
                 static_cast<int16_t>(std::max(DayCount(), 1)));
  view.updatedRow = kNothingToFollow;
}

// What changed since the previous pass: a new month is built (not under a picker: it is
// built when the picker closes), a new day starts its list at the top.
void FollowDate() {
  const CalendarDate& date = DateSlot(1);
  if (monthView.updatedRow != kNothingToFollow) FollowUpdatedRow();
  if (date.year != monthView.previousYear || date.month != monthView.previousMonth) {
    if (!dateEntry.pickerOpen) BuildMonthCalendar();
    monthView.listCursor = monthView.listTop = 1;
    monthView.redraw = true;
  } else if (date.day != monthView.previousDay) {
    monthView.listCursor = monthView.listTop = 1;
  }
  monthView.previousYear = date.year;
  monthView.previousMonth = date.month;
  monthView.previousDay = date.day;
}

uint8_t ContextMask() {
  if (monthView.selectedEvent == 0) return 0;
  const uint8_t kind = eventTable.kind[monthView.selectedEvent];
  return kind == kUserEvent ? kOnUserEvent : kind == kActiveStandard ? kOnActiveStandard : kOnInactiveStandard;
}

void PassHelpPanel() {
  helpPanel.preparedMask = ContextMask();
  if (helpPanel.helpGroup == 0) OpenHelpPanel(kScreenCode, kHelpGroup);
  else HandleHelpKey(kScreenCode, lastKey.repeat);
  helpPanel.preparedMask = 0;
}

void Refuse(const char* script) {
  RunScreenScript(script);
  PressAnyKey();
}

// The list cursor follows the row an add or a change stored.
void FollowStored(EventUpdate update) {
  if (update.changed) monthView.updatedRow = static_cast<int16_t>(update.row);
}

// A new user event on the selected day, at the end of the user events, from a blank model.
void AddEvent() {
  DiskSpaceFigures space;
  (void)DiskSpace(currentFile.drive[0], space);  // a drive that does not answer shows zero
  if (space.freeBytes < kEventLineBytes) {
    Refuse("ucfulldisk");
    return;
  }
  if (eventTable.count >= kMaxEvents) {
    Refuse("ucfulltab");
    return;
  }
  const CalendarDate day = DateSlot(1);
  const DateInfo info = DescribeDate(day);
  working = EventRecord{};  // a user event "Once" with no time, a blank text, category 5
  working.eventDate = working.closeDate = day;
  working.weekday = info.weekday;
  working.weekOfMonth = info.weekOfMonth;
  const int lastUserEvent = eventTable.firstStandard - 1;  // the new event goes in after it
  FollowStored(EditEvent(EditMode::kAdd, lastUserEvent, AddModel::kBlankDay));
}

// A delete or a deactivation leaves no row to follow; the day is built again.
void Delete() {
  if (DeleteEvent(monthView.selectedEvent).changed) monthView.updatedRow = 0;
}
void Deactivate() {
  if (SwitchStandardEvent(monthView.selectedEvent, StandardSwitch::kDeactivate)) monthView.updatedRow = 0;
}

// The events commands. The event screens work on date slot 1, so the view's date is kept
// round them; every command leaves no key behind and redraws the whole view.
void RunEventCommand() {
  const uint8_t code = lastKey.ch == 0 ? lastKey.code : 0;
  const bool needsEvent = code == key::kDelete || code == kAltZ || code == key::kF2;
  if (code != key::kDelete && code != kAltA && code != kAltZ && code != key::kF2 &&
      code != key::kF9 && code != key::kInsert)
    return;
  if (code == kAltA || (needsEvent && monthView.selectedEvent == 0)) {
    LowBeep();
  } else {
    const CalendarDate date = DateSlot(1);
    monthView.updatedRow = kNothingToFollow;
    if (code == key::kDelete) Delete();
    else if (code == kAltZ) Deactivate();
    else if (code == key::kF2) FollowStored(EditEvent(EditMode::kChange, monthView.selectedEvent));
    else AddEvent();  // Ins keeps the typing mode the reader switched with it
    DateSlot(1) = date;
    ClearScreen();
    monthView.redraw = true;
  }
  lastKey.ch = 0;
  lastKey.code = 0;
}

// Alt+M and Alt+Y open the month or the year picker; the date keys go to that part.
void PickerKeys() {
  if (lastKey.ch != 0) return;
  if (lastKey.code == key::kF2) lastKey.code = 0;
  if (lastKey.code != kAltM && lastKey.code != kAltY) return;
  monthView.dateKeysMode = lastKey.code == kAltM ? DatePart::kMonth : DatePart::kYear;
  lastKey.code = key::kF2;
}

// Left and Right a day, Up and Down a week, round the calendar's ends.
void MoveDay() {
  int step = 0;
  switch (lastKey.code) {
    case key::kLeft: step = -1; break;
    case key::kRight: step = 1; break;
    case key::kUp: step = -7; break;
    case key::kDown: step = 7; break;
    default: return;
  }
  CalendarDate& date = DateSlot(1);
  // a slow machine moves one day per mouse step, so that the view keeps up with the mouse
  const int limit = inputState.speedHundredths > kSlowSpeedTest ? 1 : kMaxDayMoves;
  const int times = std::min<int>(lastKey.repeat, limit);
  for (int i = 0; i < times; ++i) {
    int32_t number = DayNumberOf(date.year, date.month, date.day) + step;
    if (number < 1) number = MaxDayNumber;
    if (number > MaxDayNumber) number = 1;
    (void)DateOfDayNumber(number, date);  // inside the calendar by the wrap above
  }
}

void HandleKey() {
  MonthViewState& view = monthView;
  const int day = SelectedDay();
  view.selectedEvent = DayCount() > 0 ? monthCalendar.dayEvents[day][view.listCursor] : 0;
  PassHelpPanel();
  RunEventCommand();
  PickerKeys();
  if (lastKey.ch == key::kEscape && OnList()) lastKey.ch = key::kTab;
  SideSwitch(lastKey.ch, lastKey.code, view.focus);
  bool heightChanged = false;
  AdjustListHeight(view.listHeight, heightChanged, lastKey.ch, kMinHeight, kMaxHeight, kDefaultHeight);
  if (lastKey.ch == 0 && IsPrintKey(lastKey.code)) {
    PrintMonth();
    view.redraw = true;
  }
  if (!OnList()) MoveDay();
  const bool digit = KeypadDigit(lastKey.ch, lastKey.code);
  if (DayCount() > 0 && (OnList() || digit || heightChanged || !IsArrowKey(lastKey.code)))
    ApplyListKey(view.listCursor, view.listTop, view.listHeight, 1, static_cast<int16_t>(DayCount()));
  if (IsArrowKey(lastKey.code)) lastKey.code = 0;
}

void OnePass() {
  helpPanel.screenCode = kScreenCode;
  if (dateEntry.pickerOpen) DrawDatePicker(1);
  if (monthView.pickerWasOpen && !dateEntry.pickerOpen) monthView.previousYear = -1;
  monthView.pickerWasOpen = dateEntry.pickerOpen;
  if (!dateEntry.pickerOpen && helpPanel.helpGroup == 0) monthView.dateKeysMode = DatePart::kMonth;
  else monthView.redraw = true;
  FollowDate();
  if (!dateEntry.pickerOpen) {
    if (helpPanel.helpGroup != 0) DrawHelpPanel(kScreenCode);
    else DrawView();
    inputState.clockColumn = 12;
    inputState.clockRow = 1;
    if (!OnList()) {
      inputState.stepExtraX = 12;
      inputState.stepExtraY = 7;
    }
  }
  ReadInput();
  const Side focus = monthView.focus;
  if (!dateEntry.pickerOpen) HandleKey();
  DateFieldKey(1, monthView.dateKeysMode);
  if (monthView.focus != focus) monthView.redraw = true;
}

// The page of boxes, each day's first entries in its box.
void PrintCalendarPage() {
  const MonthCalendar& m = monthCalendar;
  std::vector<std::vector<std::string_view>> cellTexts(m.monthLength + 1);
  for (int day = 1; day <= m.monthLength; ++day)
    for (int entry = 1; entry <= m.dayCount[day] && entry <= kCellLines; ++entry)
      cellTexts[day].push_back(DescriptionOf(m.dayEvents[day][entry]));
  PrintHeader();
  for (const std::string& line : MonthPageLines(m.year, m.month, cellTexts)) {
    if (printChannel.printError != 0) return;
    PrintText(line);
  }
}

void PrintDayList(int day) {
  const MonthCalendar& m = monthCalendar;
  if (m.dayCount[day] == 0 && printChannel.printScope == PrintScope::kWhole) return;
  PrintText("\r\n" + ListHeading(monthCalendar, day) + "\r\n");
  for (int entry = 1; entry <= m.dayCount[day] && printChannel.printError == 0; ++entry)
    PrintText(ListEntry(eventTable, monthCalendar, day, entry) + "\r\n");
}

}  // namespace

void PrintMonth() {
  const CalendarDate& date = DateSlot(1);
  const DateInfo info = DescribeDate(date);
  OpenPrintChannel("CPMONTH.PRT");
  const bool whole = printChannel.printScope == PrintScope::kWhole;
  if (whole) PrintCalendarPage();
  PrintHeader();
  PrintSourceLine();
  const int first = whole ? 1 : date.day, last = whole ? info.monthLength : date.day;
  for (int day = first; day <= last && printChannel.printError == 0; ++day) PrintDayList(day);
  PrintText(kEndOfList);
  ClosePrintChannel();
}

void RunMonthView() {
  ResetPickers();
  Normal();
  ClearScreen();
  helpPanel.helpGroup = 0;
  monthView.redraw = true;
  monthView.previousYear = 0;
  monthView.previousMonth = monthView.previousDay = 0;
  monthView.categoryLineDay = 0;
  monthView.pickerWasOpen = false;
  monthView.focus = Side::kLeft;
  monthView.dateKeysMode = DatePart::kMonth;
  monthView.listCursor = monthView.listTop = 1;
  monthView.updatedRow = kNothingToFollow;
  do {
    OnePass();
  } while (lastKey.ch != key::kEscape);
  Normal();
  ClearScreen();
}
