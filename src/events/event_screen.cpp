#include "events/event_screen.h"

#include <span>
#include <string>
#include <string_view>

#include "calendar/categories.h"
#include "calendar/date_texts.h"
#include "calendar/recurrence.h"
#include "events/category_picker.h"
#include "events/event_checks.h"
#include "events/events_file.h"
#include "events/events_list.h"
#include "events/frequency_picker.h"
#include "files/update_log.h"
#include "platform/program_state.h"
#include "scripts/confirm_leave.h"
#include "scripts/date_entry.h"
#include "scripts/help_panel.h"
#include "scripts/screen_script.h"
#include "toolkit/date_block.h"
#include "toolkit/input.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/text_editor.h"
#include "toolkit/widgets.h"

EventScreenState eventScreen;
VESPRA_STATE(eventScreen);

namespace {

constexpr const char* kScreenCode = "ADCH";
constexpr const char* kChecksCode = "EDIT";
constexpr std::string_view kAllMarks = "ccc cc ccc c c c";
constexpr int kValueColumn = 29;
constexpr int kFirstMarkRow = 5;

EventScreenState& s = eventScreen;

bool IsDateField(int field) { return (field >= 1 && field <= 3) || (field >= 6 && field <= 8); }
bool IsTimeField(int field) { return field == 4 || field == 5; }
int DateSlotOf(int field) { return field <= 3 ? 1 : 2; }
DatePart PartOf(int field) { return static_cast<DatePart>(field <= 3 ? field : field - 5); }
int TimeSlotOf(int field) { return field - 3; }
bool IsUserEvent() { return working.kind == kUserEvent; }
bool AnyPickerOpen() { return dateEntry.pickerOpen || frequencyPicker.open || categoryPicker.open; }

void TakeStartingValues() {
  FillFrequencyNames(working.eventDate, working.plusDays);
  s.startEventDate = working.eventDate;
  s.startCloseDate = working.closeDate;
  s.startStart = working.start;
  s.startEnd = working.end;
  s.startDescription = working.description;
  s.startFrequencyName = FrequencyName(working.frequency);
  s.startCategory = working.category;
}

// The names and the derived columns follow the event date as it is edited.
void FollowEventDate() {
  FillFrequencyNames(working.eventDate, working.plusDays);
  const DateInfo info = DescribeDate(working.eventDate);
  working.weekday = info.weekday;
  working.weekOfMonth = info.weekOfMonth;
  if (info.weekOfMonth == info.weekdayCount)  // the last such weekday of its month
    working.weekOfMonth = WeekOfMonthOf(working.frequency, info.weekOfMonth);
}

void FocusColour(int field) {
  if (s.field == field) Selected();
  else Normal();
}

void DrawTop() {
  if (s.mode == EditMode::kAdd) {
    RunScreenScript(s.model == AddModel::kBlankDay ? "acfulltopm" : "acfulltopa");
  } else {
    RunScreenScript("acfulltopc");
    WriteText(std::to_string(s.row) + ", " + std::string(KindName(working.kind)) + " ");
  }
  RunScreenScript("acfulltopx");
  Normal();
  ScreenTag(kScreenCode);
}

void DrawAcceptLine(int field, int row) {
  FocusColour(field);
  WriteAt(kValueColumn, row, s.field == field ? " <ENTER> = Accept Screen " : std::string(25, ' '));
  Normal();
}

void DrawTime(int field, int row, ClockTime time, std::string_view noTime, std::string_view instant) {
  FocusColour(field);
  WriteAt(kValueColumn, row, " " + TimeText(time.hour, time.minute).longForm);
  Normal();
  GotoXY(43, row);
  const TimeKind kind = TimeKindOf(working.start, working.end);
  if (kind == TimeKind::kNoTime) WriteText(noTime);
  else if (kind == TimeKind::kInstant) WriteText(instant);
  ClearEol();
}

const char* BottomScript() {
  if (!IsUserEvent()) return "btacfullst";
  if (s.field == 0 || s.field == kLastField) return "btacfullea";
  if (s.field == kDescriptionField) return "btacfulltx";
  if (s.field >= kFrequencyField) return "btacfullel";
  return "btacfulleo";
}

void DrawMarks() {
  (void)CompareWithStart();
  for (int n = 0; n < static_cast<int>(kAllMarks.size()); ++n)
    WriteAt(3, kFirstMarkRow + n, s.marks[n] == ' ' ? "       " : "Changed");
}

void DrawScreen() {
  DrawTop();
  DrawAcceptLine(0, 3);
  ShowDateBlock(s.field >= 1 && s.field <= 3 ? s.field : 0, 1, 5);
  FollowEventDate();
  DrawTime(4, 9, working.start, "(Time is not applicable ", "");
  DrawTime(5, 10, working.end, " to this event)", "Start Time = End Time");
  ShowDateBlock(s.field >= 6 && s.field <= 8 ? s.field - 5 : 0, 2, 12);
  WriteAt(kValueColumn, 16, working.description);
  GotoXY(60, 16);
  InsertIndicator(inputState.insertMode, inputState.caseState);
  FocusColour(kFrequencyField);
  WriteAt(kValueColumn, 18, " " + FrequencyName(working.frequency));
  FocusColour(kCategoryField);
  WriteAt(kValueColumn, 20, " " + std::string(CategoryText(working.category)));
  Normal();
  DrawAcceptLine(kLastField, 22);
  RunScreenScript(BottomScript());
  Normal();
  DrawMarks();
  if (s.field == kDescriptionField) {
    GotoXY(kValueColumn + s.descriptionColumn - 1, 16);
    ShowTypingCursor(inputState.insertMode);
  } else {
    HideCursor();
  }
}

// An open picker fills the screen in place of the fields; the command panel lies over them.
void Draw() {
  if (dateEntry.pickerOpen) {
    if (IsTimeField(s.field)) DrawTimeEntry(TimeSlotOf(s.field));
    else DrawDatePicker(DateSlotOf(s.field));
  } else if (frequencyPicker.open) {
    DrawFrequencyPicker();
  } else if (categoryPicker.open) {
    DrawCategoryPicker();
  } else {
    helpPanel.screenCode = kScreenCode;
    if (helpPanel.helpGroup != 0) DrawHelpPanel(kScreenCode);
    else DrawScreen();
  }
}

// A standard event can only be looked at: any key leaves as Escape does.
void ReadKey() {
  if (IsUserEvent()) {
    // typing keeps what came in ahead, as in every text field, so a pasted text arrives whole
    const bool typing = s.field == kDescriptionField && !AnyPickerOpen() && helpPanel.helpGroup == 0;
    if (typing) inputState.keepTypeAhead = true;
    ReadInput();
    return;
  }
  WaitForKey();
  lastKey.ch = key::kEscape;
  lastKey.code = 0;
}

// The command panel of a date or time field, and the moves between the fields.
void FocusKeys() {
  const bool panelHandled = helpPanel.helpGroup != 0;
  if (panelHandled) HandleHelpKey(kScreenCode, lastKey.repeat);
  else if (IsDateField(s.field) || IsTimeField(s.field)) OpenHelpPanel(kScreenCode, s.field);
  if (panelHandled && s.field != kDescriptionField) DropSideKeys(lastKey.code);
  if (lastKey.code == key::kUp || lastKey.code == key::kDown) {
    const int before = s.field;
    for (int i = 0; i < lastKey.repeat; ++i) StepField(lastKey.code, s.field, 0, kLastField);
    if ((before == kDescriptionField) != (s.field == kDescriptionField)) s.descriptionColumn = 1;
    lastKey.code = 0;
  }
  if (lastKey.ch == key::kEnter && (s.field == kFrequencyField || s.field == kCategoryField)) {
    lastKey.ch = 0;
    lastKey.code = key::kF2;
  }
}

void EditDescription() {
  TextBlock block{std::span<std::string>(&working.description, 1), s.descriptionColumn, 1};
  for (int i = 0; i < lastKey.repeat; ++i) EditKey(block, lastKey, inputState.insertMode);
  s.descriptionColumn = block.column;
}

void FieldKey() {
  if (IsDateField(s.field)) DateFieldKey(DateSlotOf(s.field), PartOf(s.field));
  else if (IsTimeField(s.field)) TimeFieldKey(TimeSlotOf(s.field));
  else if (s.field == kDescriptionField) EditDescription();
  else if (s.field == kFrequencyField) FrequencyPickerKey();
  else if (s.field == kCategoryField) CategoryPickerKey();
}

// The checks on a screen of their own; an event that passes is stored and the screen ends.
void RunChecks() {
  const bool unchanged = CompareWithStart();
  ClearScreen();
  s.descriptionColumn = 1;
  helpPanel.screenCode = kChecksCode;
  Normal();
  ScreenTag(kChecksCode);
  Title();
  WriteAt(28, 2, "  ERRORS / WARNINGS  ");
  Normal();
  GotoXY(1, 5);
  const EventCheckResult result = CheckEvent(working, s.mode == EditMode::kAdd, unchanged, s.field);
  for (const EventCheckMessage& message : result.messages) {
    WriteText(CheckLine(message));
    TwoNewLines();
  }
  NewLine();
  WriteText(std::string(10, ' ') + (result.error ? "The update is not accepted." : "** No errors found."));
  TwoNewLines();
  WriteText(std::string(20, ' '));
  PressAnyKey();
  s.field = result.focus;
  if (result.error) return;
  StoreUpdate();
  s.done = true;
}

void AskToLeave() {
  leaveUnsaved.addMode = s.mode == EditMode::kAdd;
  leaveUnsaved.nothingToLose = CompareWithStart();
  leaveUnsaved.leave = false;
  ConfirmLeaveUnsaved();
  s.done = leaveUnsaved.leave;
}

void Start(EditMode mode, int row, AddModel model) {
  if (mode == EditMode::kChange) CopyRowToWorking(row);
  s = EventScreenState{};
  s.mode = mode;
  s.model = model;
  s.row = row;
  TakeStartingValues();
  ResetPickers();
  frequencyPicker.open = false;
  categoryPicker.open = false;
  helpPanel.helpGroup = 0;
  s.field = IsUserEvent() ? 1 : kLastField;
  ClearScreen();
}

void OnePass() {
  Draw();
  ReadKey();
  const bool pickerWasOpen = AnyPickerOpen();
  if (!pickerWasOpen) FocusKeys();
  FieldKey();
  if (pickerWasOpen || AnyPickerOpen()) return;
  const bool enterOnAcceptLine = lastKey.ch == key::kEnter && (s.field == 0 || s.field == kLastField);
  if (enterOnAcceptLine || lastKey.code == key::kF10) RunChecks();
  else if (lastKey.ch == key::kEscape) AskToLeave();
}

}  // namespace

EventUpdate EditEvent(EditMode mode, int row, AddModel model) {
  Start(mode, row, model);
  while (!s.done) OnePass();
  HideCursor();
  ClearAndForget();
  return {s.row, s.stored};
}

bool CompareWithStart() {
  FillFrequencyNames(working.eventDate, working.plusDays);
  const EventRecord& w = working;
  const bool same[] = {
      w.eventDate.year == s.startEventDate.year, w.eventDate.month == s.startEventDate.month,
      w.eventDate.day == s.startEventDate.day,   true,
      w.start == s.startStart,                   w.end == s.startEnd,
      true,                                      w.closeDate.year == s.startCloseDate.year,
      w.closeDate.month == s.startCloseDate.month, w.closeDate.day == s.startCloseDate.day,
      true,                                      w.description == s.startDescription,
      true,                                      FrequencyName(w.frequency) == s.startFrequencyName,
      true,                                      w.category == s.startCategory,
  };
  s.marks = std::string(kAllMarks);
  bool nothingChanged = true;
  for (int n = 0; n < static_cast<int>(kAllMarks.size()); ++n) {
    if (same[n]) s.marks[n] = ' ';
    else nothingChanged = false;
  }
  return nothingChanged;
}

void StoreUpdate() {
  if (s.mode == EditMode::kAdd) {
    s.row = InsertEventAfter(s.row);
    s.stored = true;
    return;
  }
  if (CompareWithStart()) return;
  StoreWorkingToRow(s.row);
  eventsFile.changed = true;
  ++updateLog.changes;
  eventsList.lastUpdatedRow = static_cast<int16_t>(s.row);
  s.stored = true;
}
