#include "names/entry_editor.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "files/update_log.h"
#include "names/entry_matcher.h"
#include "names/names_list.h"
#include "platform/program_state.h"
#include "scripts/confirm_leave.h"
#include "scripts/find_field.h"
#include "scripts/screen_script.h"
#include "toolkit/input.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/text_editor.h"
#include "toolkit/widgets.h"

EntryEditorState entryEditor;
VESPRA_STATE(entryEditor);

namespace {

constexpr int kLowerActionRow = kEntryLines + 1;  // 18
constexpr int kFirstScreenRow = 3;                // editor row 0 stands on screen row 3
constexpr int kLabelColumn = 4;
constexpr int kLineColumn = 12;                   // the bracket; the text from column 13
constexpr int kAcceptColumn = 13;
constexpr int kStatusColumn = 43, kStatusRow = 2;
constexpr FindFieldPlace kEditorFindField{37, 1};

EntryLines& buffer = entryTable.editBuffer;

bool OnTextRow() { return entryEditor.row >= 1 && entryEditor.row <= kEntryLines; }
int ScreenRowOf(int row) { return row + kFirstScreenRow; }
bool Capitals() { return inputState.caseState; }

void DrawLabels() {
  for (int row = 0; row <= kLowerActionRow; ++row) {
    GotoXY(kLabelColumn, ScreenRowOf(row));
    EditorLineLabel(entryTable.kind, row, entryEditor.row, Capitals());
  }
  entryEditor.labelsRow = entryEditor.row;
  entryEditor.labelsUpper = Capitals();
}

void DrawScripts() {
  if (entryEditor.mode == EntryEditMode::kAdd) {
    RunScreenScript("nnactopadd");
  } else {
    RunScreenScript("nnactopchg");
    WriteText(std::to_string(entryTable.current) + "  ");
  }
  RunScreenScript(OnTextRow() ? "btnnadchgt" : "btnnadchga");
  Normal();
  entryEditor.scriptsOnTextRow = OnTextRow();
}

void DrawLine(int line) {
  GotoXY(kLineColumn, ScreenRowOf(line));
  FieldBracket(buffer[line - 1]);
  Normal();
  entryEditor.shown[line - 1] = buffer[line - 1];
}

// Every occurrence of every term, again in SelectedBlink where it stands.
void DrawMatches() {
  SelectedBlink();
  for (const std::string& term : SplitSearchTerms(listSearch.text)) {
    for (int line = 1; line <= kEntryLines; ++line) {
      const std::string& text = buffer[line - 1];
      for (TextMatch m = FindText(term, text, 1); m.found; m = FindText(term, text, m.last + 1))
        WriteAt(kLineColumn + m.first, ScreenRowOf(line), text.substr(m.first - 1, m.last - m.first + 1));
    }
  }
  Normal();
}

void DrawAcceptLine(int row) {
  if (entryEditor.row == row) {
    Selected();
    WriteAt(kAcceptColumn, ScreenRowOf(row), " <ENTER> = Accept Screen ");
    Normal();
  } else {
    WriteAt(kAcceptColumn, ScreenRowOf(row), std::string(25, ' '));
  }
}

void DrawStatus() {
  GotoXY(kStatusColumn, kStatusRow);
  if (OnTextRow()) {
    InsertIndicator(inputState.insertMode, Capitals());
    WriteText("   Line " + PadLeft(std::to_string(entryEditor.row), 2) + "  Col " +
              PadLeft(std::to_string(entryEditor.column), 2));
  } else {
    ClearEol();
  }
}

void DrawScreen() {
  const bool full = entryEditor.fullRedraw;
  if (full || entryEditor.scriptsOnTextRow != OnTextRow()) DrawScripts();
  if (full) {
    DrawFindField(false, kEditorFindField);
  }
  DrawStatus();
  DrawAcceptLine(0);
  for (int line = 1; line <= kEntryLines; ++line)
    if (full || entryEditor.shown[line - 1] != buffer[line - 1]) DrawLine(line);
  DrawAcceptLine(kLowerActionRow);
  if (full && entryEditor.showMatches && !SearchTextBlank()) DrawMatches();
  entryEditor.fullRedraw = false;
  entryEditor.showMatches = false;
  if (OnTextRow()) {
    GotoXY(entryEditor.column + kLineColumn, ScreenRowOf(entryEditor.row));
    ShowTypingCursor(inputState.insertMode);
  } else {
    HideCursor();
  }
}

void ReadKey() {
  inputState.keepTypeAhead = true;
  inputState.clockColumn = 40;
  inputState.clockRow = 22;
  if (entryEditor.column >= 5 && entryEditor.column <= 60) {
    inputState.stepExtraX = -2;
    inputState.stepExtraY = 0;
  }
  ReadInput();
}

void SearchKeys() {
  const uint8_t code = lastKey.code;
  if (code == key::kCtrlPgUp || code == key::kCtrlPgDn) {
    SetSearchDirection(code == key::kCtrlPgUp ? Direction::kUp : Direction::kDown);
    return;
  }
  if (code != key::kF4 && code != key::kF5) return;
  const int column = entryEditor.column;
  // the entry is a list of one record, record 1: a new search and a search again both try it
  const std::array<EntryLines, 2> records{EntryLines{}, buffer};
  EntryMatcher matcher(records);
  const int current = listSearch.direction == Direction::kDown ? 0 : 2;
  (void)RunListSearch(code == key::kF4 ? SearchStart::kNew : SearchStart::kAgain, current, 1, matcher,
                      kEditorFindField);
  entryEditor.column = column;
  entryEditor.showMatches = true;
  entryEditor.fullRedraw = true;
  lastKey.ch = 0;
  lastKey.code = 0;
}

void MoveRow() {
  if (lastKey.code != key::kUp && lastKey.code != key::kDown) return;
  for (int i = 0; i < lastKey.repeat; ++i) StepField(lastKey.code, entryEditor.row, 0, kLowerActionRow);
  lastKey.code = 0;
}

void EditText() {
  if (!OnTextRow()) return;
  TextBlock block{std::span<std::string>(buffer), entryEditor.column, entryEditor.row};
  for (int i = 0; i < lastKey.repeat; ++i) EditKey(block, lastKey, inputState.insertMode);
  entryEditor.column = block.column;
  entryEditor.row = block.line;
}

bool SameAsStored() {
  const EntryLines& stored = entryTable.entries[entryTable.current];
  for (int line = 0; line < kEntryLines; ++line)
    if (buffer[line] != stored[line]) return false;
  return true;
}

void Accept() {
  if (entryEditor.mode == EntryEditMode::kAdd) {
    if (IsBlankEntry(buffer)) return;
    InsertEntryAfterCurrent();
    entryEditor.stored = true;
    return;
  }
  if (SameAsStored()) return;
  entryTable.changed = true;
  ++updateLog.changes;
  entryTable.spaceLeft += EntrySize();
  StoreEditBuffer();
  entryEditor.stored = true;
}

void AskToLeave() {
  leaveUnsaved.addMode = entryEditor.mode == EntryEditMode::kAdd;
  leaveUnsaved.nothingToLose =
      entryEditor.mode == EntryEditMode::kAdd ? IsBlankEntry(buffer) : SameAsStored();
  leaveUnsaved.leave = false;
  ConfirmLeaveUnsaved();
  entryEditor.done = leaveUnsaved.leave;
  entryEditor.fullRedraw = true;
  entryEditor.labelsRow = -1;
}

void OnePass() {
  if (entryEditor.row != entryEditor.labelsRow || Capitals() != entryEditor.labelsUpper) DrawLabels();
  DrawScreen();
  ReadKey();
  SearchKeys();
  MoveRow();
  const bool enter = lastKey.ch == key::kEnter;
  if ((enter && (entryEditor.row == 0 || entryEditor.row == kLowerActionRow)) || lastKey.code == key::kF10) {
    entryEditor.done = true;
  } else if (enter && entryEditor.row == kEntryLines) {
    entryEditor.row = kLowerActionRow;  // the lower "Action:" row; a second Enter accepts
    lastKey.ch = 0;
  }
  EditText();
  if (entryEditor.done) Accept();
  else if (lastKey.ch == key::kEscape) AskToLeave();
}

}  // namespace

bool EditEntry(EntryEditMode mode) {
  entryEditor = EntryEditorState{};
  entryEditor.mode = mode;
  ClearScreen();
  while (!entryEditor.done) OnePass();
  HideCursor();
  ClearAndForget();
  return entryEditor.stored;
}
