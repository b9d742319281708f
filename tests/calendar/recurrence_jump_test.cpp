#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/recurrence.h"

// The jump towards a period must not change what the walk yields: for every rule, random
// events and random periods, the walk started at the period start gives exactly the
// occurrences that a walk from the event's first occurrence, without a jump, gives inside it.

namespace {

using Keys = std::vector<int32_t>;

struct Period {
  CalendarDate start, end;
};

int32_t DayOf(const CalendarDate& date) { return DayNumberOf(date.year, date.month, date.day); }
CalendarDate DateAt(int32_t day) {
  CalendarDate date;
  EXPECT_TRUE(DateOfDayNumber(std::clamp(day, 1, MaxDayNumber), date));
  return date;
}

class Random {
 public:
  int Below(int n) { return static_cast<int>(engine_() % static_cast<uint32_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  CalendarDate DateBetween(int32_t firstDay, int32_t lastDay) { return DateAt(Between(firstDay, lastDay)); }

 private:
  std::mt19937 engine_{19940906};  // fixed, so a failure comes back on every run
};

// Any values in their ranges, not only those the event checks let through: the walk has to
// agree with itself on all of them.
RecurrenceEvent RandomEvent(Random& random, int frequency) {
  RecurrenceEvent event;
  event.eventDate = random.DateBetween(1, MaxDayNumber);
  const int closeKind = random.Below(4);
  event.closeDate = closeKind == 0   ? CalendarDate{2099, 12, 31}
                    : closeKind == 1 ? random.DateBetween(1, MaxDayNumber)
                                     : random.DateBetween(DayOf(event.eventDate), MaxDayNumber);
  event.frequency = static_cast<uint8_t>(frequency);
  event.weekOfMonth = static_cast<uint8_t>(random.Between(1, 5));
  event.weekday = static_cast<uint8_t>(random.Between(1, 7));
  event.plusDays = static_cast<uint8_t>(random.Below(3) == 0 ? random.Between(0, 6) : 0);
  return event;
}

// A month as the views ask for, or any stretch from a day to some decades; often near the
// event date, where the jump has the least room.
Period RandomPeriod(Random& random, const RecurrenceEvent& event) {
  const int32_t near = std::clamp(DayOf(event.eventDate) + random.Between(-400, 3000), 1, MaxDayNumber);
  const int32_t first = random.Below(2) == 0 ? near : random.Between(1, MaxDayNumber);
  const int longest[] = {1, 7, 40, 400, 4000, 20000};
  Period period;
  period.start = DateAt(first);
  period.end = DateAt(first + random.Between(0, longest[random.Below(6)]));
  if (random.Below(3) == 0) {  // a whole month
    period.start.day = 1;
    period.end = period.start;
    period.end.day = static_cast<uint8_t>(MonthLength(period.start.year, period.start.month));
  }
  return period;
}

// The walk protocol spelled out with NextOccurrence, from wherever StartOccurrences put the
// cursor: the occurrences inside the period, and how many candidates came before its start.
Keys WalkByHand(RecurrenceCursor& cursor, int32_t startKey, int32_t endKey, int* stepsBefore = nullptr) {
  Keys keys;
  while (!cursor.done) {
    const int32_t key = DateKeyOf(cursor.date);
    if (key > endKey) break;
    if (key >= cursor.firstOccurrenceKey && key >= startKey) keys.push_back(key);
    if (key < startKey && stepsBefore != nullptr) ++*stepsBefore;
    if (KindOf(cursor.frequency) == FrequencyKind::kYearly) cursor.date.day = cursor.eventDay;
    NextOccurrence(cursor);
  }
  return keys;
}

// The reference: a period start on the event date leaves nothing to jump over, so the walk
// steps through every candidate from the first occurrence; keep those inside the period.
Keys PlainWalk(const RecurrenceEvent& event, const Period& period) {
  RecurrenceCursor cursor;
  const int32_t endKey = DateKeyOf(period.end);
  StartOccurrences(cursor, event, event.eventDate, endKey);
  Keys keys;
  for (int32_t key : WalkByHand(cursor, 0, endKey))
    if (key >= DateKeyOf(period.start)) keys.push_back(key);
  return keys;
}

Keys JumpedWalk(const RecurrenceEvent& event, const Period& period) {
  RecurrenceCursor cursor;
  StartOccurrences(cursor, event, period.start, DateKeyOf(period.end));
  Keys keys;
  CalendarDate occurrence;
  while (NextInPeriod(cursor, DateKeyOf(period.start), DateKeyOf(period.end), occurrence))
    keys.push_back(DateKeyOf(occurrence));
  return keys;
}

std::string Describe(const RecurrenceEvent& e, const Period& p) {
  std::ostringstream text;
  text << "frequency " << int(e.frequency) << ", event " << DateKeyOf(e.eventDate) << ", close "
       << DateKeyOf(e.closeDate) << ", weekOfMonth " << int(e.weekOfMonth) << ", weekday "
       << int(e.weekday) << ", plus days " << int(e.plusDays) << "; period " << DateKeyOf(p.start)
       << ".." << DateKeyOf(p.end);
  return text.str();
}

// The first place where the two lists part, as "at n: got x, expected y".
std::string FirstDifference(const Keys& got, const Keys& expected) {
  size_t i = 0;
  while (i < got.size() && i < expected.size() && got[i] == expected[i]) ++i;
  std::ostringstream text;
  text << "at " << i << ": got " << (i < got.size() ? std::to_string(got[i]) : "nothing")
       << ", expected " << (i < expected.size() ? std::to_string(expected[i]) : "nothing") << " ("
       << got.size() << " against " << expected.size() << " occurrences)";
  return text.str();
}

}  // namespace

TEST(RecurrenceJump, YieldsWhatThePlainWalkYieldsForEveryRule) {
  Random random;
  for (int frequency = 1; frequency <= kFrequencyCount; ++frequency) {
    int failures = 0, occurrences = 0;
    for (int n = 0; n < 150 && failures < 3; ++n) {
      const RecurrenceEvent event = RandomEvent(random, frequency);
      for (int p = 0; p < 3 && failures < 3; ++p) {
        const Period period = RandomPeriod(random, event);
        const Keys expected = PlainWalk(event, period);
        const Keys jumped = JumpedWalk(event, period);
        RecurrenceCursor cursor;
        StartOccurrences(cursor, event, period.start, DateKeyOf(period.end));
        int stepsBefore = 0;
        const Keys byHand = WalkByHand(cursor, DateKeyOf(period.start), DateKeyOf(period.end), &stepsBefore);
        occurrences += static_cast<int>(expected.size());
        if (jumped != expected || byHand != expected) {
          ++failures;
          ADD_FAILURE() << Describe(event, period) << "\n  NextInPeriod "
                        << FirstDifference(jumped, expected) << "\n  NextOccurrence "
                        << FirstDifference(byHand, expected);
        }
        // At most one step of the rule, two for a yearly rule in a period that starts mid-year.
        if (stepsBefore > 2) {
          ++failures;
          ADD_FAILURE() << Describe(event, period) << ": " << stepsBefore << " candidates before the period";
        }
      }
    }
    EXPECT_GT(occurrences, 0) << "frequency " << frequency << " was never seen to occur";
  }
}

// The overlap check keeps its own event's position in one cursor while it walks the others
// with another: a step or a range test must touch only the cursor it is given.
TEST(RecurrenceJump, AWalkLeavesEveryOtherCursorAlone) {
  const RecurrenceEvent weekly{{1994, 9, 6}, {1994, 9, 20}, 3, 1, 3, 0};
  const RecurrenceEvent yearly{{1994, 11, 7}, {2099, 12, 31}, 17, 1, 2, 1};

  RecurrenceCursor primary, secondary = CursorOf(weekly);
  NextOccurrence(secondary);
  const RecurrenceCursor saved = secondary;
  ASSERT_EQ(saved.date, (CalendarDate{1994, 9, 13}));
  ASSERT_EQ(saved.currentKey, 19940913);

  // A whole walk on the primary cursor, close date and all, then the same on a cursor of its own.
  StartOccurrences(primary, yearly, {1994, 1, 1}, 19991231);
  Keys keys;
  CalendarDate occurrence;
  while (NextInPeriod(primary, 19940101, 19991231, occurrence)) keys.push_back(DateKeyOf(occurrence));
  EXPECT_EQ(keys, (Keys{19941108, 19951107, 19961105, 19971104, 19981103, 19991102}));
  EXPECT_EQ(secondary, saved);
  RecurrenceCursor own;
  StartOccurrences(own, yearly, {1994, 1, 1}, 19991231);
  while (NextInPeriod(own, 19940101, 19991231, occurrence)) {
  }
  EXPECT_EQ(secondary, saved);

  // The saved cursor runs past its own close date while the primary stands where it is.
  primary = CursorOf(yearly);
  const RecurrenceCursor standing = primary;
  NextOccurrence(secondary);
  EXPECT_FALSE(secondary.done);
  EXPECT_EQ(secondary.currentKey, 19940920);
  NextOccurrence(secondary);
  EXPECT_TRUE(secondary.done);
  EXPECT_EQ(secondary.currentKey, 19940927);
  TestCursorRange(secondary);
  EXPECT_EQ(primary, standing);

  // Two walks taken in turns give what each gives alone.
  RecurrenceCursor a, b;
  StartOccurrences(a, weekly, {1994, 9, 1}, 19940930);
  StartOccurrences(b, yearly, {1990, 1, 1}, 19991231);
  Keys fromA, fromB;
  bool moreA = true, moreB = true;
  while (moreA || moreB) {
    if (moreA) moreA = NextInPeriod(a, 19940901, 19940930, occurrence);
    if (moreA) fromA.push_back(DateKeyOf(occurrence));
    if (moreB) moreB = NextInPeriod(b, 19900101, 19991231, occurrence);
    if (moreB) fromB.push_back(DateKeyOf(occurrence));
  }
  EXPECT_EQ(fromA, (Keys{19940906, 19940913, 19940920}));
  EXPECT_EQ(fromB, keys);
}
