#pragma once
// The names and notes list's record matcher for the list search: a term is looked for in an
// entry's lines from line 1 on, blank lines passed over.

#include <span>

#include "names/entry_table.h"
#include "toolkit/record_search.h"

class EntryMatcher final : public RecordMatcher {
 public:
  // entries[record] are the lines of each record searched.
  explicit EntryMatcher(std::span<const EntryLines> entries) : entries_(entries) {}
  bool FindTerm(int record, std::string_view term, TermHit& hit) override;

 private:
  std::span<const EntryLines> entries_;
};
