// HELP.CAL at start-up, and the help panel every screen opens over itself: its drawing and
// its keys.

#include "scripts/help_panel.h"

#include <string>
#include <vector>

#include "platform/program_state.h"
#include "scripts/help_entries.h"
#include "scripts/script_files.h"
#include "scripts/script_requests.h"
#include "toolkit/messages.h"
#include "toolkit/input.h"
#include "toolkit/list_cursor.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

HelpPanelState helpPanel;
VESPRA_STATE(helpPanel);

namespace {

// Where the highlight stood when a key was last handled at a level.
struct LevelMemory {
  std::string screenCode = "????";
  uint8_t group = 0;
  uint8_t item = 0;
};

struct HelpData {
  HelpTables tables;
  int level = 1;
  bool redraw = true;
  uint8_t previousItem = 0;
  LevelMemory remembered[2];
  HelpList list;
  std::string listCode = "????";  // what the list was built for
  uint8_t listGroup = 0;
  int lastRow[2] = {0, 0};  // bottom row of the panel last drawn at each level
};
HelpData help;
VESPRA_STATE(help);

constexpr char kFrameVertical = static_cast<char>(186);
constexpr char kFrameHorizontal = static_cast<char>(205);
constexpr char kCornerTopLeft = static_cast<char>(201);
constexpr char kCornerTopRight = static_cast<char>(187);
constexpr char kCornerBottomLeft = static_cast<char>(200);
constexpr char kCornerBottomRight = static_cast<char>(188);
constexpr int kLevelOneColumn = 11, kLevelOneRow = 3, kLevelOneWidth = 60;
constexpr int kLevelTwoColumn = 14, kLevelTwoRow = 5, kLevelTwoWidth = 56;
constexpr uint8_t kBackKey = 'X';
constexpr uint8_t kTextOnlyKey = kHelpTextOnly & 0xFF;


bool LevelOne() { return help.level == 1; }
int PanelColumn() { return LevelOne() ? kLevelOneColumn : kLevelTwoColumn; }
int PanelTop() { return LevelOne() ? kLevelOneRow : kLevelTwoRow; }
// Level 1 has an empty framed line above and below the entries.
int EntryRow(int position) { return PanelTop() + (LevelOne() ? 2 : 1) + position; }
int BottomRow() { return EntryRow(help.list.listed) + (LevelOne() ? 3 : 2); }
std::string Inset() { return LevelOne() ? "  " : ""; }

const HelpEntry& EntryAt(int position) {
  return help.tables.entries[help.list.entries[position - 1] - 1];
}


void PrepareList(std::string_view screenCode) {
  if (screenCode == help.listCode && helpPanel.helpGroup == help.listGroup) return;
  help.list = BuildHelpList(help.tables, screenCode, helpPanel.helpGroup);
  NoteHelpList(screenCode, helpPanel.helpGroup, help.list.level);
  help.listCode = std::string(screenCode);
  help.listGroup = helpPanel.helpGroup;
  help.level = help.list.level;
  if (help.list.listed == 0) {  // the screen is cleared in whatever colours it left
    ClearScreen();
    GotoXY(10, 10);
    StopWith(" HELP File is missing records for " + std::string(screenCode));
  }
}


void MarginColour() { LevelOne() ? HelpFace() : Normal(); }
void FrameColour() {
  HelpFace();
  Title();
}

// Cursor to the start of a panel row; rows below the screen are not drawn.
bool StartRow(int row) {
  if (row > 25) return false;
  GotoXY(PanelColumn(), row);
  MarginColour();
  TwoBlanks();
  return true;
}

void EndRow() {
  MarginColour();
  TwoBlanks();
}

void DrawBlankLine(int row) {
  if (row > 25) return;
  GotoXY(PanelColumn(), row);
  MarginColour();
  WriteText(std::string(LevelOne() ? kLevelOneWidth : kLevelTwoWidth, ' '));
}

std::string HeaderText() {
  const int header = EntryAt(1).header;
  return PadRight(header > 0 ? help.tables.headers[header - 1] : "", kHelpHeaderWidth);
}

void DrawTopBorder(int row) {
  if (!StartRow(row)) return;
  FrameColour();
  WriteText(std::string(" ") + kCornerTopLeft + std::string(11, kFrameHorizontal) + Inset() +
            " " + HeaderText() + " " + Inset() + std::string(10, kFrameHorizontal) +
            kCornerTopRight + " ");
  EndRow();
}

void DrawFramedLine(int row, std::string_view inside, bool highlighted) {
  if (!StartRow(row)) return;
  FrameColour();
  WriteText(std::string(" ") + kFrameVertical);
  highlighted ? HelpHighlight() : HelpFace();
  WriteText(inside);
  FrameColour();
  WriteText(std::string(1, kFrameVertical) + " ");
  EndRow();
}

std::string NumberColumn(int position) {
  const HelpEntry& entry = EntryAt(position);
  if (entry.actionCode == kHelpTextOnly) return "     ";
  const bool available = HelpLineAvailable(entry, helpPanel.helpMask);
  return (position < 10 ? " " : "") + std::to_string(position) + (available ? ")  " : " x ");
}

void DrawEntryLine(int position) {
  const std::string inside = " " + Inset() + NumberColumn(position) +
                             PadRight(EntryAt(position).text, kHelpTextWidth) + Inset();
  DrawFramedLine(EntryRow(position), inside, position == helpPanel.helpItem);
}

void DrawBottomBorder(int row) {
  if (!StartRow(row)) return;
  FrameColour();
  WriteText(std::string(" ") + kCornerBottomLeft +
            std::string(LevelOne() ? 52 : 48, kFrameHorizontal) + kCornerBottomRight + " ");
  EndRow();
}

void DrawFrameTop() {
  DrawBlankLine(PanelTop());
  DrawTopBorder(PanelTop() + 1);
  if (LevelOne()) DrawFramedLine(PanelTop() + 2, std::string(52, ' '), false);
}

void DrawFrameBottom() {
  const int row = EntryRow(help.list.listed) + 1;
  if (LevelOne()) DrawFramedLine(row, std::string(52, ' '), false);
  DrawBottomBorder(BottomRow() - 1);
  DrawBlankLine(BottomRow());
}

// Normal blanks over the rows from `first` to `last` at a column.
void BlankRows(int column, int width, int first, int last) {
  Normal();
  for (int row = first; row <= last && row <= 25; ++row) {
    GotoXY(column, row);
    WriteText(std::string(width, ' '));
  }
}

// A level-2 list can reach below the level-1 panel, so its rows count too.
void ClearPanelArea() {
  int last = help.lastRow[0];
  if (help.level == 2 && help.lastRow[1] > last) last = help.lastRow[1];
  BlankRows(kLevelOneColumn, kLevelOneWidth, kLevelOneRow, last);
}


void Remember(std::string_view screenCode) {
  LevelMemory& memory = help.remembered[help.level - 1];
  memory.screenCode = std::string(screenCode);
  memory.group = helpPanel.helpGroup;
  memory.item = helpPanel.helpItem;
}

void CloseAndClear() {
  ClearPanelArea();
  helpPanel.helpGroup = 0;
}

void OpenSubList(std::string_view screenCode, uint8_t group) {
  const LevelMemory& memory = help.remembered[1];
  helpPanel.helpGroup = group;
  helpPanel.helpItem = memory.screenCode == screenCode && memory.group == group && memory.item > 0
                           ? memory.item
                           : 1;
  help.level = 2;
}

void ChooseHighlighted(std::string_view screenCode) {
  const int item = helpPanel.helpItem;
  if (item < 1 || item > help.list.listed) return;
  const HelpEntry& entry = EntryAt(item);
  if (!HelpLineAvailable(entry, helpPanel.helpMask)) {
    LowBeep();
    return;
  }
  help.redraw = true;
  if (entry.actionCode == kHelpSubList) {
    OpenSubList(screenCode, static_cast<uint8_t>(entry.actionArg));
    return;
  }
  lastKey.ch = static_cast<uint8_t>(entry.actionCode);
  lastKey.code = static_cast<uint8_t>(entry.actionArg);
  if (lastKey.ch == kTextOnlyKey) lastKey.ch = kBackKey;
  CloseAndClear();
}

// Back from level 2 to the level-1 list it came from; at level 1 the panel closes.
void GoBack(std::string_view screenCode) {
  help.redraw = true;
  const LevelMemory& levelOne = help.remembered[0];
  if (help.level == 1 || levelOne.screenCode != screenCode || levelOne.group == 0) {
    CloseAndClear();
  } else {
    if (help.lastRow[1] > help.lastRow[0])
      BlankRows(kLevelTwoColumn, kLevelTwoWidth, help.lastRow[0] + 1, help.lastRow[1]);
    helpPanel.helpGroup = levelOne.group;
    helpPanel.helpItem = levelOne.item;
    help.level = 1;
  }
  lastKey.ch = 0;
  lastKey.code = 0;
}

// Every available line that carries the key closes the panel; an unavailable one beeps.
void HotKeys() {
  if (lastKey.ch == 0 && lastKey.code == 0) return;
  bool closed = false;
  for (int k = 1; k <= help.list.listed; ++k) {
    const HelpEntry& entry = EntryAt(k);
    if (static_cast<uint8_t>(entry.actionCode) != lastKey.ch ||
        static_cast<uint8_t>(entry.actionArg) != lastKey.code)
      continue;
    if (HelpLineAvailable(entry, helpPanel.helpMask)) {
      closed = true;
      helpPanel.helpItem = static_cast<uint8_t>(k);
    } else {
      LowBeep();
    }
  }
  if (closed) {
    help.redraw = true;
    CloseAndClear();
  }
}

// A list built for another group means the key just changed the level: the highlight
// stands where that level had it, and the new list is built when it is drawn.
void Navigate(std::string_view screenCode, int repeat) {
  const bool levelChanged = screenCode != help.listCode || helpPanel.helpGroup != help.listGroup;
  const uint8_t ch = lastKey.ch, code = lastKey.code;
  lastKey.ch = 0;
  lastKey.code = 0;
  if (levelChanged || (ch == 0 && code == 0)) return;
  const int selectable = help.list.selectable;
  if (ch >= '0' && ch <= '9') {
    const int position = ch == '0' ? 10 : ch - '0';
    if (position <= selectable) helpPanel.helpItem = static_cast<uint8_t>(position);
    return;
  }
  int16_t current = helpPanel.helpItem, top = 1;
  for (int i = 0; i < repeat; ++i)
    MoveListCursor(ch, code, current, top, static_cast<int16_t>(selectable), 1,
                   static_cast<int16_t>(selectable));
  helpPanel.helpItem = static_cast<uint8_t>(current);
}

}  // namespace

void LoadHelpFile(std::string_view fileName) {
  const std::vector<std::string> lines =
      ReadScriptFile(fileName, {kHelpMemory, " Insufficient memory to contain HELP data.",
                                "   Unable to read the HELP file.", platform::TextKind::kHelp});
  help = HelpData{};
  helpPanel.helpMask = 0;
  for (const std::string& line : lines) {
    switch (ParseHelpLine(line, help.tables)) {
      case HelpLineError::kNone: break;
      case HelpLineError::kTooManyEntries: StopWith("   Too many HELP file entries.");
      case HelpLineError::kTooManyHeaders: StopWith("   Too many HELP Header entries.");
      case HelpLineError::kInvalidFormat:
        StopWith("   Invalid HELP file format - #" + std::to_string(help.tables.entryCount));
    }
  }
}

void ReleaseHelpTables() { help.tables = HelpTables{}; }

void OpenHelpPanel(std::string_view screenCode, int group) {
  if (lastKey.ch != key::kEnter && lastKey.ch != '/' && lastKey.ch != '\\' &&
      lastKey.code != key::kF1)
    return;
  InitMouse();
  helpPanel.helpMask = helpPanel.preparedMask;
  helpPanel.preparedMask = 0;
  help.redraw = true;
  helpPanel.helpGroup = static_cast<uint8_t>(group);
  const LevelMemory& memory = help.remembered[0];
  const bool known = memory.screenCode == screenCode && memory.group == group && memory.item > 0;
  helpPanel.helpItem = known ? memory.item : 1;
  lastKey.ch = 0;
  lastKey.code = 0;
}

void DrawHelpPanel(std::string_view screenCode) {
  if (helpPanel.helpGroup == 0) return;
  PrepareList(screenCode);
  inputState.panelShown = true;
  if (help.redraw) DrawFrameTop();
  for (int k = 1; k <= help.list.listed; ++k)
    if (help.redraw || k == helpPanel.helpItem || k == help.previousItem) DrawEntryLine(k);
  if (help.redraw) DrawFrameBottom();
  help.lastRow[help.level - 1] = BottomRow() > 25 ? 25 : BottomRow();
  help.redraw = false;
  help.previousItem = helpPanel.helpItem;
}

void HandleHelpKey(std::string_view screenCode, int repeat) {
  if (helpPanel.helpGroup == 0) return;
  PrepareList(screenCode);
  Remember(screenCode);
  if (lastKey.ch >= 'a' && lastKey.ch <= 'z') lastKey.ch -= 'a' - 'A';
  if (lastKey.ch == key::kEnter || lastKey.code == key::kF10) {
    ChooseHighlighted(screenCode);
    if (lastKey.ch == kBackKey) GoBack(screenCode);
  } else if (lastKey.ch == key::kEscape) {
    GoBack(screenCode);
  } else {
    HotKeys();
  }
  if (helpPanel.helpGroup == 0) {
    helpPanel.helpMask = 0;
    help.remembered[help.level - 1].item = helpPanel.helpItem;
    return;
  }
  Navigate(screenCode, repeat);
  Remember(screenCode);
}
