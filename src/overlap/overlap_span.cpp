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

OverlapCheck overlapCheck;
VESPRA_STATE(overlapCheck);

namespace {

constexpr std::string_view kScreenCode = "FDTD";
constexpr int kProceedField = 7;

OverlapCheck& c = overlapCheck;

// Fields 1-3 edit date slot 1, the from date; fields 4-6 date slot 2, the to date.
int SlotOf(int field) { return field <= 3 ? 1 : 2; }
DatePart PartOf(int field) { return static_cast<DatePart>(field <= 3 ? field : field - 3); }

std::string_view FirstMessage() {
  if (c.spanFromKey > c.spanToKey) return "The span ends prior to its start.  NO OVERLAPS WILL BE REPORTED.";
  if (c.spanFromKey == c.eventStartKey && c.spanToKey == c.eventCloseKey)
    return "The from-to span is now set to the date range of the event (the usual ";
  if (c.spanFromKey < c.eventStartKey) return "The selected span begins prior to the event start date - IGNORED.";
  if (c.spanFromKey > c.eventCloseKey) return "THE SELECTED SPAN BEGINS AFTER THE END DATE OF THE EVENT.";
  if (c.spanFromKey > c.eventStartKey) return "The selected \"from\" date has narrowed the range.";
  return "";
}

std::string_view SecondMessage() {
  if (c.spanFromKey > c.spanToKey) return "";
  if (c.spanFromKey == c.eventStartKey && c.spanToKey == c.eventCloseKey)
    return "choice).  You can use this screen to narrow the range, if you wish.";
  if (c.spanToKey > c.eventCloseKey) return "The selected span ends after the event close date - IGNORED.";
  if (c.spanToKey < c.eventStartKey) return "THE SELECTED SPAN ENDS PRIOR TO THE START DATE OF THE EVENT.";
  if (c.spanToKey < c.eventCloseKey) return "The selected  \"to\"  date has narrowed the range.";
  return "";
}

void DrawSpanScreen() {
  RunScreenScript("olspandttm");
  Normal();
  ScreenTag(kScreenCode);
  ShowDateBlock(c.field <= 3 ? c.field : 0, 1, 7);
  ShowDateBlock(c.field >= 4 && c.field <= 6 ? c.field - 3 : 0, 2, 11);
  Normal();
  GotoXY(10, 18);
  WriteClear(FirstMessage());
  GotoXY(10, 19);
  WriteClear(SecondMessage());
  if (c.field == kProceedField) Selected();
  WriteAt(29, 15, c.field == kProceedField ? " <ENTER>: Proceed " : " <F10>: Proceed   ");
  Normal();
  RunScreenScript(c.field == kProceedField ? "btolspan7" : "btolspann7");
  RunScreenScript("btolspanx");
  DrawSubjectHeader();
  Title();
  DrawBox(12, 6, 66, 16);
  Normal();
  HideCursor();
}

void PassHelpPanel() {
  if (helpPanel.helpGroup == 0) OpenHelpPanel(kScreenCode, c.field);
  else HandleHelpKey(kScreenCode, lastKey.repeat);
}

bool Proceeds() {
  return (lastKey.ch == 0 && lastKey.code == key::kF10) ||
         (lastKey.ch == key::kEnter && c.field == kProceedField);
}

void OnePass() {
  helpPanel.screenCode = kScreenCode;
  c.spanFromKey = DateKeyOf(DateSlot(1));
  c.spanToKey = DateKeyOf(DateSlot(2));
  if (dateEntry.pickerOpen) DrawDatePicker(SlotOf(c.field));
  else if (helpPanel.helpGroup != 0) DrawHelpPanel(kScreenCode);
  else DrawSpanScreen();
  ReadInput();
  if (!dateEntry.pickerOpen) {
    if (lastKey.fromMouse) DropSideKeys(lastKey.code);
    if (c.field < kProceedField) PassHelpPanel();
    for (int i = 0; i < lastKey.repeat; ++i) StepField(lastKey.code, c.field, 1, kProceedField);
  }
  if (c.field < kProceedField) DateFieldKey(SlotOf(c.field), PartOf(c.field));
  c.spanFromKey = DateKeyOf(DateSlot(1));
  c.spanToKey = DateKeyOf(DateSlot(2));
}

// `first` holds the subject's first occurrence and its close date. Leaves confirmed set when
// the user proceeds; the span is then in spanFromKey and spanToKey.
void SelectOverlapSpan(const RecurrenceCursor& first) {
  c.confirmed = false;
  ResetPickers();
  DateSlot(1) = first.date;
  DateSlot(2) = first.close;
  c.spanFromKey = c.eventStartKey = DateKeyOf(DateSlot(1));
  c.spanToKey = c.eventCloseKey = DateKeyOf(DateSlot(2));
  c.field = kProceedField;
  Normal();
  ClearScreen();
  helpPanel.helpGroup = 0;
  if (first.date.year == first.close.year && first.date.month == first.close.month) {
    c.confirmed = true;  // nothing to narrow inside one month
    return;
  }
  do {
    OnePass();
  } while (lastKey.ch != key::kEscape && !Proceeds());
  c.confirmed = lastKey.ch != key::kEscape;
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
  WriteText(DescriptionOf(c.subject));
  WriteAt(27, 4, c.subjectRange);
  WriteAt(27, 5, EventTimeText(c.subject).longForm);
}

void StartOverlapCheck(OverlapMode mode, int subject) {
  c.mode = mode;
  c.subject = static_cast<int16_t>(subject);
  c.subjectRange = DateRangeText(subject);
  // The check's own two cursors: the subject's occurrences, and the other rows walked to each.
  RecurrenceCursor walker, subjectCursor;
  switch (PrepareOverlapSubject(eventTable, subject, mode, walker, subjectCursor)) {
    case OverlapRefusal::kNoTime: return Refuse("oldatetime");
    case OverlapRefusal::kDoesNotExist: return Refuse("olnotexist");
    case OverlapRefusal::kStartsAfter: return Refuse("olstartaft");
    case OverlapRefusal::kNone: break;
  }
  SelectOverlapSpan(subjectCursor);
  if (!c.confirmed) return;
  RunOverlapCheck({c.subject, c.mode, c.spanFromKey, c.spanToKey}, walker, subjectCursor);
}
