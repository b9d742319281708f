#include "toolkit/record_search.h"

#include "platform/dos_files.h"

std::vector<std::string> SplitSearchTerms(std::string_view text) {
  const std::string trimmed = TrimRight(text);
  std::vector<std::string> terms;
  std::string term;
  bool startedEmpty = false;  // the first "+" came before any character of a term
  for (const char c : trimmed) {
    if (c != '+') {
      term += platform::UpperAscii(c);
      continue;
    }
    if (term.empty()) {
      if (terms.empty()) startedEmpty = true;
      continue;
    }
    terms.push_back(std::move(term));
    term.clear();
    if (terms.size() == kMaxSearchTerms) return terms;
  }
  if (!term.empty()) terms.push_back(std::move(term));
  if (terms.empty() && startedEmpty) terms.emplace_back("+");
  return terms;
}

SearchResult SearchRecords(const std::vector<std::string>& terms, int from, Direction direction,
                           int count, RecordMatcher& matcher) {
  SearchResult result;
  if (terms.empty()) return result;
  const int step = direction == Direction::kDown ? 1 : -1;
  for (int record = from; record >= 1 && record <= count; record += step) {
    TermHit hit;
    bool holdsAll = true;
    for (const std::string& term : terms) {
      if (!matcher.FindTerm(record, term, hit)) {
        holdsAll = false;
        break;
      }
    }
    if (!holdsAll) continue;
    result.record = record;
    if (terms.size() == 1 && hit.inFirstText) result = {record, false, hit.first, hit.last};
    return result;
  }
  return result;
}
