#pragma once
// The search of the list screens (the events list, the names and notes list): a text split
// into terms at "+", and the records tried one by one until one holds every term. The search
// knows nothing of records: each list passes a matcher that looks for one term in one of its
// records.

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/widgets.h"

constexpr int kSearchTextWidth = 30;
constexpr int kMaxSearchTerms = 20;

// Trailing blanks off; "+" closes a term (an empty one is dropped) and starts the next; the
// rest upper-cased. At most 20 terms. A text of "+" characters alone is the one term "+";
// a blank text gives none.
std::vector<std::string> SplitSearchTerms(std::string_view text);

// Where a term was found in a record: in the record's first text (the one a hit can be
// marked in), at first..last, or elsewhere.
struct TermHit {
  bool inFirstText = false;
  int first = 0, last = 0;
};

class RecordMatcher {
 public:
  // Looks for an upper-case term in the record; fills the hit when it is there.
  virtual bool FindTerm(int record, std::string_view term, TermHit& hit) = 0;

 protected:
  ~RecordMatcher() = default;
};

struct SearchResult {
  int record = 0;  // 0: no record holds every term
  // A lone term found in the record's first text is marked where it stands; otherwise the
  // whole first text is (wholeFirstText).
  bool wholeFirstText = true;
  int first = 0, last = 0;
};

// The first record from `from` on (down to count, or up to 1) that holds every term; the
// test of a record ends at its first missing term.
SearchResult SearchRecords(const std::vector<std::string>& terms, int from, Direction direction,
                           int count, RecordMatcher& matcher);
