#include "events/event_matcher.h"

#include "files/program_table.h"
#include "toolkit/widgets.h"

namespace {

constexpr std::string_view kJoin = " \x1B ";  // a blank, the left arrow, a blank

}  // namespace

std::string FrequencySearchText(int row) {
  const int frequency = eventTable.frequency[row];
  std::string name(StoredFrequencyName(frequency));
  if (NameUsesEventDate(frequency))
    name = FilledFrequencyName(frequency, EventDateOf(row), eventTable.plusDays[row]);
  return TrimRight(name).append(kJoin).append(CategoryText(eventTable.category[row]));
}

std::string RangeSearchText(int row) {
  return TrimRight(DateRangeText(row)).append(kJoin).append(TrimRight(EventTimeText(row).longForm));
}

bool EventMatcher::FindTerm(int row, std::string_view term, TermHit& hit) {
  if (const TextMatch match = FindText(term, DescriptionOf(row), 1); match.found) {
    hit = {true, match.first, match.last};
    return true;
  }
  if (textsRow_ != row) {
    textsRow_ = row;
    frequencyText_ = FrequencySearchText(row);
    rangeText_ = RangeSearchText(row);
  }
  if (FindText(term, frequencyText_, 1).found || FindText(term, rangeText_, 1).found) {
    hit = {};
    return true;
  }
  return false;
}
