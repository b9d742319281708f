#include "names/names_list.h"

#include <cstdint>
#include <span>
#include <string>

#include "files/current_file.h"
#include "files/update_log.h"
#include "names/entries_file.h"
#include "names/entry_editor.h"
#include "names/entry_matcher.h"
#include "names/entry_table.h"
#include "names/names_print.h"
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

NamesListState namesList;
VESPRA_STATE(namesList);

namespace {

constexpr const char* kScreenCode = "NMNT";
constexpr const char* kHelpCode = "NNUP";  // the panel's entries
constexpr int kNamesHelpGroup = 1, kNotesHelpGroup = 2;
constexpr uint8_t kSearchTextSet = 16;
constexpr int kFirstListRow = 4;
constexpr int kLastEntryRow = 22;  // the entry's lines stay above the button bar
constexpr int kNameWidth = 40, kTelephoneWidth = 23, kTelephoneLine = 11;
constexpr int8_t kMinHeight = 5, kMaxHeight = 16, kDefaultHeight = 10;

constexpr uint8_t kAltU = platform::AltCode('u'), kAltD = platform::AltCode('d');

NamesListState& s = namesList;
EntryTable& t = entryTable;

const EntryLines& Entry(int i) { return t.entries[static_cast<size_t>(i)]; }
const std::string& Line(int i, int line) { return Entry(i)[static_cast<size_t>(line - 1)]; }

int LastWindowRow() { return t.top + s.height - 1; }

// The 66 characters of an entry's row: the name and the first telephone number of an
// address, the title of a note.
std::string RowText(int i) {
  if (t.kind == EntryKind::kNotes) return " " + Line(i, 1);
  return " " + Line(i, 1).substr(0, kNameWidth) + "\xBA " +
         Line(i, kTelephoneLine).substr(0, kTelephoneWidth);
}

void DrawListLine(int line) {
  const int i = t.top + line - 1;
  GotoXY(3, kFirstListRow + line - 1);
  Normal();
  if (i > t.count) {
    WriteText(std::string(76, ' '));
    return;
  }
  DirectionMark(s.bar.selected, s.bar.direction, t.current, i);
  Normal();
  WriteText(RightAligned(i, 4) + " ");
  if (i == t.current && s.foundShown) SelectedBlink();
  else if (i == t.current) Selected();
  WriteText(RowText(i));
  Normal();
}

void DrawHeader() {
  ScreenTag(kScreenCode);
  Title();
  WriteAt(15, 1, std::string(EntryKindLabel(t.kind)) + " FILE  " + ShownFileName());
  Normal();
  WriteAt(1, 2, "Free on " + currentFile.drive + " = " + GroupDigits(std::to_string(s.freeBytes)));
  DrawFindField(s.foundShown);
}

void DrawStatusLine() {
  DrawListStatusRow(s.height + 5, LastWindowRow(), t.current, t.count, kMaxEntries);
}

// The highlighted entry's lines from line 1, as many as fit above the button bar.
void DrawHighlightedEntry() {
  const int heading = s.height + 7;
  if (heading >= 23) return;
  Title();
  WriteAt(9, heading, "HIGHLIGHTED ENTRY");
  Normal();
  for (int row = heading + 1, line = 1; row <= kLastEntryRow && line <= kEntryLines; ++row, ++line) {
    WriteAt(8, row, Line(t.current, line));
    ClearEol();
  }
}

void DrawList() {
  const bool full = s.fullRedraw || t.top != s.previousTop;
  if (s.fullRedraw) {
    ClearScreen();
    Normal();
    Title();
    DrawBox(1, 3, 79, s.height + 4);
    RunScreenScript("btscroll");
    Normal();
  }
  DrawHeader();
  DrawListButtonBar(s.bar);
  for (int line = 1; line <= s.height; ++line) {
    const int i = t.top + line - 1;
    if (full || i == t.current || i == s.previousCurrent) DrawListLine(line);
  }
  GotoXY(2, kFirstListRow);
  DrawScrollBar(s.height, t.current, 0, t.count);
  DrawStatusLine();
  DrawHighlightedEntry();
  HideCursor();
  s.fullRedraw = false;
  s.foundShown = false;
  s.previousCurrent = t.current;
  s.previousTop = t.top;
}

// A refusal on its own screen, until a key.
void Refuse(const char* script) {
  RunScreenScript(script);
  PressAnyKey();
}

// Alt+U and Alt+D: the entry changes places with its neighbour and the highlight follows.
void MoveEntry(int step) {
  lastKey.repeat = 1;
  if (step < 0 ? t.current == 1 : t.current == t.count) return;
  lastKey.ch = 0;
  lastKey.code = step < 0 ? key::kUp : key::kDown;
  t.changed = true;
  ++updateLog.moves;
  HighBeep();
  SwapWithNeighbour(step);
}

void ChangeEntry() {
  if (kLargestEntrySize - EntrySize() > t.spaceLeft) {
    Refuse("ucfulldisk");
    return;
  }
  t.editBuffer = Entry(t.current);
  (void)EditEntry(EntryEditMode::kChange);
}

void AddEntry() {
  if (t.spaceLeft < kLargestEntrySize) Refuse("ucfulldisk");
  else if (t.count >= kMaxEntries) Refuse("ucfulltab");
  else {
    t.editBuffer = BlankEntry();
    (void)EditEntry(EntryEditMode::kAdd);  // an accepted add comes back through InsertEntryAfterCurrent
  }
}

void DeleteEntry() {
  RunScreenScript("delwarn");
  WriteAt(10, 7, Line(t.current, 1));
  messages.choice = 2;
  ConfirmAction();
  if (messages.choice == 1) {
    t.changed = true;
    ++updateLog.deletes;
    t.spaceLeft += EntrySize();
    if (t.count == 1) ClearEntry();
    else RemoveCurrent();
  }
  ClearAndForget();
}

void Search(SearchStart start) {
  DrawList();
  EntryMatcher matcher(std::span<const EntryLines>(t.entries.data(), t.entries.size()));
  const SearchResult found = RunListSearch(start, t.current, t.count, matcher);
  if (found.record != 0) {
    t.current = static_cast<int16_t>(found.record);
    s.foundShown = true;
  }
  lastKey.ch = 0;
  lastKey.code = 0;
  MoveListCursor(0, 0, t.current, t.top, s.height, 1, t.count);
}

// Esc with unsaved changes: the save dialog; Cancel stays on the list.
void Leave() {
  SaveEntries();
  if (messages.choice == 3) {
    s.fullRedraw = true;
    return;
  }
  lastKey.ch = key::kEscape;
  lastKey.code = 0;
}

// The commands after the cursor moved: each redraws the whole list.
void RunCommand() {
  const uint8_t code = lastKey.ch == 0 ? lastKey.code : 0;
  if (code == key::kF2) ChangeEntry();
  else if (code == key::kF4) Search(SearchStart::kNew);
  else if (code == key::kF5) Search(SearchStart::kAgain);
  else if (code == key::kCtrlPgUp) SetSearchDirection(Direction::kUp);
  else if (code == key::kCtrlPgDn) SetSearchDirection(Direction::kDown);
  else if (code == key::kF9 || code == key::kInsert) {
    if (code == key::kInsert) Toggle(inputState.insertMode);  // the reader switched it
    AddEntry();
  } else if (code == key::kDelete) DeleteEntry();
  else if (IsPrintKey(code)) {
    if (t.kind == EntryKind::kNames) PrintNames();
    else PrintNotes();
  } else return;
  s.fullRedraw = true;
}

void StartList() {
  DiskSpaceFigures space;
  (void)DiskSpace(currentFile.drive[0], space);  // a drive that does not answer shows zero
  s.freeBytes = space.freeBytes;
  t.spaceLeft = SpaceLeftFor(space.freeBytes);
  ClearScreen();
  listSearch.direction = Direction::kDown;
  s.fullRedraw = true;
  s.foundShown = false;
  s.previousCurrent = s.previousTop = 0;
  t.current = t.top = 1;
  s.bar = ListButtonBar{};
  helpPanel.helpGroup = 0;
}

// One pass: draw, read one key (or let the command panel have it), act on it.
void OnePass() {
  const int16_t before = t.current;
  helpPanel.screenCode = kHelpCode;
  if (helpPanel.helpGroup != 0) {
    s.fullRedraw = true;
    DrawHelpPanel(kHelpCode);
  } else {
    DrawList();
  }
  helpPanel.preparedMask = SearchTextBlank() ? 0 : kSearchTextSet;
  ReadListKey(s.bar);
  if (helpPanel.helpGroup != 0) HandleHelpKey(kHelpCode, lastKey.repeat);
  else OpenHelpPanel(kHelpCode, t.kind == EntryKind::kNames ? kNamesHelpGroup : kNotesHelpGroup);
  helpPanel.preparedMask = 0;
  if (helpPanel.helpGroup != 0) return;
  if (lastKey.ch == key::kEscape && t.changed) Leave();
  const uint8_t code = lastKey.ch == 0 ? lastKey.code : 0;
  if (code == kAltU) MoveEntry(-1);
  if (code == kAltD) MoveEntry(+1);
  AdjustListHeight(s.height, s.fullRedraw, lastKey.ch, kMinHeight, kMaxHeight, kDefaultHeight);
  ApplyListKey(t.current, t.top, s.height, 1, t.count);
  RunCommand();
  NoteListDirection(s.bar, before, t.current);
}

}  // namespace

void NamesNotesList() {
  StartList();
  do {
    OnePass();
  } while (lastKey.ch != key::kEscape);
  Normal();
  ClearScreen();
}

void InsertEntryAfterCurrent() {
  t.changed = true;
  ++updateLog.adds;
  OpenGapAfterCurrent();
  ++t.current;
  if (t.current - t.top > s.height - 1) ++t.top;
  StoreEditBuffer();
}
