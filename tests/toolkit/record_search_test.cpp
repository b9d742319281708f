#include "toolkit/record_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Terms = std::vector<std::string>;

// Records are texts; a term is found in the text of its record, the first text being all of it.
class TextMatcher final : public RecordMatcher {
 public:
  explicit TextMatcher(std::vector<std::string> records) : records_(std::move(records)) {}
  bool FindTerm(int record, std::string_view term, TermHit& hit) override {
    ++tries;
    const TextMatch match = FindText(term, records_[record - 1], 1);
    if (match.found) hit = {true, match.first, match.last};
    return match.found;
  }
  int tries = 0;

 private:
  std::vector<std::string> records_;
};

}  // namespace

TEST(SplitSearchTerms, PlusSeparatesUpperCaseTerms) {
  struct Case { const char* text; Terms terms; };
  const Case cases[] = {
      {"ann+easter", {"ANN", "EASTER"}},
      {" tue.   ", {" TUE."}},  // only the trailing blanks go
      {"a++b+", {"A", "B"}},    // empty terms are dropped
      {"+abc", {"ABC"}},
      {"+++", {"+"}},           // nothing but "+": the one term "+"
      {"", {}},
      {"      ", {}},
      {"a+b+c+d+e+f+g+h+i+j+k+l+m+n+o+p+q+r+s+t+u+v",
       {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitSearchTerms(c.text), c.terms) << '"' << c.text << '"';
}

TEST(SearchRecords, TheFirstRecordWithEveryTermInTheDirection) {
  const std::vector<std::string> records = {"Ann at Easter", "Bob", "Easter with Ann", "Ann"};
  struct Case {
    Terms terms;
    int from;
    Direction direction;
    SearchResult expected;
  };
  const Case cases[] = {
      {{"EASTER", "ANN"}, 1, Direction::kDown, {1, true, 0, 0}},  // two terms: the whole text
      {{"EASTER", "ANN"}, 2, Direction::kDown, {3, true, 0, 0}},
      {{"ANN"}, 2, Direction::kDown, {3, false, 13, 15}},          // one term: where it stands
      {{"ANN"}, 2, Direction::kUp, {1, false, 1, 3}},
      {{"ANN"}, 0, Direction::kUp, {}},                            // up from row 1: nothing left
      {{"ANN"}, 5, Direction::kDown, {}},                          // down from the last
      {{"ZED"}, 1, Direction::kDown, {}},
      {{}, 1, Direction::kDown, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.terms.size() << " terms from " << c.from);
    TextMatcher matcher(records);
    const SearchResult found = SearchRecords(c.terms, c.from, c.direction, 4, matcher);
    EXPECT_EQ(found.record, c.expected.record);
    if (found.record == 0) continue;
    EXPECT_EQ(found.wholeFirstText, c.expected.wholeFirstText);
    if (!found.wholeFirstText) {
      EXPECT_EQ(found.first, c.expected.first);
      EXPECT_EQ(found.last, c.expected.last);
    }
  }
}

TEST(SearchRecords, ARecordsTestEndsAtItsFirstMissingTerm) {
  TextMatcher matcher({"a", "b", "c"});
  EXPECT_EQ(SearchRecords({"Z", "A", "B"}, 1, Direction::kDown, 3, matcher).record, 0);
  EXPECT_EQ(matcher.tries, 3);  // one try per record
}
