#include "overlap/overlap_span.h"

#include <string_view>

#include "calendar/event_record.h"
#include "files/program_table.h"
#include "overlap/overlap_report.h"
#include "platform/program_state.h"
#include "scripts/date_entry.h"
#include "scripts/help_panel.h"
#include "scripts/screen_script.h"
#include "toolkit/date_block.h"
#include "toolkit/input.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"
#include "toolkit/working_record.h"

OverlapCheck overlapCheck;
VESPRA_STATE(overlapCheck);

namespace {

constexpr std::string_view kScreenCode = "FDTD";
constexpr int kProceedField = 7;

// Fields 1-3 edit date slot 1, the from date; fields 4-6 date slot 2, the to date.
int SlotOf(int field) { return field <= 3 ? 1 : 2; }
DatePart PartOf(int field) { return static_cast<DatePart>(field <= 3 ? field : field - 3); }

std::string_view FirstMessage() {
  const OverlapCheck& check = overlapCheck;
  if (check.spanFromKey > check.spanToKey)
    return "The span ends prior to its start.  NO OVERLAPS WILL BE REPORTED.";
  if (check.spanFromKey == check.eventStartKey && check.spanToKey == check.eventCloseKey)
    return "The from-to span is now set to the date range of the event (the usual ";
  if (check.spanFromKey < check.eventStartKey)
    return "The selected span begins prior to the event start date - IGNORED.";
  if (check.spanFromKey > check.eventCloseKey)
    return "THE SELECTED SPAN BEGINS AFTER THE END DATE OF THE EVENT.";
  if (check.spanFromKey > check.eventStartKey) return "The selected \"from\" date has narrowed the range.";
  return "";
}

std::string_view SecondMessage() {
  const OverlapCheck& check = overlapCheck;
  if (check.spanFromKey > check.spanToKey) return "";
  if (check.spanFromKey == check.eventStartKey && check.spanToKey == check.eventCloseKey)
    return "choice).  You can use this screen to narrow the range, if you wish.";
  if (check.spanToKey > check.eventCloseKey)
    return "The selected span ends after the event close date - IGNORED.";
  if (check.spanToKey < check.eventStartKey)
    return "THE SELECTED SPAN ENDS PRIOR TO THE START DATE OF THE EVENT.";
  if (check.spanToKey < check.eventCloseKey) return "The selected  \"to\"  date has narrowed the range.";
  return "";
}

void DrawSpanScreen() {
  RunScreenScript("olspandttm");
  Normal();
  ScreenTag(kScreenCode);
  ShowDateBlock(overlapCheck.field <= 3 ? overlapCheck.field : 0, 1, 7);
  ShowDateBlock(overlapCheck.field >= 4 && overlapCheck.field <= 6 ? overlapCheck.field - 3 : 0, 2, 11);
  Normal();
  GotoXY(10, 18);
  WriteClear(FirstMessage());
  GotoXY(10, 19);
  WriteClear(SecondMessage());
  if (overlapCheck.field == kProceedField) Selected();
  WriteAt(29, 15, overlapCheck.field == kProceedField ? " <ENTER>: Proceed " : " <F10>: Proceed   ");
  Normal();
  RunScreenScript(overlapCheck.field == kProceedField ? "btolspan7" : "btolspann7");
  RunScreenScript("btolspanx");
  DrawSubjectHeader();
  Title();
  DrawBox(12, 6, 66, 16);
  Normal();
  HideCursor();
}

void PassHelpPanel() {
  if (helpPanel.helpGroup == 0) OpenHelpPanel(kScreenCode, overlapCheck.field);
  else HandleHelpKey(kScreenCode, lastKey.repeat);
}

bool Proceeds() {
  return (lastKey.ch == 0 && lastKey.code == key::kF10) ||
         (lastKey.ch == key::kEnter && overlapCheck.field == kProceedField);
}

void OnePass() {
  helpPanel.screenCode = kScreenCode;
  overlapCheck.spanFromKey = DateKeyOf(DateSlot(1));
  overlapCheck.spanToKey = DateKeyOf(DateSlot(2));
  if (dateEntry.pickerOpen) DrawDatePicker(SlotOf(overlapCheck.field));
  else if (helpPanel.helpGroup != 0) DrawHelpPanel(kScreenCode);
  else DrawSpanScreen();
  ReadInput();
  if (!dateEntry.pickerOpen) {
    if (lastKey.fromMouse) DropSideKeys(lastKey.code);
    if (overlapCheck.field < kProceedField) PassHelpPanel();
    for (int i = 0; i < lastKey.repeat; ++i) StepField(lastKey.code, overlapCheck.field, 1, kProceedField);
  }
  if (overlapCheck.field < kProceedField)
    DateFieldKey(SlotOf(overlapCheck.field), PartOf(overlapCheck.field));
  overlapCheck.spanFromKey = DateKeyOf(DateSlot(1));
  overlapCheck.spanToKey = DateKeyOf(DateSlot(2));
}

// `first` holds the subject's first occurrence and its close date. Leaves confirmed set when
// the user proceeds; the span is then in spanFromKey and spanToKey.
void SelectOverlapSpan(const RecurrenceCursor& first) {
  overlapCheck.confirmed = false;
  ResetPickers();
  DateSlot(1) = first.date;
  DateSlot(2) = first.close;
  overlapCheck.spanFromKey = overlapCheck.eventStartKey = DateKeyOf(DateSlot(1));
  overlapCheck.spanToKey = overlapCheck.eventCloseKey = DateKeyOf(DateSlot(2));
  overlapCheck.field = kProceedField;
  Normal();
  ClearScreen();
  helpPanel.helpGroup = 0;
  if (first.date.year == first.close.year && first.date.month == first.close.month) {
    overlapCheck.confirmed = true;  // nothing to narrow inside one month
    return;
  }
  do {
    OnePass();
  } while (lastKey.ch != key::kEscape && !Proceeds());
  overlapCheck.confirmed = lastKey.ch != key::kEscape;
  Normal();
  ClearScreen();
}

void Refuse(std::string_view script) {
  RunScreenScript(script);
  PressAnyKey();
}

}  // namespace

void DrawSubjectHeader() {
  Title();
  WriteAt(19, 3, "Event:  ");
  Normal();
  WriteText(DescriptionOf(overlapCheck.subject));
  WriteAt(27, 4, overlapCheck.subjectRange);
  WriteAt(27, 5, EventTimeText(overlapCheck.subject).longForm);
}

void StartOverlapCheck(OverlapMode mode, int subject) {
  OverlapCheck& check = overlapCheck;
  check.mode = mode;
  check.subject = static_cast<int16_t>(subject);
  check.subjectRange = DateRangeText(subject);
  // The check's own two cursors: the subject's occurrences, and the other rows walked to each.
  RecurrenceCursor walker, subjectCursor;
  switch (PrepareOverlapSubject(eventTable, subject, mode, walker, subjectCursor)) {
    case OverlapRefusal::kNoTime: return Refuse("oldatetime");
    case OverlapRefusal::kDoesNotExist: return Refuse("olnotexist");
    case OverlapRefusal::kStartsAfter: return Refuse("olstartaft");
    case OverlapRefusal::kNone: break;
  }
  SelectOverlapSpan(subjectCursor);
  if (!check.confirmed) return;
  RunOverlapCheck({check.subject, check.mode, check.spanFromKey, check.spanToKey}, walker, subjectCursor);
}
