#include "names/entry_matcher.h"

#include "toolkit/widgets.h"

bool EntryMatcher::FindTerm(int record, std::string_view term, TermHit& hit) {
  for (const std::string& line : entries_[static_cast<size_t>(record)]) {
    if (IsBlankLine(line)) continue;
    if (FindText(term, line, 1).found) {
      hit = {};  // the row of a found entry blinks whole
      return true;
    }
  }
  return false;
}
