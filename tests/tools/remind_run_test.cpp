#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/remind_run.h"
#include "remind_lines.h"
#include "tool_run.h"

namespace {

using namespace std::chrono;
using remindtest::EventLine;
using remindtest::Line;
using remindtest::SaveEvents;
using remindtest::ZoneForTest;

Instant Utc(year_month_day day, int hour, int minute) {
  return duration_cast<seconds>(sys_days{day}.time_since_epoch()).count() + hour * 3600 + minute * 60;
}

Line Timed(int hour, int minute, const char* description) {
  return {1, 2027, 1, 4, 2027, 1, 4, hour, minute, hour, minute, description};
}

// The titles, in order.
std::vector<std::string> Titles(const std::vector<Reminder>& reminders) {
  std::vector<std::string> titles;
  for (const Reminder& r : reminders) titles.push_back(r.title);
  return titles;
}

// A run of the tool on a clock the test holds, in UTC unless the test sets a zone.
class RemindRun : public testing::Test {
 protected:
  ReminderRun& Start(const std::string& userLines, Instant now, RemindSettings settings = {}) {
    SaveEvents(path_, userLines);
    run_ = std::make_unique<ReminderRun>("vespra-remind", path_, settings, now);
    std::string error;
    EXPECT_TRUE(run_->Read(now, error)) << error;
    return *run_;
  }

  // The wake-ups the tool would make from `now` up to `until`, each asleep to the next:
  // "HH:MM title" in UTC for each reminder given.
  std::vector<std::string> SleepThrough(Instant now, Instant until) {
    std::vector<std::string> given;
    while (now <= until) {
      const Wake wake = run_->Step(now);
      for (const Reminder& r : wake.given) {
        const Instant second = now % 86400;
        char at[32];
        std::snprintf(at, sizeof at, "%02lld:%02lld ", static_cast<long long>(second / 3600),
                      static_cast<long long>(second / 60 % 60));
        given.push_back(at + r.title);
      }
      EXPECT_GT(wake.next, now);
      now = wake.next;
    }
    return given;
  }

  std::string path_ = tooltest::TempPath("REMIND.EVT");
  std::unique_ptr<ReminderRun> run_;
  ZoneForTest zone_{"UTC"};
};

}  // namespace

TEST_F(RemindRun, SleepsToEachReminderAndGivesItOnce) {
  ReminderRun& run = Start(EventLine(Timed(9, 30, "Dentist")) + EventLine(Timed(11, 0, "Lunch")), Utc(2027y / 1 / 4, 0, 0));
  Wake wake = run.Step(Utc(2027y / 1 / 4, 0, 0));
  EXPECT_TRUE(wake.given.empty());
  EXPECT_EQ(wake.next, Utc(2027y / 1 / 4, 9, 20));  // no wake-up before the first reminder
  wake = run.Step(wake.next);
  EXPECT_EQ(Titles(wake.given), std::vector<std::string>{"Dentist"});
  EXPECT_EQ(wake.next, Utc(2027y / 1 / 4, 10, 50));
  EXPECT_TRUE(run.Step(Utc(2027y / 1 / 4, 9, 20)).given.empty());  // woken again in the same second
  EXPECT_EQ(SleepThrough(Utc(2027y / 1 / 4, 9, 21), Utc(2027y / 1 / 6, 0, 0)), std::vector<std::string>{"10:50 Lunch"});
}

TEST_F(RemindRun, AnEventAddedWhileAsleepIsReminded) {
  ReminderRun& run = Start(EventLine(Timed(11, 0, "Lunch")), Utc(2027y / 1 / 4, 7, 0));
  EXPECT_EQ(run.Step(Utc(2027y / 1 / 4, 7, 0)).next, Utc(2027y / 1 / 4, 10, 50));
  // at 07:05 the program saves the file with a call at 07:30 and one at 07:12, whose
  // reminder passed three minutes ago: within the grace, it comes at once
  SaveEvents(path_, EventLine(Timed(7, 30, "Call")) + EventLine(Timed(7, 12, "Early call")) + EventLine(Timed(11, 0, "Lunch")));
  EXPECT_EQ(run.ReadAgain(Utc(2027y / 1 / 4, 7, 5)), "");
  const Wake wake = run.Step(Utc(2027y / 1 / 4, 7, 5));
  EXPECT_EQ(Titles(wake.given), std::vector<std::string>{"Early call"});
  EXPECT_EQ(wake.next, Utc(2027y / 1 / 4, 7, 20));
  EXPECT_EQ(SleepThrough(wake.next, Utc(2027y / 1 / 5, 0, 0)), (std::vector<std::string>{"07:20 Call", "10:50 Lunch"}));
}

TEST_F(RemindRun, AfterASuspendTheGraceDecides) {
  // reminders at 08:50, 09:40, 09:47 and 09:48; the machine sleeps from 08:30 to 09:52:30
  ReminderRun& run = Start(EventLine(Timed(9, 0, "Standup")) + EventLine(Timed(9, 50, "Review")) +
                               EventLine(Timed(9, 57, "Exactly five late")) + EventLine(Timed(9, 58, "Four late")) +
                               EventLine(Timed(12, 0, "Lunch")),
                           Utc(2027y / 1 / 4, 8, 0));
  EXPECT_EQ(run.Step(Utc(2027y / 1 / 4, 8, 30)).next, Utc(2027y / 1 / 4, 8, 50));
  const Instant woke = Utc(2027y / 1 / 4, 9, 52) + 30;
  Wake wake = run.Step(woke);
  EXPECT_EQ(Titles(wake.given), std::vector<std::string>{"Four late"});
  EXPECT_EQ(Titles(wake.missed), (std::vector<std::string>{"Standup", "Review", "Exactly five late"}));
  EXPECT_EQ(wake.missed[0].label, "2027-01-04 09:00 Standup (Appointment)");
  EXPECT_EQ(wake.next, Utc(2027y / 1 / 4, 11, 50));
  wake = run.Step(woke + 1);
  EXPECT_TRUE(wake.given.empty() && wake.missed.empty());  // never repeated
}

TEST_F(RemindRun, NoRepeatsAfterARestartOrAClockPutBack) {
  const std::string lines = EventLine(Timed(9, 30, "Dentist")) + EventLine(Timed(11, 0, "Lunch"));
  // a restart a minute after the reminder: it was the run before's
  ReminderRun& restarted = Start(lines, Utc(2027y / 1 / 4, 9, 21));
  Wake wake = restarted.Step(Utc(2027y / 1 / 4, 9, 21));
  EXPECT_TRUE(wake.given.empty() && wake.missed.empty());
  EXPECT_EQ(wake.next, Utc(2027y / 1 / 4, 10, 50));
  // the clock put back an hour after the Dentist's reminder: it comes round again, not given
  ReminderRun& run = Start(lines, Utc(2027y / 1 / 4, 9, 0));
  EXPECT_EQ(Titles(run.Step(Utc(2027y / 1 / 4, 9, 20)).given), std::vector<std::string>{"Dentist"});
  EXPECT_EQ(run.Step(Utc(2027y / 1 / 4, 8, 25)).next, Utc(2027y / 1 / 4, 10, 50));
  EXPECT_EQ(SleepThrough(Utc(2027y / 1 / 4, 9, 20), Utc(2027y / 1 / 5, 0, 0)), std::vector<std::string>{"10:50 Lunch"});
}

TEST_F(RemindRun, ChangeDaysOfTheClockGiveEachReminderOnce) {
  ZoneForTest berlin("Europe/Berlin");
  // every day at 02:30, and an all-day event on the change days at 02:45
  const auto daily = [](int year, int month, int day) {
    return EventLine({1, year, month, day, year, month, day + 3, 2, 30, 2, 30, "Night shift", 2, 1}) +
           EventLine({1, year, month, day + 1, year, month, day + 1, 0, 1, 0, 1, "Change day", 1, 5});
  };
  const RemindSettings settings{0, 2 * 60 + 45, 5};
  // spring: 02:30 does not exist on the 29th; both are given at 03:00 CEST (01:00 UTC)
  Start(daily(2026, 3, 28), Utc(2026y / 3 / 27, 12, 0), settings);
  EXPECT_EQ(SleepThrough(Utc(2026y / 3 / 27, 12, 0), Utc(2026y / 3 / 30, 12, 0)),
            (std::vector<std::string>{"01:30 Night shift", "01:00 Night shift", "01:00 Change day", "00:30 Night shift"}));
  // autumn: 02:30 comes twice on the 25th; given at the first, in summer time
  Start(daily(2026, 10, 24), Utc(2026y / 10 / 23, 12, 0), settings);
  EXPECT_EQ(SleepThrough(Utc(2026y / 10 / 23, 12, 0), Utc(2026y / 10 / 26, 12, 0)),
            (std::vector<std::string>{"00:30 Night shift", "00:30 Night shift", "00:45 Change day", "01:30 Night shift"}));
  // a wake-up in the second 02:30 of the night gives nothing again
  EXPECT_TRUE(run_->Step(Utc(2026y / 10 / 25, 1, 30)).given.empty());
}

TEST_F(RemindRun, AFileThatCannotBeReadKeepsTheLastGoodReading) {
  ReminderRun& run = Start(EventLine(Timed(9, 30, "Dentist")), Utc(2027y / 1 / 4, 8, 0));
  const std::string named = "vespra-remind: " + path_ + ": ";
  const std::string kept = "; the last good reading stays in use\n";
  unlink(path_.c_str());
  EXPECT_EQ(run.ReadAgain(Utc(2027y / 1 / 4, 8, 1)), named + "cannot be read (error 2)" + kept);
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);  // no writer: an open that waited would never end
  EXPECT_EQ(run.ReadAgain(Utc(2027y / 1 / 4, 8, 2)), "");  // told once
  EXPECT_EQ(run.Step(Utc(2027y / 1 / 4, 8, 2)).next, Utc(2027y / 1 / 4, 9, 20));
  unlink(path_.c_str());
  SaveEvents(path_, EventLine(Timed(10, 0, "Tea")));
  EXPECT_EQ(run.ReadAgain(Utc(2027y / 1 / 4, 8, 3)), "");
  EXPECT_EQ(run.Step(Utc(2027y / 1 / 4, 8, 3)).next, Utc(2027y / 1 / 4, 9, 50));
  // a file cut in the middle of its line, as a save in place would leave it for a moment
  std::ofstream(path_, std::ios::binary) << EventLine(Timed(11, 0, "Lunch")).substr(0, 40);
  EXPECT_EQ(run.ReadAgain(Utc(2027y / 1 / 4, 8, 4)), named + "Incompatible file format. (line 1)" + kept);
  EXPECT_EQ(run.ReadAgain(Utc(2027y / 1 / 4, 8, 5)), "");
  EXPECT_EQ(run.Step(Utc(2027y / 1 / 4, 8, 5)).next, Utc(2027y / 1 / 4, 9, 50));
}
