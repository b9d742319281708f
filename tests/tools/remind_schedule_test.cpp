#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/event_table.h"
#include "lib/agenda_records.h"
#include "lib/remind_schedule.h"
#include "remind_lines.h"
#include "tool_run.h"

namespace {

using namespace std::chrono;
using remindtest::EventLine;
using remindtest::Line;
using remindtest::ZoneForTest;

// An instant written in UTC, computed apart from the code under test.
Instant Utc(year_month_day day, int hour, int minute) {
  return duration_cast<seconds>(sys_days{day}.time_since_epoch()).count() + hour * 3600 + minute * 60;
}

CalendarDate Date(int y, int m, int d) { return {static_cast<int16_t>(y), static_cast<uint8_t>(m), static_cast<uint8_t>(d)}; }

}  // namespace

TEST(RemindTime, TheLocalMinuteOnChangeDaysAndAcrossZones) {
  struct Case { const char* zone; CalendarDate date; int hour, minute; Instant expected; };
  const Case cases[] = {
      {"Europe/Berlin", Date(2026, 1, 15), 12, 0, Utc(2026y / 1 / 15, 11, 0)},
      {"Europe/Berlin", Date(2026, 7, 1), 12, 0, Utc(2026y / 7 / 1, 10, 0)},
      // spring: 02:00 to 02:59 do not exist; each is given at 03:00, the first minute after
      {"Europe/Berlin", Date(2026, 3, 29), 1, 59, Utc(2026y / 3 / 29, 0, 59)},
      {"Europe/Berlin", Date(2026, 3, 29), 2, 0, Utc(2026y / 3 / 29, 1, 0)},
      {"Europe/Berlin", Date(2026, 3, 29), 2, 30, Utc(2026y / 3 / 29, 1, 0)},
      {"Europe/Berlin", Date(2026, 3, 29), 3, 0, Utc(2026y / 3 / 29, 1, 0)},
      {"Europe/Berlin", Date(2026, 3, 29), 3, 1, Utc(2026y / 3 / 29, 1, 1)},
      // autumn: 02:00 to 02:59 come twice; the first of each, in summer time
      {"Europe/Berlin", Date(2026, 10, 25), 1, 59, Utc(2026y / 10 / 24, 23, 59)},
      {"Europe/Berlin", Date(2026, 10, 25), 2, 0, Utc(2026y / 10 / 25, 0, 0)},
      {"Europe/Berlin", Date(2026, 10, 25), 2, 30, Utc(2026y / 10 / 25, 0, 30)},
      {"Europe/Berlin", Date(2026, 10, 25), 3, 0, Utc(2026y / 10 / 25, 2, 0)},
      // a half-hour change, and a zone that skipped a whole day when it crossed the date line
      {"Australia/Lord_Howe", Date(2026, 10, 4), 2, 15, Utc(2026y / 10 / 3, 15, 30)},
      {"Pacific/Apia", Date(2011, 12, 30), 12, 0, Utc(2011y / 12 / 30, 10, 0)},
      {"UTC", Date(1800, 1, 1), 0, 0, Utc(1800y / 1 / 1, 0, 0)},
      {"UTC", Date(2099, 12, 31), 23, 59, Utc(2099y / 12 / 31, 23, 59)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zone << " " << IsoDate(c.date) << " " << c.hour << ":" << c.minute);
    ZoneForTest zone(c.zone);
    EXPECT_EQ(InstantOfWall(c.date, c.hour * 60 + c.minute), c.expected);
    EXPECT_EQ(LocalDay(c.date).At(c.hour * 60 + c.minute), c.expected);
  }
}

namespace {

// A dentist's appointment, a conference without a time, a weekly meeting on Mondays, a
// pestering call saved on 2026-12-30, a pestering task at 17:00, and an active and an inactive
// standard event.
EventTable Table() {
  const std::string lines = EventLine({1, 2027, 1, 4, 2027, 1, 4, 9, 30, 10, 15, "Dentist"}) +
                            EventLine({1, 2027, 1, 4, 2027, 1, 6, 0, 1, 0, 1, "Conference", 2, 5}) +
                            EventLine({1, 2026, 12, 7, 2027, 12, 31, 11, 0, 11, 0, "Team meeting", 3, 13}) +
                            EventLine({1, 2026, 12, 30, 2026, 12, 30, 0, 1, 0, 1, "Call mother", 1, kPesterCategory}) +
                            EventLine({1, 2026, 12, 30, 2026, 12, 30, 17, 0, 17, 0, "File the taxes", 1, kPesterCategory}) +
                            EventLine({2, 1900, 1, 1, 2099, 12, 31, 0, 1, 0, 1, "New Year's Day", 13, 8}) +
                            EventLine({3, 1900, 1, 5, 2099, 12, 31, 7, 0, 7, 0, "Inactive breakfast", 13, 8});
  std::vector<std::string> rows;
  for (const std::string& line : tooltest::Split(lines, '\n')) rows.push_back(line.substr(0, line.size() - 1));
  EventTable table;
  EXPECT_EQ(ParseEventLines(table, rows, Today{2027, 1, 2}).check, EventsFileCheck::kUsable);
  return table;
}

// "label @ due as local HH:MM" for each reminder of the days.
std::vector<std::string> Listed(const RemindSettings& settings, Instant from, Instant to) {
  std::vector<std::string> listed;
  for (const Reminder& r : RemindersBetween(Table(), settings, from, to)) {
    const WallTime wall = WallOfInstant(r.due);
    char at[32];
    std::snprintf(at, sizeof at, " @ %02d:%02d", wall.minuteOfDay / 60, wall.minuteOfDay % 60);
    listed.push_back(r.label + at);
  }
  return listed;
}

}  // namespace

TEST(RemindSchedule, EachKindOfEventAtItsMinute) {
  ZoneForTest zone("UTC");
  const Instant mondayStart = Utc(2027y / 1 / 4, 0, 0), mondayEnd = Utc(2027y / 1 / 4, 23, 59);
  struct Case { RemindSettings settings; Instant from, to; std::vector<std::string> expected; };
  const Case cases[] = {
      {{},
       mondayStart,
       mondayEnd,
       {"2027-01-04 all day Conference (Event, Miscellaneous) @ 08:00",
        "2027-01-04 all day Call mother (PESTER  (Always Today)) @ 08:00",
        "2027-01-04 09:30 Dentist (Appointment) @ 09:20", "2027-01-04 11:00 Team meeting (Meeting) @ 10:50",
        "2027-01-04 17:00 File the taxes (PESTER  (Always Today)) @ 16:50"}},
      // the pestering events fall on every day, whatever day the file holds; no time, no before
      {{0, 7 * 60 + 15, 5},
       Utc(2027y / 1 / 7, 0, 0),
       Utc(2027y / 1 / 7, 23, 59),
       {"2027-01-07 all day Call mother (PESTER  (Always Today)) @ 07:15",
        "2027-01-07 17:00 File the taxes (PESTER  (Always Today)) @ 17:00"}},
      {{10, kAllDayOff, 5},
       mondayStart,
       mondayEnd,
       {"2027-01-04 09:30 Dentist (Appointment) @ 09:20", "2027-01-04 11:00 Team meeting (Meeting) @ 10:50",
        "2027-01-04 17:00 File the taxes (PESTER  (Always Today)) @ 16:50"}},
      // a reminder a day early falls on the day before its event; both ends are included
      {{24 * 60, kAllDayOff, 5},
       Utc(2027y / 1 / 3, 9, 30),
       Utc(2027y / 1 / 3, 11, 0),
       {"2027-01-04 09:30 Dentist (Appointment) @ 09:30", "2027-01-04 11:00 Team meeting (Meeting) @ 11:00"}},
      {{}, Utc(2027y / 1 / 4, 9, 21), Utc(2027y / 1 / 4, 10, 49), {}},
      {{}, Utc(2027y / 1 / 1, 0, 0), Utc(2027y / 1 / 1, 8, 0),
       {"2027-01-01 all day New Year's Day (Holiday (here)) @ 08:00",
        "2027-01-01 all day Call mother (PESTER  (Always Today)) @ 08:00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.settings.before << " " << c.settings.allDayAt << " " << c.from);
    EXPECT_EQ(Listed(c.settings, c.from, c.to), c.expected);
  }
}

TEST(RemindSchedule, TitleAndTextForTheCommand) {
  ZoneForTest zone("UTC");
  const std::vector<Reminder> found = RemindersBetween(Table(), {}, Utc(2027y / 1 / 4, 8, 0), Utc(2027y / 1 / 4, 9, 20));
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].title, "Conference");
  EXPECT_EQ(found[0].text, "2027-01-04, Event, Miscellaneous");
  EXPECT_EQ(found[2].title, "Dentist");
  EXPECT_EQ(found[2].text, "2027-01-04 09:30-10:15, Appointment");
}
