#include "calendar/overlap_walk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "files/program_table.h"
#include "harness/event_lines.h"

namespace {

using Line = harness::EventFields;

std::string Text(const Line& l) { return harness::EventFileLine(l); }

// The user events given, then the standard events given (kinds 2 and 3), as a file has them.
void Load(const std::vector<Line>& events) {
  std::vector<std::string> lines;
  bool standard = false;
  for (const Line& l : events) {
    standard = standard || l.kind != 1;
    lines.push_back(Text(l));
  }
  if (!standard) lines.push_back(Text({.kind = 3, .description = "Inactive standard"}));
  ASSERT_EQ(ParseEventLines(lines).check, EventsFileCheck::kUsable);
}

using Hit = std::pair<int, int32_t>;  // row, occurrence key

// Keeps what the walk visits; ends it after a number of overlaps or of rows when asked.
struct Recorder final : OverlapVisitor {
  std::vector<Hit> hits;
  std::vector<int> years;
  int stopAfter = -1, cancelAfterRows = -1, rowsSeen = 0;
  void YearReached(int year) override { years.push_back(year); }
  bool Overlap(int row, const CalendarDate& date) override {
    hits.emplace_back(row, DateKeyOf(date));
    return stopAfter < 0 || static_cast<int>(hits.size()) < stopAfter;
  }
  bool Cancelled() override { return ++rowsSeen == cancelAfterRows; }
};

struct Walked {
  OverlapRefusal refusal = OverlapRefusal::kNone;
  OverlapResult result;
};

// Row `subject` checked over [from, to]; from 0 means its first occurrence, to 0 its close date.
Walked Check(Recorder& recorder, int subject, OverlapMode mode = OverlapMode::kDate, int32_t from = 0,
             int32_t to = 0) {
  RecurrenceCursor primary, secondary;
  Walked walked;
  walked.refusal = PrepareOverlapSubject(eventTable, subject, mode, primary, secondary);
  if (walked.refusal != OverlapRefusal::kNone) return walked;
  const OverlapQuery query{subject, mode, from != 0 ? from : DateKeyOf(secondary.date),
                           to != 0 ? to : DateKeyOf(secondary.close)};
  walked.result = WalkOverlaps(eventTable, query, primary, secondary, recorder);
  return walked;
}

std::vector<Hit> HitsOf(int subject, OverlapMode mode = OverlapMode::kDate, int32_t from = 0, int32_t to = 0) {
  Recorder recorder;
  Check(recorder, subject, mode, from, to);
  return recorder.hits;
}

}  // namespace

TEST(OverlapTime, EndPointsMeetAndNoTimeNeverDoes) {
  struct Case { int start, end; bool meets; };
  const Case cases[] = {  // against a subject of 9:00-10:00
      {600, 660, true}, {601, 660, false}, {480, 540, true}, {480, 539, false},
      {420, 720, true}, {570, 580, true},  {0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << "-" << c.end);
    EXPECT_EQ(HasTime(c.start, c.end) && TimesMeet(c.start, c.end, 540, 600), c.meets);
  }
}

TEST(OverlapWalk, EdgeCasesOfTheCheck) {
  const ClockTime nine{9, 0}, ten{10, 0}, tenOne{10, 1}, eleven{11, 0}, eight{8, 0};
  struct Case {
    const char* what;
    std::vector<Line> table;  // row 1 is the subject
    OverlapMode mode;
    int32_t from, to;
    std::vector<Hit> hits;
  };
  const Case cases[] = {
      {"a Once subject inside an Every Day event",
       {{}, {.date = {1994, 9, 1}, .close = {1994, 9, 30}, .frequency = 2}},
       OverlapMode::kDate, 0, 0, {{2, 19940906}}},
      {"an event ending at the subject's start meets it; one a minute later does not",
       {{.start = nine, .end = ten}, {.start = ten, .end = eleven}, {.start = tenOne, .end = eleven},
        {.start = eight, .end = nine}, {}},
       OverlapMode::kDateTime, 0, 0, {{2, 19940906}, {4, 19940906}}},
      {"the date check takes every event of the day, with a time or without",
       {{.start = nine, .end = ten}, {.start = tenOne, .end = eleven}, {}},
       OverlapMode::kDate, 0, 0, {{2, 19940906}, {3, 19940906}}},
      {"a span that ends before it starts",
       {{.close = {1994, 12, 31}, .frequency = 2}, {.date = {1994, 1, 1}, .close = {1994, 12, 31}, .frequency = 2}},
       OverlapMode::kDate, 19941001, 19940930, {}},
      {"inactive standard events never count, active ones do",
       {{}, {.kind = 2, .date = {1994, 1, 1}, .close = {1994, 12, 31}, .frequency = 2},
        {.kind = 3, .date = {1994, 1, 1}, .close = {1994, 12, 31}, .frequency = 2}},
       OverlapMode::kDate, 0, 0, {{2, 19940906}}},
      {"by occurrence date first, then by row; the span narrows",
       {{.date = {1994, 9, 5}, .close = {1994, 9, 30}, .frequency = 2},
        {.date = {1994, 9, 8}, .close = {1994, 9, 8}},
        {.date = {1994, 9, 1}, .close = {1994, 12, 31}, .frequency = 3},  // Thursdays
        {.date = {1994, 9, 7}, .close = {1994, 9, 7}}},
       OverlapMode::kDate, 19940906, 19940915, {{4, 19940907}, {2, 19940908}, {3, 19940908}, {3, 19940915}}},
      {"the yearly and monthly rules of the other rows, each year's rule from the event day",
       {{.date = {1994, 1, 1}, .close = {1996, 12, 31}, .frequency = 2},
        {.date = {1994, 11, 7}, .close = {1996, 12, 31}, .frequency = 17, .plusDays = 1},  // Tue after 1st Mon
        {.date = {1994, 1, 31}, .close = {1994, 4, 30}, .frequency = 12},                 // last Monday
        {.date = {1995, 2, 28}, .close = {1996, 3, 31}, .frequency = 7}},                  // last day
       OverlapMode::kDate, 0, 0,
       {{3, 19940131}, {3, 19940228}, {3, 19940328}, {3, 19940425}, {2, 19941108}, {4, 19950228},
        {4, 19950331}, {4, 19950430}, {4, 19950531}, {4, 19950630}, {4, 19950731}, {4, 19950831},
        {4, 19950930}, {4, 19951031}, {2, 19951107}, {4, 19951130}, {4, 19951231}, {4, 19960131},
        {4, 19960229}, {4, 19960331}, {2, 19961105}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.table);
    EXPECT_EQ(HitsOf(1, c.mode, c.from, c.to), c.hits);
  }
}

// The subject's own occurrences, seen through an Every Day row that covers them all.
TEST(OverlapWalk, AYearlySubjectOccursOnItsRealDates) {
  struct Case { const char* what; Line subject; std::vector<int32_t> keys; };
  const Case cases[] = {
      {"a fixed date", {.date = {1994, 7, 4}, .close = {1996, 12, 31}, .frequency = 13},
       {19940704, 19950704, 19960704}},
      {"29 February", {.date = {1996, 2, 29}, .close = {2000, 12, 31}, .frequency = 13},
       {19960229, 19970228, 19980228, 19990228, 20000229}},
      {"a weekday rule", {.date = {1994, 11, 7}, .close = {1996, 12, 31}, .frequency = 17, .plusDays = 1},
       {19941108, 19951107, 19961105}},
      // Easter is not in January: the feast's own month and day, not January 3
      {"a movable feast outside the event's month", {.date = {1994, 1, 1}, .close = {1996, 12, 31}, .frequency = 25},
       {19940403, 19950416, 19960407}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load({c.subject, {.date = {1994, 1, 1}, .close = {2000, 12, 31}, .frequency = 2}});
    std::vector<int32_t> keys;
    for (const Hit& hit : HitsOf(1)) keys.push_back(hit.second);
    EXPECT_EQ(keys, c.keys);
  }
}

TEST(OverlapWalk, RefusalsBeforeTheWalk) {
  struct Case { const char* what; Line subject; OverlapMode mode; OverlapRefusal refusal; };
  const Case cases[] = {
      {"a date and time check of an event without a time", {}, OverlapMode::kDateTime, OverlapRefusal::kNoTime},
      {"00:00 to 00:01 is no time either", {.start = {0, 0}, .end = {0, 1}}, OverlapMode::kDateTime,
       OverlapRefusal::kNoTime},
      {"the date check needs no time", {}, OverlapMode::kDate, OverlapRefusal::kNone},
      {"a Once event after its close date", {.date = {1994, 9, 7}, .close = {1994, 9, 6}}, OverlapMode::kDate,
       OverlapRefusal::kStartsAfter},
      {"a yearly rule whose first date lies after the close date",
       {.date = {1994, 7, 4}, .close = {1994, 7, 3}, .frequency = 13}, OverlapMode::kDate,
       OverlapRefusal::kStartsAfter},
      {"a time is enough for the date and time check", {.start = {9, 0}, .end = {9, 0}},
       OverlapMode::kDateTime, OverlapRefusal::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load({c.subject});
    Recorder recorder;
    EXPECT_EQ(Check(recorder, 1, c.mode).refusal, c.refusal);
  }
}

TEST(OverlapWalk, RowsClosedBeforeTheOccurrenceOrOutOfTimeAreNotWalked) {
  Load({{.start = {9, 0}, .end = {10, 0}},
        {.date = {1994, 1, 1}, .close = {1994, 9, 5}, .start = {9, 0}, .end = {10, 0}, .frequency = 2},
        {.date = {1994, 1, 1}, .close = {1994, 12, 31}, .start = {11, 0}, .end = {12, 0}, .frequency = 2},
        {.date = {1994, 1, 1}, .close = {1994, 12, 31}, .start = {9, 30}, .end = {9, 45}, .frequency = 2}});
  Recorder recorder;
  const Walked walked = Check(recorder, 1, OverlapMode::kDateTime);
  EXPECT_EQ(recorder.hits, (std::vector<Hit>{{4, 19940906}}));
  EXPECT_EQ(walked.result.walked, 1);  // only the row that can meet the subject
  EXPECT_EQ(recorder.rowsSeen, 5);    // each skipped row offers a stop, and so does the occurrence
}

TEST(OverlapWalk, TheVisitorEndsTheWalk) {
  Load({{.date = {1994, 1, 1}, .close = {1994, 12, 31}, .frequency = 2},
        {.date = {1994, 1, 1}, .close = {1994, 12, 31}, .frequency = 2}});
  Recorder atAnOverlap;
  atAnOverlap.stopAfter = 13;
  const Walked stoppedThere = Check(atAnOverlap, 1);
  EXPECT_TRUE(stoppedThere.result.stopped);
  EXPECT_EQ(stoppedThere.result.found, 13);
  EXPECT_EQ(atAnOverlap.hits.back(), (Hit{2, 19940113}));

  Recorder atARow;
  atARow.cancelAfterRows = 7;  // asked for the subject, the inactive row and the day: on day three
  const Walked cancelled = Check(atARow, 1);
  EXPECT_TRUE(cancelled.result.stopped);
  EXPECT_EQ(atARow.hits, (std::vector<Hit>{{2, 19940101}, {2, 19940102}}));
}

TEST(OverlapWalk, TheYearsOfTheSubjectAreAnnounced) {
  Load({{.date = {1994, 12, 30}, .close = {1996, 1, 15}, .frequency = 4},  // every two weeks
        {.date = {1994, 1, 1}, .close = {1994, 12, 31}, .frequency = 2}});
  Recorder recorder;
  Check(recorder, 1);
  EXPECT_EQ(recorder.years, (std::vector<int>{1994, 1995, 1996}));
  EXPECT_EQ(recorder.hits, (std::vector<Hit>{{2, 19941230}}));
}
