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
#include "events/frequency_names.h"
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
#include "toolkit/working_record.h"

EventScreenState eventScreen;
VESPRA_STATE(eventScreen);

namespace {

constexpr const char* kScreenCode = "ADCH";
constexpr const char* kChecksCode = "EDIT";
constexpr std::string_view kAllMarks = "ccc cc ccc c c c";
constexpr int kValueColumn = 29;
constexpr int kFirstMarkRow = 5;

bool IsDateField(int field) { return (field >= 1 && field <= 3) || (field >= 6 && field <= 8); }
bool IsTimeField(int field) { return field == 4 || field == 5; }
int DateSlotOf(int field) { return field <= 3 ? 1 : 2; }
DatePart PartOf(int field) { return static_cast<DatePart>(field <= 3 ? field : field - 5); }
int TimeSlotOf(int field) { return field - 3; }
bool IsUserEvent() { return working.kind == kUserEvent; }
bool AnyPickerOpen() { return dateEntry.pickerOpen || frequencyPicker.open || categoryPicker.open; }

void TakeStartingValues() {
  FillFrequencyNames(working.eventDate, working.plusDays);
  eventScreen.startEventDate = working.eventDate;
  eventScreen.startCloseDate = working.closeDate;
  eventScreen.startStart = working.start;
  eventScreen.startEnd = working.end;
  eventScreen.startDescription = working.description;
  eventScreen.startFrequencyName = FrequencyName(working.frequency);
  eventScreen.startCategory = working.category;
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
  if (eventScreen.field == field) Selected();
  else Normal();
}

void DrawTop() {
  if (eventScreen.mode == EditMode::kAdd) {
    RunScreenScript(eventScreen.model == AddModel::kBlankDay ? "acfulltopm" : "acfulltopa");
  } else {
    RunScreenScript("acfulltopc");
    WriteText(std::to_string(eventScreen.row) + ", " + std::string(KindName(working.kind)) + " ");
  }
  RunScreenScript("acfulltopx");
  Normal();
  ScreenTag(kScreenCode);
}

void DrawAcceptLine(int field, int row) {
  FocusColour(field);
  WriteAt(kValueColumn, row, eventScreen.field == field ? " <ENTER> = Accept Screen " : std::string(25, ' '));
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
  if (eventScreen.field == 0 || eventScreen.field == kLastField) return "btacfullea";
  if (eventScreen.field == kDescriptionField) return "btacfulltx";
  if (eventScreen.field >= kFrequencyField) return "btacfullel";
  return "btacfulleo";
}

void DrawMarks() {
  (void)CompareWithStart();
  for (int n = 0; n < static_cast<int>(kAllMarks.size()); ++n)
    WriteAt(3, kFirstMarkRow + n, eventScreen.marks[n] == ' ' ? "       " : "Changed");
}

void DrawScreen() {
  DrawTop();
  DrawAcceptLine(0, 3);
  ShowDateBlock(eventScreen.field >= 1 && eventScreen.field <= 3 ? eventScreen.field : 0, 1, 5);
  FollowEventDate();
  DrawTime(4, 9, working.start, "(Time is not applicable ", "");
  DrawTime(5, 10, working.end, " to this event)", "Start Time = End Time");
  ShowDateBlock(eventScreen.field >= 6 && eventScreen.field <= 8 ? eventScreen.field - 5 : 0, 2, 12);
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
  if (eventScreen.field == kDescriptionField) {
    GotoXY(kValueColumn + eventScreen.descriptionColumn - 1, 16);
    ShowTypingCursor(inputState.insertMode);
  } else {
    HideCursor();
  }
}

// An open picker fills the screen in place of the fields; the command panel lies over them.
void Draw() {
  if (dateEntry.pickerOpen) {
    if (IsTimeField(eventScreen.field)) DrawTimeEntry(TimeSlotOf(eventScreen.field));
    else DrawDatePicker(DateSlotOf(eventScreen.field));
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
    const bool typing =
        eventScreen.field == kDescriptionField && !AnyPickerOpen() && helpPanel.helpGroup == 0;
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
  EventScreenState& screen = eventScreen;
  const bool panelHandled = helpPanel.helpGroup != 0;
  if (panelHandled) HandleHelpKey(kScreenCode, lastKey.repeat);
  else if (IsDateField(screen.field) || IsTimeField(screen.field)) OpenHelpPanel(kScreenCode, screen.field);
  if (panelHandled && screen.field != kDescriptionField) DropSideKeys(lastKey.code);
  if (lastKey.code == key::kUp || lastKey.code == key::kDown) {
    const int before = screen.field;
    for (int i = 0; i < lastKey.repeat; ++i) StepField(lastKey.code, screen.field, 0, kLastField);
    if ((before == kDescriptionField) != (screen.field == kDescriptionField)) screen.descriptionColumn = 1;
    lastKey.code = 0;
  }
  if (lastKey.ch == key::kEnter && (screen.field == kFrequencyField || screen.field == kCategoryField)) {
    lastKey.ch = 0;
    lastKey.code = key::kF2;
  }
}

void EditDescription() {
  TextBlock block{std::span<std::string>(&working.description, 1), eventScreen.descriptionColumn, 1};
  for (int i = 0; i < lastKey.repeat; ++i) EditKey(block, lastKey, inputState.insertMode);
  eventScreen.descriptionColumn = block.column;
}

void FieldKey() {
  const int field = eventScreen.field;
  if (IsDateField(field)) DateFieldKey(DateSlotOf(field), PartOf(field));
  else if (IsTimeField(field)) TimeFieldKey(TimeSlotOf(field));
  else if (field == kDescriptionField) EditDescription();
  else if (field == kFrequencyField) FrequencyPickerKey();
  else if (field == kCategoryField) CategoryPickerKey();
}

// The checks on a screen of their own; an event that passes is stored and the screen ends.
void RunChecks() {
  const bool unchanged = CompareWithStart();
  ClearScreen();
  eventScreen.descriptionColumn = 1;
  helpPanel.screenCode = kChecksCode;
  Normal();
  ScreenTag(kChecksCode);
  Title();
  WriteAt(28, 2, "  ERRORS / WARNINGS  ");
  Normal();
  GotoXY(1, 5);
  const bool add = eventScreen.mode == EditMode::kAdd;
  const EventCheckResult result = CheckEvent(working, add, unchanged, eventScreen.field);
  for (const EventCheckMessage& message : result.messages) {
    WriteText(CheckLine(message));
    TwoNewLines();
  }
  NewLine();
  WriteText(std::string(10, ' ') + (result.error ? "The update is not accepted." : "** No errors found."));
  TwoNewLines();
  WriteText(std::string(20, ' '));
  PressAnyKey();
  eventScreen.field = result.focus;
  if (result.error) return;
  StoreUpdate();
  eventScreen.done = true;
}

void AskToLeave() {
  leaveUnsaved.addMode = eventScreen.mode == EditMode::kAdd;
  leaveUnsaved.nothingToLose = CompareWithStart();
  leaveUnsaved.leave = false;
  ConfirmLeaveUnsaved();
  eventScreen.done = leaveUnsaved.leave;
}

void Start(EditMode mode, int row, AddModel model) {
  if (mode == EditMode::kChange) CopyRowToWorking(row);
  eventScreen = EventScreenState{};
  eventScreen.mode = mode;
  eventScreen.model = model;
  eventScreen.row = row;
  TakeStartingValues();
  ResetPickers();
  frequencyPicker.open = false;
  categoryPicker.open = false;
  helpPanel.helpGroup = 0;
  eventScreen.field = IsUserEvent() ? 1 : kLastField;
  ClearScreen();
}

void OnePass() {
  Draw();
  ReadKey();
  const bool pickerWasOpen = AnyPickerOpen();
  if (!pickerWasOpen) FocusKeys();
  FieldKey();
  if (pickerWasOpen || AnyPickerOpen()) return;
  const bool enterOnAcceptLine =
      lastKey.ch == key::kEnter && (eventScreen.field == 0 || eventScreen.field == kLastField);
  if (enterOnAcceptLine || lastKey.code == key::kF10) RunChecks();
  else if (lastKey.ch == key::kEscape) AskToLeave();
}

}  // namespace

EventUpdate EditEvent(EditMode mode, int row, AddModel model) {
  Start(mode, row, model);
  while (!eventScreen.done) OnePass();
  HideCursor();
  ClearAndForget();
  return {eventScreen.row, eventScreen.stored};
}

bool CompareWithStart() {
  FillFrequencyNames(working.eventDate, working.plusDays);
  const EventRecord& w = working;
  EventScreenState& screen = eventScreen;
  const bool same[] = {
      w.eventDate.year == screen.startEventDate.year, w.eventDate.month == screen.startEventDate.month,
      w.eventDate.day == screen.startEventDate.day,   true,
      w.start == screen.startStart,                   w.end == screen.startEnd,
      true,                                           w.closeDate.year == screen.startCloseDate.year,
      w.closeDate.month == screen.startCloseDate.month, w.closeDate.day == screen.startCloseDate.day,
      true,                                           w.description == screen.startDescription,
      true,                                           FrequencyName(w.frequency) == screen.startFrequencyName,
      true,                                           w.category == screen.startCategory,
  };
  screen.marks = std::string(kAllMarks);
  bool nothingChanged = true;
  for (int n = 0; n < static_cast<int>(kAllMarks.size()); ++n) {
    if (same[n]) screen.marks[n] = ' ';
    else nothingChanged = false;
  }
  return nothingChanged;
}

void StoreUpdate() {
  if (eventScreen.mode == EditMode::kAdd) {
    eventScreen.row = InsertEventAfter(eventScreen.row);
    eventScreen.stored = true;
    return;
  }
  if (CompareWithStart()) return;
  StoreWorkingToRow(eventScreen.row);
  eventsFile.changed = true;
  ++updateLog.changes;
  eventsList.lastUpdatedRow = static_cast<int16_t>(eventScreen.row);
  eventScreen.stored = true;
}
