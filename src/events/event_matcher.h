#pragma once
// The events list's record matcher for the list search: a term is looked for in a row's
// description, then in its frequency name and category, then in its date and time ranges.

#include <string>

#include "toolkit/record_search.h"

class EventMatcher final : public RecordMatcher {
 public:
  bool FindTerm(int row, std::string_view term, TermHit& hit) override;

 private:
  // The two texts after the description, made once per row when a term first needs them.
  int textsRow_ = 0;
  std::string frequencyText_, rangeText_;
};

// "Every Week on Tue. ← A  Appointment": the row's filled frequency name and its category.
std::string FrequencySearchText(int row);
// The date range and the time range, each without its trailing blanks, joined by " ← ".
std::string RangeSearchText(int row);
