#include "calc/date_calculator.h"

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "calendar/calendar_tables.h"
#include "calendar/date_arithmetic.h"
#include "calendar/event_record.h"
#include "calendar/field_reader.h"
#include "platform/program_state.h"
#include "scripts/date_entry.h"
#include "scripts/help_panel.h"
#include "scripts/screen_script.h"
#include "toolkit/date_block.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/text_editor.h"
#include "toolkit/today.h"
#include "toolkit/widgets.h"
#include "toolkit/working_record.h"

namespace {

constexpr std::string_view kScreenCode = "FDTD";
constexpr int kDaysField = 4, kLastField = 7;
constexpr int kDaysWidth = 7;

enum class Status { kValid, kInvalidDays, kOutOfRange };

struct DateCalculator {
  CalendarDate calculatorFromDate{0, 1, 1};  // year 0 until the first visit
  std::string daysText = std::string(kDaysWidth, ' ');
  int field = kDaysField;  // 1-3 the from date's year, month, day; 4 the days; 5-7 the to date's
  int editPosition = 1;
  Status status = Status::kValid;
  int32_t days = 0;
  int16_t years = 0;
  uint8_t months = 0, daysPart = 0;
};
DateCalculator dateCalculator;
VESPRA_STATE(dateCalculator);

// Fields 1-3 edit date slot 1, fields 5-7 date slot 2 (the days field counts with the to date).
int SlotOf(int field) { return field <= 3 ? 1 : 2; }
DatePart PartOf(int field) { return static_cast<DatePart>(field <= 3 ? field : field - 4); }

std::string SignedDays(int32_t days) { return (days > 0 ? "+" : "") + std::to_string(days); }

void Calculate() {
  DateCalculator& c = dateCalculator;
  c.status = Status::kValid;
  if (c.field == kDaysField) {
    int typed = 0;
    if (!WholeNumber(CleanNumberInput(c.daysText), std::numeric_limits<int32_t>::min(),
                     std::numeric_limits<int32_t>::max(), typed)) {
      c.status = Status::kInvalidDays;
      return;
    }
    c.days = typed;
    CalendarDate date;
    if (DatePlusDays(DateSlot(1), typed, date))
      DateSlot(2) = date;
    else
      c.status = Status::kOutOfRange;
    return;
  }
  c.days = DaysBetween(DateSlot(1), DateSlot(2));
  c.daysText = PadRight(SignedDays(c.days), kDaysWidth);
}

// Counted from the earlier date to the later one, whichever slot holds it.
void YearsMonthsDays() {
  DateCalculator& c = dateCalculator;
  const bool backwards = c.days < 0;
  const DateSpan span = SpanBetween(backwards ? DateSlot(2) : DateSlot(1), backwards ? DateSlot(1) : DateSlot(2));
  c.years = span.years;
  c.months = span.months;
  c.daysPart = span.days;
}

std::string_view StatusText(Status status, int field) {
  switch (status) {
    case Status::kOutOfRange: return "**** \"To\" Date out of calendar range.";
    case Status::kInvalidDays: return "**** Invalid Number of Days keyed.   ";
    case Status::kValid: break;
  }
  return field == kDaysField ? "** \"To\" Date calculated.             "
                             : "** Difference calculated.            ";
}

void DrawScreen() {
  const DateCalculator& c = dateCalculator;
  RunScreenScript("arithscrm");
  RunScreenScript(c.field == kDaysField ? "arithscr4" : "arithscrn4");
  RunScreenScript("arithscrx");
  Normal();
  ScreenTag(kScreenCode);
  ShowDateBlock(c.field <= 3 ? c.field : 0, 1, 5);
  Title();
  DrawBox(12, 4, 65, 14);
  Normal();
  if (c.status == Status::kValid) {
    WriteAt(2, 13, RightAligned(c.years, 3));
    WriteAt(3, 14, RightAligned(c.months, 2));
    WriteAt(3, 15, RightAligned(c.daysPart, 2));
  }
  GotoXY(30, 9);
  FieldBracket(c.daysText);
  InsertIndicator(inputState.insertMode, inputState.caseState);
  if (c.field != kDaysField || c.status == Status::kValid)
    ShowDateBlock(c.field > kDaysField ? c.field - kDaysField : 0, 2, 11);
  else
    RunScreenScript("arinvalid");
  Normal();
  if (c.status != Status::kValid) HighBeep();
  WriteAt(22, 15, StatusText(c.status, c.field));
  if (c.field == kDaysField) {
    ShowTypingCursor(inputState.insertMode);
    GotoXY(30 + c.editPosition, 9);
  } else {
    HideCursor();
  }
}

// The date fields have a menu each: groups 1-3 for the from date, 4-6 for the to date.
void PassHelpPanel() {
  const int field = dateCalculator.field;
  if (helpPanel.helpGroup == 0)
    OpenHelpPanel(kScreenCode, field <= 3 ? field : field - 1);
  else
    HandleHelpKey(kScreenCode, lastKey.repeat);
}

void EditDays() {
  DateCalculator& c = dateCalculator;
  if (lastKey.code == key::kUp || lastKey.code == key::kDown) c.editPosition = 1;
  TextBlock block{std::span(&c.daysText, 1), c.editPosition, 1};
  for (int i = 0; i < lastKey.repeat; ++i) EditKey(block, lastKey, inputState.insertMode);
  c.editPosition = block.column;
}

void OnePass() {
  DateCalculator& c = dateCalculator;
  helpPanel.screenCode = kScreenCode;
  if (dateEntry.pickerOpen) DrawDatePicker(SlotOf(c.field));
  if (!dateEntry.pickerOpen || lastKey.code == key::kF10) Calculate();
  if (c.status == Status::kValid) YearsMonthsDays();
  if (!dateEntry.pickerOpen) {
    if (helpPanel.helpGroup != 0) DrawHelpPanel(kScreenCode);
    else DrawScreen();
    inputState.clockColumn = 12;
    inputState.clockRow = 1;
  }
  if (c.field == kDaysField) inputState.keepTypeAhead = true;
  ReadInput();
  const bool pickerOpen = dateEntry.pickerOpen;
  if (!pickerOpen && c.field != kDaysField) {
    if (lastKey.fromMouse) DropSideKeys(lastKey.code);
    PassHelpPanel();
  }
  if (!pickerOpen)
    for (int i = 0; i < lastKey.repeat; ++i) StepField(lastKey.code, c.field, 1, kLastField);
  if (c.field != kDaysField) DateFieldKey(SlotOf(c.field), PartOf(c.field));
  if (c.field == kDaysField) EditDays();
}

}  // namespace

void RunDateCalculator() {
  DateCalculator& c = dateCalculator;
  ResetPickers();
  if (c.calculatorFromDate.year == 0) c.calculatorFromDate = {today.year, today.month, today.day};
  DateSlot(1) = c.calculatorFromDate;
  c.field = kDaysField;
  c.years = 0;
  c.months = c.daysPart = 0;
  c.editPosition = 1;
  Normal();
  ClearScreen();
  helpPanel.helpGroup = 0;
  do {
    OnePass();
  } while (lastKey.ch != key::kEscape);
  c.calculatorFromDate = DateSlot(1);
  Normal();
  ClearScreen();
}
