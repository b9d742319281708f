#pragma once
// The find field and the search keys of the list screens (the events list, the names and
// notes list): F4 asks for the text and searches, F5 searches again with it. The text and
// the direction are kept for the whole run and shared by the lists; each list passes its own
// record matcher (toolkit/record_search.h).

#include <string>
#include <string_view>

#include "toolkit/record_search.h"

struct ListSearchState {
  std::string text = std::string(kSearchTextWidth, ' ');
  Direction direction = Direction::kDown;
};
extern ListSearchState listSearch;

constexpr int kFindFieldColumn = 35, kFindFieldRow = 2;
// Where the find field stands: the lists' place, or the entry editor's (column 37, row 1).
struct FindFieldPlace {
  int column = kFindFieldColumn, row = kFindFieldRow;
};

// " Find (↓) [text]" at column 35 of row 2; the up arrow blinks, and the text of a search
// that has just found its record.
void DrawFindField(bool found = false, FindFieldPlace place = {});
bool SearchTextBlank();
// Ctrl+PgUp and Ctrl+PgDn, and the arrows while the text is typed: with the click.
void SetSearchDirection(Direction direction);

enum class SearchStart { kNew, kAgain };  // F4: from the list's first (or last) record; F5: next to current
// The whole search of F4 or F5 at the find field: the text entry for a new one, the
// notices, the beeps and the key wait of a search that finds nothing. The answer's record
// is 0 when nothing was found, the text was blank or the entry was left with Escape.
SearchResult RunListSearch(SearchStart start, int current, int count, RecordMatcher& matcher,
                           FindFieldPlace place = {});
