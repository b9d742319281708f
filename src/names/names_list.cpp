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

const EntryLines& Entry(int i) { return entryTable.entries[static_cast<size_t>(i)]; }
const std::string& Line(int i, int line) { return Entry(i)[static_cast<size_t>(line - 1)]; }

int LastWindowRow() { return entryTable.top + namesList.height - 1; }

// The 66 characters of an entry's row: the name and the first telephone number of an
// address, the title of a note.
std::string RowText(int i) {
  if (entryTable.kind == EntryKind::kNotes) return " " + Line(i, 1);
  return " " + Line(i, 1).substr(0, kNameWidth) + "\xBA " +
         Line(i, kTelephoneLine).substr(0, kTelephoneWidth);
}

void DrawListLine(int line) {
  const int i = entryTable.top + line - 1;
  GotoXY(3, kFirstListRow + line - 1);
  Normal();
  if (i > entryTable.count) {
    WriteText(std::string(76, ' '));
    return;
  }
  DirectionMark(namesList.bar.selected, namesList.bar.direction, entryTable.current, i);
  Normal();
  WriteText(RightAligned(i, 4) + " ");
  if (i == entryTable.current && namesList.foundShown) SelectedBlink();
  else if (i == entryTable.current) Selected();
  WriteText(RowText(i));
  Normal();
}

void DrawHeader() {
  ScreenTag(kScreenCode);
  Title();
  WriteAt(15, 1, std::string(EntryKindLabel(entryTable.kind)) + " FILE  " + ShownFileName());
  Normal();
  WriteAt(1, 2, "Free on " + currentFile.drive + " = " + GroupDigits(std::to_string(namesList.freeBytes)));
  DrawFindField(namesList.foundShown);
}

void DrawStatusLine() {
  DrawListStatusRow(namesList.height + 5, LastWindowRow(), entryTable.current, entryTable.count, kMaxEntries);
}

// The highlighted entry's lines from line 1, as many as fit above the button bar.
void DrawHighlightedEntry() {
  const int heading = namesList.height + 7;
  if (heading >= 23) return;
  Title();
  WriteAt(9, heading, "HIGHLIGHTED ENTRY");
  Normal();
  for (int row = heading + 1, line = 1; row <= kLastEntryRow && line <= kEntryLines; ++row, ++line) {
    WriteAt(8, row, Line(entryTable.current, line));
    ClearEol();
  }
}

void DrawList() {
  const bool full = namesList.fullRedraw || entryTable.top != namesList.previousTop;
  if (namesList.fullRedraw) {
    ClearScreen();
    Normal();
    Title();
    DrawBox(1, 3, 79, namesList.height + 4);
    RunScreenScript("btscroll");
    Normal();
  }
  DrawHeader();
  DrawListButtonBar(namesList.bar);
  for (int line = 1; line <= namesList.height; ++line) {
    const int i = entryTable.top + line - 1;
    if (full || i == entryTable.current || i == namesList.previousCurrent) DrawListLine(line);
  }
  GotoXY(2, kFirstListRow);
  DrawScrollBar(namesList.height, entryTable.current, 0, entryTable.count);
  DrawStatusLine();
  DrawHighlightedEntry();
  HideCursor();
  namesList.fullRedraw = false;
  namesList.foundShown = false;
  namesList.previousCurrent = entryTable.current;
  namesList.previousTop = entryTable.top;
}

// A refusal on its own screen, until a key.
void Refuse(const char* script) {
  RunScreenScript(script);
  PressAnyKey();
}

// Alt+U and Alt+D: the entry changes places with its neighbour and the highlight follows.
void MoveEntry(int step) {
  lastKey.repeat = 1;
  if (step < 0 ? entryTable.current == 1 : entryTable.current == entryTable.count) return;
  lastKey.ch = 0;
  lastKey.code = step < 0 ? key::kUp : key::kDown;
  entryTable.changed = true;
  ++updateLog.moves;
  HighBeep();
  SwapWithNeighbour(step);
}

void ChangeEntry() {
  if (kLargestEntrySize - EntrySize() > entryTable.spaceLeft) {
    Refuse("ucfulldisk");
    return;
  }
  entryTable.editBuffer = Entry(entryTable.current);
  (void)EditEntry(EntryEditMode::kChange);
}

void AddEntry() {
  if (entryTable.spaceLeft < kLargestEntrySize) Refuse("ucfulldisk");
  else if (entryTable.count >= kMaxEntries) Refuse("ucfulltab");
  else {
    entryTable.editBuffer = BlankEntry();
    (void)EditEntry(EntryEditMode::kAdd);  // an accepted add comes back through InsertEntryAfterCurrent
  }
}

void DeleteEntry() {
  RunScreenScript("delwarn");
  WriteAt(10, 7, Line(entryTable.current, 1));
  messages.choice = 2;
  ConfirmAction();
  if (messages.choice == 1) {
    entryTable.changed = true;
    ++updateLog.deletes;
    entryTable.spaceLeft += EntrySize();
    if (entryTable.count == 1) ClearEntry();
    else RemoveCurrent();
  }
  ClearAndForget();
}

void Search(SearchStart start) {
  DrawList();
  EntryMatcher matcher(std::span<const EntryLines>(entryTable.entries.data(), entryTable.entries.size()));
  const SearchResult found = RunListSearch(start, entryTable.current, entryTable.count, matcher);
  if (found.record != 0) {
    entryTable.current = static_cast<int16_t>(found.record);
    namesList.foundShown = true;
  }
  lastKey.ch = 0;
  lastKey.code = 0;
  MoveListCursor(0, 0, entryTable.current, entryTable.top, namesList.height, 1, entryTable.count);
}

// Esc with unsaved changes: the save dialog; Cancel stays on the list.
void Leave() {
  SaveEntries();
  if (messages.choice == 3) {
    namesList.fullRedraw = true;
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
    if (entryTable.kind == EntryKind::kNames) PrintNames();
    else PrintNotes();
  } else return;
  namesList.fullRedraw = true;
}

void StartList() {
  DiskSpaceFigures space;
  (void)DiskSpace(currentFile.drive[0], space);  // a drive that does not answer shows zero
  namesList.freeBytes = space.freeBytes;
  entryTable.spaceLeft = SpaceLeftFor(space.freeBytes);
  ClearScreen();
  listSearch.direction = Direction::kDown;
  namesList.fullRedraw = true;
  namesList.foundShown = false;
  namesList.previousCurrent = namesList.previousTop = 0;
  entryTable.current = entryTable.top = 1;
  namesList.bar = ListButtonBar{};
  helpPanel.helpGroup = 0;
}

// One pass: draw, read one key (or let the command panel have it), act on it.
void OnePass() {
  const int16_t before = entryTable.current;
  helpPanel.screenCode = kHelpCode;
  if (helpPanel.helpGroup != 0) {
    namesList.fullRedraw = true;
    DrawHelpPanel(kHelpCode);
  } else {
    DrawList();
  }
  helpPanel.preparedMask = SearchTextBlank() ? 0 : kSearchTextSet;
  ReadListKey(namesList.bar);
  if (helpPanel.helpGroup != 0) HandleHelpKey(kHelpCode, lastKey.repeat);
  else OpenHelpPanel(kHelpCode, entryTable.kind == EntryKind::kNames ? kNamesHelpGroup : kNotesHelpGroup);
  helpPanel.preparedMask = 0;
  if (helpPanel.helpGroup != 0) return;
  if (lastKey.ch == key::kEscape && entryTable.changed) Leave();
  const uint8_t code = lastKey.ch == 0 ? lastKey.code : 0;
  if (code == kAltU) MoveEntry(-1);
  if (code == kAltD) MoveEntry(+1);
  AdjustListHeight(namesList.height, namesList.fullRedraw, lastKey.ch, kMinHeight, kMaxHeight,
                   kDefaultHeight);
  ApplyListKey(entryTable.current, entryTable.top, namesList.height, 1, entryTable.count);
  RunCommand();
  NoteListDirection(namesList.bar, before, entryTable.current);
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
  entryTable.changed = true;
  ++updateLog.adds;
  OpenGapAfterCurrent();
  ++entryTable.current;
  if (entryTable.current - entryTable.top > namesList.height - 1) ++entryTable.top;
  StoreEditBuffer();
}
