#include "lib/remind_schedule.h"

#include <algorithm>

#include "calendar/calendar_build.h"
#include "lib/agenda_records.h"

namespace {

// A minute's day may lie either side of the day its instant reads in any zone.
constexpr int32_t kDayMargin = 1;

bool IsPester(const EventTable& table, int row) {
  return table.category[row] == kPesterCategory && table.kind[row] != kInactiveStandard;
}

bool Timed(const EventTable& table, int row) { return TimeKindOf(StartOf(table, row), EndOf(table, row)) != TimeKind::kNoTime; }

// When the row's occurrence on the day is reminded; false when the day's reminders skip it.
bool DueOf(const EventTable& table, int row, const LocalDay& day, const RemindSettings& settings, Instant& due) {
  if (Timed(table, row)) {
    due = day.At(table.startHour[row] * 60 + table.startMinute[row]) - int64_t{settings.before} * 60;
    return true;
  }
  if (settings.allDayAt == kAllDayOff) return false;
  due = day.At(settings.allDayAt);
  return true;
}

void FillTexts(const EventTable& table, int row, const CalendarDate& day, Reminder& reminder) {
  const EventTexts texts = TextsOfRow(table, row);
  const bool timed = !texts.start.empty();
  const std::string date = IsoDate(day);
  const std::string hours = texts.end.empty() ? texts.start : texts.start + "-" + texts.end;
  reminder.key = date + '\t' + hours + '\t' + texts.description + '\t' + texts.categoryName;
  reminder.label = date + (timed ? " " + texts.start : " all day") + " " + texts.description + " (" +
                   texts.categoryName + ")";
  reminder.title = texts.description;
  reminder.text = date + (timed ? " " + hours : "") + ", " + texts.categoryName;
}

// The days from `first` to `last` as the engine numbers them, inside the calendar's years.
struct DayRange {
  int32_t first = 0, last = 0;
};

DayRange DaysAround(Instant from, Instant to) {
  const CalendarDate a = WallOfInstant(from).date, b = WallOfInstant(to).date;
  const int32_t firstDay = DayNumberOf(kFirstYear, 1, 1), lastDay = DayNumberOf(kLastYear, 12, 31);
  return {std::max(DayNumberOf(a.year, a.month, a.day) - kDayMargin, firstDay),
          std::min(DayNumberOf(b.year, b.month, b.day) + kDayMargin, lastDay)};
}

class Collector {
 public:
  Collector(const EventTable& table, const RemindSettings& settings, Instant from, Instant to)
      : table_(table), settings_(settings), from_(from), to_(to) {}

  // The day's occurrences as its list has them, the pestering events after them.
  void AddDay(const MonthCalendar& month, int day) {
    const CalendarDate date{month.year, month.month, static_cast<uint8_t>(day)};
    const LocalDay clock(date);
    for (int entry = 1; entry <= month.dayCount[day]; ++entry)
      if (!IsPester(table_, month.dayEvents[day][entry])) Add(month.dayEvents[day][entry], date, clock);
    for (int row = 1; row <= table_.count; ++row)
      if (IsPester(table_, row) && RecurrenceOf(table_, row).inRange) Add(row, date, clock);
  }

  std::vector<Reminder> Sorted() {
    std::stable_sort(found_.begin(), found_.end(), [](const Reminder& a, const Reminder& b) { return a.due < b.due; });
    return std::move(found_);
  }

 private:
  void Add(int row, const CalendarDate& date, const LocalDay& clock) {
    Reminder reminder;
    if (!DueOf(table_, row, clock, settings_, reminder.due) || reminder.due < from_ || reminder.due > to_) return;
    FillTexts(table_, row, date, reminder);
    found_.push_back(std::move(reminder));
  }

  const EventTable& table_;
  const RemindSettings& settings_;
  Instant from_, to_;
  std::vector<Reminder> found_;
};

}  // namespace

std::vector<Reminder> RemindersBetween(const EventTable& table, const RemindSettings& settings, Instant from,
                                       Instant to) {
  // a timed reminder falls before its day: the days reach as far past `to` as it comes early
  const DayRange days = DaysAround(from, to + int64_t{settings.before} * 60);
  CalendarDate first, last;
  if (days.first > days.last || !DateOfDayNumber(days.first, first) || !DateOfDayNumber(days.last, last)) return {};
  Collector collector(table, settings, from, to);
  MonthRun run = StartMonthRun(table, first, last);
  MonthCalendar month;
  const int32_t firstKey = DateKeyOf(first), lastKey = DateKeyOf(last);
  while (DateKeyOf(run.year, run.month, 1) <= lastKey) {
    FillNextMonth(table, run, month);
    for (int day = 1; day <= month.monthLength; ++day)
      if (const int32_t key = month.monthStartKey + day - 1; key >= firstKey && key <= lastKey) collector.AddDay(month, day);
  }
  return collector.Sorted();
}
