#include "scripts/find_field.h"

#include <span>

#include "platform/program_state.h"
#include "scripts/screen_script.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/text_editor.h"

ListSearchState listSearch;
VESPRA_STATE(listSearch);

namespace {

constexpr int kTextOffset = 11;  // after " Find (↓) ["

enum class FieldLook { kPlain, kTyping, kSearching };

void DrawField(FieldLook look, FindFieldPlace place) {
  GotoXY(place.column, place.row);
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
void FieldMessage(std::string_view text, FindFieldPlace place) {
  Selected();
  WriteAt(place.column + kTextOffset, place.row, PadRight(text, kSearchTextWidth));
  Normal();
}

// The text is typed in the field until Enter (or F10, F5) or Escape; false on Escape. The
// arrows up and down set the direction meanwhile. The field types over what it remembers:
// the first character typed replaces the old text, a key that moves or edits first keeps it.
bool EnterSearchText(FindFieldPlace place) {
  RunScreenScript("btsearch");
  const bool insertMode = inputState.insertMode;
  inputState.insertMode = false;
  bool untouched = true;
  int column = 1;
  for (;;) {
    DrawField(FieldLook::kTyping, place);
    GotoXY(place.column + kTextOffset + column - 1, place.row);
    ShowTypingCursor(inputState.insertMode);
    ReadInput();
    const uint8_t code = lastKey.code;
    if (lastKey.ch == key::kEscape) break;
    if (lastKey.ch == key::kEnter || code == key::kF10 || code == key::kF5) break;
    if (code == key::kDown || code == key::kUp) {
      SetSearchDirection(code == key::kUp ? Direction::kUp : Direction::kDown);
      continue;
    }
    if (untouched && lastKey.ch >= ' ') listSearch.text.assign(kSearchTextWidth, ' ');
    untouched = false;
    TextBlock block{std::span<std::string>(&listSearch.text, 1), column, 1};
    for (int i = 0; i < lastKey.repeat; ++i) EditKey(block, lastKey, inputState.insertMode);
    column = block.column;
  }
  inputState.insertMode = insertMode;  // the typeover is the field's own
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

void DrawFindField(bool found, FindFieldPlace place) {
  DrawField(found ? FieldLook::kSearching : FieldLook::kPlain, place);
}

void SetSearchDirection(Direction direction) {
  listSearch.direction = direction;
  HighBeep();
}

bool SearchTextBlank() { return listSearch.text.find_first_not_of(' ') == std::string::npos; }

SearchResult RunListSearch(SearchStart start, int current, int count, RecordMatcher& matcher,
                           FindFieldPlace place) {
  if (start == SearchStart::kNew && !EnterSearchText(place)) {
    DrawFindField(false, place);
    return {};
  }
  const std::vector<std::string> terms = SplitSearchTerms(listSearch.text);
  if (terms.empty()) {
    LowBeep();
    FieldMessage("ERR: No text entered- use <F4>", place);
    WaitAfterNotice();
    DrawFindField(false, place);
    return {};
  }
  FieldMessage("       Searching ...", place);
  const bool down = listSearch.direction == Direction::kDown;
  int from = down ? 1 : count;
  if (start == SearchStart::kAgain) from = down ? current + 1 : current - 1;
  const SearchResult result = SearchRecords(terms, from, listSearch.direction, count, matcher);
  if (result.record != 0) {
    HighBeep();
    DrawField(FieldLook::kSearching, place);
    return result;
  }
  FieldMessage(down ? " \xFE\xFE\xFE\xFE  Bottom of List  \xFE\xFE\xFE\xFE "
                    : " \xFE\xFE\xFE\xFE\xFE\xFE  Top of List  \xFE\xFE\xFE\xFE\xFE ",
               place);
  MiddleBeep();
  WaitAfterNotice();
  DrawFindField(false, place);
  return {};
}
