#include "events/events_list.h"

#include <algorithm>
#include <string>

#include "events/event_commands.h"
#include "events/event_matcher.h"
#include "events/event_screen.h"
#include "events/events_file.h"
#include "events/frequency_names.h"
#include "events/standard_activation.h"
#include "files/current_file.h"
#include "files/update_log.h"
#include "overlap/overlap_span.h"
#include "platform/program_state.h"
#include "scripts/help_panel.h"
#include "scripts/find_field.h"
#include "scripts/screen_script.h"
#include "toolkit/input.h"
#include "toolkit/list_cursor.h"
#include "toolkit/machine.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

EventsListState eventsList;
VESPRA_STATE(eventsList);

namespace {

constexpr const char* kScreenCode = "UPDT";
constexpr int kHelpGroup = 1;
constexpr int kFirstListRow = 4;
constexpr int kPanelEnd = 22;   // the highlighted-event panel stays above the button bar
constexpr int8_t kMinHeight = 5, kMaxHeight = 16, kDefaultHeight = 10;

// The context bits of the command panel.
constexpr uint8_t kOnUserEvent = 128, kOnActiveStandard = 64, kOnInactiveStandard = 32;
constexpr uint8_t kSearchTextSet = 16, kEventHasTime = 8;

constexpr uint8_t kAltU = platform::AltCode('u'), kAltD = platform::AltCode('d');
constexpr uint8_t kAltA = platform::AltCode('a'), kAltZ = platform::AltCode('z');
constexpr uint8_t kShiftF7 = key::kShiftF1 + 6, kShiftF8 = key::kShiftF1 + 7;

bool IsStandardRow(int row) { return row >= eventTable.firstStandard; }

int LastWindowRow() { return eventsList.top + eventsList.height - 1; }

std::string_view KindMark(uint8_t kind) {
  if (kind == kUserEvent) return "U ";
  if (kind == kActiveStandard) return "S ";
  return "  ";
}

// Standard events are written in light grey, the user's in the normal colour.
void RowColour(int row) {
  if (IsStandardRow(row)) Dim();
  else Normal();
}

// The description with only the search hit blinking; the mark shows this once.
void DescriptionWithHit(int row) {
  const std::string_view description = DescriptionOf(row);
  for (int k = 1; k <= kDescriptionWidth; ++k) {
    if (k >= eventsList.hitFirst && k <= eventsList.hitLast) SelectedBlink();
    else RowColour(row);
    WriteText(description.substr(static_cast<size_t>(k - 1), 1));
  }
  eventsList.hitFirst = eventsList.hitLast = 0;
}

void DrawListLine(int line) {
  const int row = eventsList.top + line - 1;
  const int screenRow = kFirstListRow + line - 1;
  GotoXY(3, screenRow);
  if (row > eventTable.count) {
    Normal();
    WriteText(std::string(76, ' '));
    return;
  }
  const bool highlighted = row == eventsList.current;
  DirectionMark(eventsList.bar.selected, eventsList.bar.direction, eventsList.current, row);
  RowColour(row);
  WriteText(RightAligned(row, 4) + " ");
  Title();
  WriteText(KindMark(eventTable.kind[row]));
  RowColour(row);
  OneBlank();
  if (highlighted && eventsList.hitFirst != 0) {
    DescriptionWithHit(row);
  } else {
    if (highlighted) Selected();
    WriteText(DescriptionOf(row));
  }
  RowColour(row);
  WriteText("   ");
  if (highlighted) Selected();
  WriteText(CategoryText(eventTable.category[row]));
  Normal();
}

void DrawStatusLine() {
  DrawListStatusRow(eventsList.height + 5, LastWindowRow(), eventsList.current, eventTable.count, kMaxEvents);
}

// The highlighted event in full, as far as its lines fit above the button bar.
void DrawHighlightedPanel() {
  const int row = eventsList.current, first = eventsList.height + 7;
  const bool standard = IsStandardRow(row);
  FillFrequencyNames(EventDateOf(row), eventTable.plusDays[row]);
  const TimeTexts time = EventTimeText(row);
  const bool noTime = time.longForm.find_first_not_of(' ') == std::string::npos;
  const std::string lines[] = {
      std::string(DescriptionOf(row)),
      "Date Range  : " + DateRangeText(row),
      "Event Time  : " + (noTime ? std::string("(Time is Not Applicable)") : time.longForm),
      "Frequency   : " + FrequencyName(eventTable.frequency[row]),
      "Category    : " + std::string(CategoryText(eventTable.category[row])),
  };
  if (first <= kPanelEnd) {
    GotoXY(1, first);
    if (eventTable.kind[row] == kInactiveStandard) Dim();
    else Title();
    WriteText(std::string(7, ' ') + "HIGHLIGHTED " + std::string(KindName(eventTable.kind[row])));
    ClearEol();
  }
  for (int k = 0; k < 5 && first + 1 + k <= kPanelEnd; ++k) {
    if (standard) Dim();
    else Normal();
    WriteAt(1, first + 1 + k, std::string(13, ' ') + lines[k]);
    ClearEol();
  }
  Normal();
  for (int r = std::max(first + 6, 1); r <= kPanelEnd; ++r) ClearLineFrom(1, r);
}

void DrawHeader() {
  ScreenTag(kScreenCode);
  Title();
  WriteAt(15, 1, "EVENTS FILE  ");
  ShowFileName();
  Normal();
  WriteAt(1, 2, "Free on " + currentFile.drive + " = " + GroupDigits(std::to_string(eventsList.freeBytes)));
  DrawFindField(eventsList.findFieldShown);
  eventsList.findFieldShown = false;
}

void DrawList() {
  EventsListState& list = eventsList;
  if (list.fullRedraw) {
    ClearScreen();
    DrawHeader();
    Normal();
    DrawBox(1, 3, 79, list.height + 4);
    RunScreenScript("btscroll");
    RunScreenScript("btscrollev");  // the standard events' keys, which the names list lacks
    Normal();
  }
  DrawListButtonBar(list.bar);
  for (int line = 1; line <= list.height; ++line) {
    const int row = list.top + line - 1;
    if (list.fullRedraw || row == list.current || row == list.previousCurrent) DrawListLine(line);
  }
  GotoXY(2, kFirstListRow);
  DrawScrollBar(list.height, list.current, eventTable.firstStandard, eventTable.count);
  DrawStatusLine();
  DrawHighlightedPanel();
  HideCursor();
  list.fullRedraw = false;
  list.previousCurrent = list.current;
  list.previousTop = list.top;
}

uint8_t ContextMask() {
  const int row = eventsList.current;
  uint8_t mask = eventTable.kind[row] == kUserEvent       ? kOnUserEvent
                 : eventTable.kind[row] == kActiveStandard ? kOnActiveStandard
                                                           : kOnInactiveStandard;
  if (!SearchTextBlank()) mask |= kSearchTextSet;
  if (TimeKindOf(StartOf(row), EndOf(row)) != TimeKind::kNoTime) mask |= kEventHasTime;
  return mask;
}

// Alt+U and Alt+D: the event changes places with its neighbour inside its block, and the
// highlight follows it.
void MoveEvent(int step) {
  lastKey.repeat = 1;
  const int row = eventsList.current, neighbour = row + step;
  const int firstStandard = eventTable.firstStandard;
  if (step < 0 && row == 1) return;
  if (step > 0 && row == eventTable.count) return;
  if ((step < 0 && row == firstStandard) || (step > 0 && row == firstStandard - 1)) {
    MiddleBeep();
    return;
  }
  CopyRowToWorking(neighbour);
  CopyRow(row, neighbour);
  StoreWorkingToRow(row);
  lastKey.ch = 0;
  lastKey.code = step < 0 ? key::kUp : key::kDown;
  eventsFile.changed = true;
  ++updateLog.moves;
  HighBeep();
}

// A refusal on its own screen, until a key.
void Refuse(const char* script) {
  RunScreenScript(script);
  PressAnyKey();
}

void AddEvent() {
  CopyRowToWorking(eventsList.current);
  if (IsStandardRow(eventsList.current)) Refuse("uccantins");
  else if (eventsList.freeBytes < kEventLineBytes) Refuse("ucfulldisk");
  else if (eventTable.count >= kMaxEvents) Refuse("ucfulltab");
  else (void)EditEvent(EditMode::kAdd, eventsList.current);  // an accepted add goes in by InsertEventAfter
}

}  // namespace

EventUpdate DeleteEvent(int row) {
  if (IsStandardRow(row)) {
    Refuse("ucstrddel");
    return {row, false};
  }
  if (eventTable.userCount == 1) {
    Refuse("ucdelonly");
    return {row, false};
  }
  RunScreenScript("delwarn");
  WriteAt(25, 7, DescriptionOf(row));
  WriteAt(25, 8, DateRangeText(row));
  messages.choice = 2;
  ConfirmAction();
  if (messages.choice != 1) return {row, false};
  eventsFile.changed = true;
  eventsList.lastUpdatedRow = 0;
  ++updateLog.deletes;
  eventsList.freeBytes += kEventLineBytes;
  --eventTable.userCount;
  --eventTable.firstStandard;
  for (int below = row; below < eventTable.count; ++below) CopyRow(below + 1, below);
  --eventTable.count;
  ClearScreen();
  return {std::min(row, static_cast<int>(eventTable.count)), true};
}

namespace {

// The highlight stays on the deleted row's place; the window follows it when the last row went.
void DeleteCurrent() {
  eventsList.current = static_cast<int16_t>(DeleteEvent(eventsList.current).row);
  if (eventsList.current < eventsList.top) --eventsList.top;
}

void Search(SearchStart start) {
  EventMatcher matcher;
  const SearchResult found = RunListSearch(start, eventsList.current, eventTable.count, matcher);
  eventsList.hitFirst = eventsList.hitLast = 0;
  if (found.record != 0) {
    eventsList.current = static_cast<int16_t>(found.record);
    eventsList.hitFirst = found.wholeFirstText ? 1 : found.first;
    eventsList.hitLast = found.wholeFirstText ? kDescriptionWidth : found.last;
    eventsList.findFieldShown = true;
  }
}

void Switch(StandardSwitch to) {
  if (SwitchStandardEvent(eventsList.current, to)) eventsList.lastUpdatedRow = 0;
}

// The screen's own commands; each one that is not a movement leaves no key behind, and
// every one redraws the whole screen.
void RunCommand() {
  const uint8_t code = lastKey.ch == 0 ? lastKey.code : 0;
  switch (code) {
    case kAltU: MoveEvent(-1); break;
    case kAltD: MoveEvent(+1); break;
    case key::kF4: Search(SearchStart::kNew); break;
    case key::kF5: Search(SearchStart::kAgain); break;
    case key::kCtrlPgUp: SetSearchDirection(Direction::kUp); break;
    case key::kCtrlPgDn: SetSearchDirection(Direction::kDown); break;
    case key::kF2: (void)EditEvent(EditMode::kChange, eventsList.current); break;
    case key::kInsert: Toggle(inputState.insertMode); [[fallthrough]];
    case key::kF9: AddEvent(); break;
    case key::kDelete: DeleteCurrent(); break;
    case kAltA: Switch(StandardSwitch::kActivate); break;
    case kAltZ: Switch(StandardSwitch::kDeactivate); break;
    case kShiftF7: StartOverlapCheck(OverlapMode::kDate, eventsList.current); break;
    case kShiftF8: StartOverlapCheck(OverlapMode::kDateTime, eventsList.current); break;
    default: return;
  }
  eventsList.fullRedraw = true;
  if (code != kAltU && code != kAltD) {
    lastKey.ch = 0;
    lastKey.code = 0;
  }
}

void StartList() {
  eventsList.current = eventsList.top = 1;
  eventsList.previousCurrent = eventsList.previousTop = 0;
  eventsList.fullRedraw = true;
  eventsList.findFieldShown = false;
  eventsList.bar = ListButtonBar{};
  eventsList.hitFirst = eventsList.hitLast = 0;
  DiskSpaceFigures space;
  (void)DiskSpace(currentFile.drive[0], space);  // a drive that does not answer shows zero
  eventsList.freeBytes = space.freeBytes;
  helpPanel.helpGroup = 0;
}

// One pass: draw, read one key (or let the command panel have it), act on it.
void OnePass() {
  EventsListState& list = eventsList;
  const int16_t before = list.current;
  const bool standardBefore = IsStandardRow(list.current);
  helpPanel.screenCode = kScreenCode;
  if (helpPanel.helpGroup == 0) DrawList();
  else DrawHelpPanel(kScreenCode);
  helpPanel.preparedMask = ContextMask();
  ReadListKey(list.bar);
  if (helpPanel.helpGroup != 0) HandleHelpKey(kScreenCode, lastKey.repeat);
  else OpenHelpPanel(kScreenCode, kHelpGroup);
  helpPanel.preparedMask = 0;
  if (helpPanel.helpGroup != 0) {
    list.fullRedraw = true;
    return;
  }
  AdjustListHeight(list.height, list.fullRedraw, lastKey.ch, kMinHeight, kMaxHeight, kDefaultHeight);
  RunCommand();
  ApplyListKey(list.current, list.top, list.height, eventTable.firstStandard, eventTable.count);
  NoteListDirection(list.bar, before, list.current);
  if (list.top != list.previousTop || IsStandardRow(list.current) != standardBefore) list.fullRedraw = true;
}

}  // namespace

std::string_view KindName(uint8_t kind) {
  if (kind == kUserEvent) return "USER EVENT ";
  if (kind == kActiveStandard) return "ACTIVE STANDARD EVENT ";
  return "INACTIVE STANDARD EVENT ";
}

void RunEventsList() {
  StartList();
  do {
    OnePass();
  } while (lastKey.ch != key::kEscape);
  Normal();
  ClearScreen();
}

int InsertEventAfter(int row) {
  EventTable& t = eventTable;
  for (int below = t.count; below > row; --below) CopyRow(below, below + 1);
  ++t.count;
  const int added = row + 1;
  StoreWorkingToRow(added);
  eventsList.current = static_cast<int16_t>(added);
  if (eventsList.current > LastWindowRow()) ++eventsList.top;
  ++t.userCount;
  ++t.firstStandard;
  eventsList.freeBytes -= kEventLineBytes;
  ++updateLog.adds;
  eventsList.lastUpdatedRow = eventsList.current;
  eventsFile.changed = true;
  return added;
}
