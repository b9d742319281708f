#include "calendar/recurrence.h"

#include <algorithm>

#include "calendar/date_texts.h"
#include "calendar/feast_table.h"

namespace {

std::string Padded(std::string_view name) {
  std::string text(name);
  text.resize(30, ' ');
  return text;
}

}  // namespace

FrequencyNames UnfilledFrequencyNames() {
  FrequencyNames names;
  for (int code = 1; code <= kFrequencyCount; ++code) names[code] = Padded(StoredFrequencyName(code));
  return names;
}

const std::string& FrequencyNameIn(const FrequencyNames& names, int frequency) {
  static const std::string unknown = Padded("?");
  return IsFrequencyCode(frequency) ? names[frequency] : unknown;
}

namespace {

// The texts that stand for a name's placeholders on a date, each as wide as its placeholder.
using NameFills = std::array<std::pair<std::string_view, std::string>, 4>;

NameFills FillsOf(const CalendarDate& date, int plusDays) {
  const DateInfo info = DescribeDate(date);
  std::string increment = "    ";
  if (plusDays != 0) increment = std::string("(").append(IncrementText(plusDays)).append(")");
  return {{{"DOWK", std::string(WeekdayAbbrev(info.weekday))},
           {"XXX", std::string(OrdinalText(info.weekOfMonth))},
           {"MMM", std::string(MonthAbbrev(date.month))},
           {"(+X)", increment}}};
}

void Fill(std::string& name, const NameFills& fills) {
  for (const auto& [placeholder, text] : fills)
    if (const size_t at = name.find(placeholder); at != std::string::npos)
      std::copy(text.begin(), text.end(), name.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

FrequencyNames FilledFrequencyNames(const CalendarDate& date, int plusDays) {
  const NameFills fills = FillsOf(date, plusDays);
  FrequencyNames names = UnfilledFrequencyNames();
  for (int code = 1; code <= kFrequencyCount; ++code) Fill(names[code], fills);
  return names;
}

std::string FilledFrequencyName(int frequency, const CalendarDate& date, int plusDays) {
  if (!IsFrequencyCode(frequency)) return Padded("?");
  std::string name = Padded(StoredFrequencyName(frequency));
  Fill(name, FillsOf(date, plusDays));
  return name;
}

namespace {

bool RuleInRange(const RecurrenceEvent& event) {
  return event.inRange && IsFrequencyCode(event.frequency) &&
         IsRealDate(event.eventDate.year, event.eventDate.month, event.eventDate.day) &&
         IsRealCloseDate(event.closeDate.year, event.closeDate.month, event.closeDate.day) &&
         event.weekday >= 1 && event.weekday <= 7 && event.weekOfMonth >= 1 &&
         event.weekOfMonth <= 5 && event.plusDays <= 6;
}

void LoadCursor(RecurrenceCursor& cursor, const RecurrenceEvent& event) {
  // Field by field: a whole-date copy of fields just stored one by one stalls the processor,
  // and this runs for every event of every build.
  cursor.date.year = event.eventDate.year;
  cursor.date.month = event.eventDate.month;
  cursor.date.day = event.eventDate.day;
  cursor.close.year = event.closeDate.year;
  cursor.close.month = event.closeDate.month;
  cursor.close.day = event.closeDate.day;
  cursor.frequency = event.frequency;
  cursor.weekOfMonth = event.weekOfMonth;
  cursor.weekday = event.weekday;
  cursor.plusDays = event.plusDays;
  cursor.kind = KindOf(event.frequency);
  cursor.step = static_cast<uint8_t>(StepOf(event.frequency));
  cursor.eventDay = event.eventDate.day;
  cursor.lastDayOfFebruary = event.eventDate.month == 2 && event.eventDate.day == 29;
  cursor.done = false;
  cursor.currentKey = DateKeyOf(cursor.date);
  cursor.closeKey = DateKeyOf(cursor.close);
  cursor.firstOccurrenceKey = cursor.currentKey;
}

void NextMonth(CalendarDate& date) {
  if (++date.month > 12) {
    date.month = 1;
    ++date.year;
  }
}

// The day of weekday w in the nth week of a month, n = 5 meaning its last.
int NthWeekday(int year, int month, int weekday, int n) {
  int first = weekday - MonthStartWeekday(year, month) + 1;
  if (first < 1) first += 7;
  if (n == 5) return first + 28 <= MonthLength(year, month) ? first + 28 : first + 21;
  return first + 7 * (n - 1);
}

// Moves the candidate day by the yearly weekday rules, kYearNthWeekday .. kYearWeekendToMonday
// (w = its weekday, 1 = Sunday).
int RuleDay(const RecurrenceCursor& c, int w, int length) {
  static constexpr int kNearestMonday[8] = {0, +1, 0, -1, -2, -3, +3, +2};
  static constexpr int kNearestMondayOrFriday[8] = {0, +1, 0, -1, -2, +1, 0, -1};
  static constexpr int kOtherChoice[8] = {0, -3, 0, +4, +4, -4, 0, +3};
  static constexpr int kBackToMonday[8] = {0, 6, 7, 1, 2, 3, 4, 5};
  int day = c.date.day;
  switch (c.frequency) {
    case kYearNthWeekday:
    case kYearLastWeekday:
      return NthWeekday(c.date.year, c.date.month, c.weekday, c.weekOfMonth) + c.plusDays;
    case kYearNearestMonday:
      day += kNearestMonday[w];
      if (day < 1) day += 7;
      if (day > length) day -= 7;
      return day;
    case kYearNearestMondayOrFriday:
      day += kNearestMondayOrFriday[w];
      if (day > length || day < 1) day += kOtherChoice[w];
      return day;
    case kYearPreviousMonday:
      return day - kBackToMonday[w] < 1 ? day : day - kBackToMonday[w];
    case kYearSundayToMonday:
      return w == 1 && day < length ? day + 1 : day;
    case kYearSundayToMondaySaturdayToFriday:
      if (w == 1 && day < length) return day + 1;
      return w == 7 && day > 1 ? day - 1 : day;
    default:  // kYearWeekendToMonday
      if (w == 1 && day < length) return day + 1;
      return w == 7 && day + 1 < length ? day + 2 : day;
  }
}

void ApplyYearlyRule(RecurrenceCursor& c) {
  if (c.frequency >= kFirstFeastCode) {
    int month, day;
    if (!FeastDate(c.frequency, c.date.year, month, day)) c.done = true;
    c.date.month = static_cast<uint8_t>(month);
    c.date.day = static_cast<uint8_t>(day);
    return;
  }
  const int start = MonthStartWeekday(c.date.year, c.date.month);
  const int weekday = (start + c.date.day + 5) % 7 + 1;  // the day is never below 0
  c.date.day = static_cast<uint8_t>(RuleDay(c, weekday, MonthLength(c.date.year, c.date.month)));
}

void AdvanceDays(RecurrenceCursor& c) {
  const int length = MonthLength(c.date.year, c.date.month);
  int day = c.date.day + c.step;
  if (day > length) {
    day -= length;
    NextMonth(c.date);
  }
  c.date.day = static_cast<uint8_t>(day);
  TestCursorRange(c);
}

void AdvanceMonth(RecurrenceCursor& c) {
  NextMonth(c.date);
  if (c.date.year > kLastYear) {
    c.done = true;
    return;
  }
  if (c.frequency != kEveryMonth) {
    const int length = MonthLength(c.date.year, c.date.month);
    if (c.frequency < kMonthNthWeekday)
      c.date.day = static_cast<uint8_t>(length - c.step);
    else
      c.date.day = static_cast<uint8_t>(NthWeekday(c.date.year, c.date.month, c.weekday, c.weekOfMonth));
  }
  TestCursorRange(c);
}

// Out of line: its feast look-up is a call, and inlined it would make every daily and
// monthly step save registers around the cursor.
[[gnu::noinline]] void AdvanceYear(RecurrenceCursor& c) {
  c.date.year = static_cast<int16_t>(c.date.year + c.step);
  if (c.date.year > kLastYear) {
    c.done = true;
    return;
  }
  if (c.lastDayOfFebruary) c.date.day = static_cast<uint8_t>(MonthLength(c.date.year, c.date.month));
  if (c.frequency >= kYearNthWeekday) ApplyYearlyRule(c);
  TestCursorRange(c);
}

// Jumps the candidate to at most one step before the period start s, never day by day.
void SkipToPeriod(RecurrenceCursor& c, const CalendarDate& s) {
  const int step = c.step;
  switch (c.kind) {
    case FrequencyKind::kYearly:
      if (const int steps = (s.year - c.date.year) / step; steps > 0)
        c.date.year = static_cast<int16_t>(c.date.year + step * (steps - 1));
      return;
    case FrequencyKind::kMonthly:
      if (c.date.year < s.year) {
        c.date.year = static_cast<int16_t>(s.month <= 1 ? s.year - 1 : s.year);
        c.date.month = static_cast<uint8_t>(s.month <= 1 ? 12 : s.month - 1);
      } else if (c.date.year == s.year && c.date.month < s.month) {
        c.date.month = static_cast<uint8_t>(s.month - 1);
      }
      return;
    case FrequencyKind::kDaily:
      if (c.frequency == kEveryDay) {
        c.date = s;
      } else {
        const int32_t from = DayNumberOf(c.date.year, c.date.month, c.date.day);
        const int32_t distance = DayNumberOf(s.year, s.month, s.day) - from;
        (void)DateOfDayNumber(from + distance / step * step, c.date);  // off the range: stays
      }
      return;
    default:
      return;
  }
}

}  // namespace

void TestCursorRange(RecurrenceCursor& c) {
  c.currentKey = DateKeyOf(c.date);
  c.closeKey = DateKeyOf(c.close);
  if (c.date.year > kLastYear || c.currentKey > c.closeKey) c.done = true;
}

void NextOccurrence(RecurrenceCursor& c) {
  c.done = false;
  switch (c.kind) {
    case FrequencyKind::kDaily: AdvanceDays(c); break;
    case FrequencyKind::kMonthly: AdvanceMonth(c); break;
    case FrequencyKind::kYearly: AdvanceYear(c); break;
    default: c.done = true; break;
  }
}

RecurrenceCursor CursorOf(const RecurrenceEvent& event) {
  RecurrenceCursor cursor;
  LoadCursor(cursor, event);
  return cursor;
}

void FirstOccurrence(RecurrenceCursor& c, const RecurrenceEvent& event) {
  LoadCursor(c, event);
  if (!RuleInRange(event)) {
    c.done = true;
    return;
  }
  if (c.kind == FrequencyKind::kYearly) {
    c.date.year = static_cast<int16_t>(c.date.year - c.step);
    NextOccurrence(c);
  }
  c.firstOccurrenceKey = DateKeyOf(c.date);
}

void JumpToPeriod(RecurrenceCursor& c, CalendarDate periodStart, int32_t periodEndKey) {
  if (c.done) return;
  if (c.firstOccurrenceKey > periodEndKey) {
    c.done = true;
    return;
  }
  SkipToPeriod(c, periodStart);
  TestCursorRange(c);
}

void StartOccurrences(RecurrenceCursor& c, const RecurrenceEvent& event, CalendarDate periodStart,
                      int32_t periodEndKey) {
  FirstOccurrence(c, event);
  JumpToPeriod(c, periodStart, periodEndKey);
}

bool NextInPeriod(RecurrenceCursor& c, int32_t periodStartKey, int32_t periodEndKey,
                  CalendarDate& occurrence) {
  while (!c.done) {
    const int32_t key = c.currentKey;  // refreshed by every step that leaves the walk going
    const bool inside = key <= periodEndKey && key >= c.firstOccurrenceKey && key >= periodStartKey;
    if (key > periodEndKey) c.done = true;
    if (inside) {  // field by field, as the steps wrote them (see LoadCursor)
      occurrence.year = c.date.year;
      occurrence.month = c.date.month;
      occurrence.day = c.date.day;
    }
    if (c.kind == FrequencyKind::kYearly) c.date.day = c.eventDay;
    if (!c.done) NextOccurrence(c);
    if (inside) return true;
  }
  return false;
}

