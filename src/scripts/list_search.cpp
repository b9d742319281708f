#include "scripts/list_search.h"

#include <span>

#include "platform/program_state.h"
#include "scripts/screen_script.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/text_editor.h"

ListSearchState listSearch;
VESPRA_STATE(listSearch);

namespace {

constexpr int kTextColumn = kFindFieldColumn + 11;  // after " Find (↓) ["

enum class FieldLook { kPlain, kTyping, kSearching };

void DrawField(FieldLook look) {
  GotoXY(kFindFieldColumn, kFindFieldRow);
  if (look == FieldLook::kTyping) Selected();
  else Normal();
  WriteText(" Find ");
  Normal();
  WriteText("(");
  if (listSearch.direction == Direction::kUp) {
    NormalBlink();
    WriteText("\x18");
    Normal();
  } else {
    WriteText("\x19");
  }
  WriteText(") [");
  if (look == FieldLook::kSearching) SelectedBlink();
  WriteText(PadRight(listSearch.text, kSearchTextWidth));
  Normal();
  WriteText("]");
}

// A notice in place of the text, in the Selected colour.
void FieldMessage(std::string_view text) {
  Selected();
  WriteAt(kTextColumn, kFindFieldRow, PadRight(text, kSearchTextWidth));
  Normal();
}

// The text is typed in the field until Enter (or F10, F5) or Escape; false on Escape. The
// arrows up and down set the direction meanwhile.
bool EnterSearchText() {
  RunScreenScript("btsearch");
  int column = 1;
  for (;;) {
    DrawField(FieldLook::kTyping);
    GotoXY(kTextColumn + column - 1, kFindFieldRow);
    ShowTypingCursor(inputState.insertMode);
    ReadInput();
    const uint8_t code = lastKey.code;
    if (lastKey.ch == key::kEscape) break;
    if (lastKey.ch == key::kEnter || code == key::kF10 || code == key::kF5) break;
    if (code == key::kDown || code == key::kUp) {
      SetSearchDirection(code == key::kUp ? Direction::kUp : Direction::kDown);
      continue;
    }
    TextBlock block{std::span<std::string>(&listSearch.text, 1), column, 1};
    for (int i = 0; i < lastKey.repeat; ++i) EditKey(block, lastKey, inputState.insertMode);
    column = block.column;
  }
  HideCursor();
  const bool escaped = lastKey.ch == key::kEscape;
  lastKey.ch = 0;
  lastKey.code = 0;
  return !escaped;
}

void WaitAfterNotice() {
  RunScreenScript("btpak");
  Normal();
  WaitForKey();
}

}  // namespace

void DrawFindField(bool found) { DrawField(found ? FieldLook::kSearching : FieldLook::kPlain); }

void SetSearchDirection(Direction direction) {
  listSearch.direction = direction;
  HighBeep();
}

bool SearchTextBlank() { return listSearch.text.find_first_not_of(' ') == std::string::npos; }

SearchResult RunListSearch(SearchStart start, int current, int count, RecordMatcher& matcher) {
  if (start == SearchStart::kNew && !EnterSearchText()) {
    DrawFindField();
    return {};
  }
  const std::vector<std::string> terms = SplitSearchTerms(listSearch.text);
  if (terms.empty()) {
    LowBeep();
    FieldMessage("ERR: No text entered- use <F4>");
    WaitAfterNotice();
    DrawFindField();
    return {};
  }
  FieldMessage("       Searching ...");
  const bool down = listSearch.direction == Direction::kDown;
  int from = down ? 1 : count;
  if (start == SearchStart::kAgain) from = down ? current + 1 : current - 1;
  const SearchResult result = SearchRecords(terms, from, listSearch.direction, count, matcher);
  if (result.record != 0) {
    HighBeep();
    DrawField(FieldLook::kSearching);
    return result;
  }
  FieldMessage(down ? " \xFE\xFE\xFE\xFE  Bottom of List  \xFE\xFE\xFE\xFE "
                    : " \xFE\xFE\xFE\xFE\xFE\xFE  Top of List  \xFE\xFE\xFE\xFE\xFE ");
  MiddleBeep();
  WaitAfterNotice();
  DrawFindField();
  return {};
}
