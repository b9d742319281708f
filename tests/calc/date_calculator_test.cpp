#include "calc/date_calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/calendar_tables.h"
#include "calendar/event_record.h"
#include "harness/headless_run.h"
#include "scripts/date_entry.h"
#include "scripts/help_panel.h"
#include "scripts/macro_file.h"
#include "toolkit/today.h"
#include "toolkit/widgets.h"
#include "toolkit/working_record.h"

using namespace harness;

namespace {

constexpr int kClick = 1200;
constexpr uint8_t kCtrlRight = platform::scan::kCtrlRight;

// The calculator opened `openings` times on the installed scripts, today being the given date.
void OpenCalculator(Headless& run, platform::LocalTime now, int openings = 1) {
  run.Install();
  run.Backend().SetStartTime(now);
  run.Start([openings] {
    LoadHelpFile("HELP.CAL");
    LoadMacroFile("MACRO.CAL");
    ReadToday();
    for (int i = 0; i < openings; ++i) RunDateCalculator();
  });
}

std::string StatusLine(const Headless& run) { return run.Screen().Text(22, 15, 37); }
std::string DaysText(const Headless& run) { return run.Screen().Text(31, 9, 7); }
// The years, months and days between the dates, as the three figures show them.
std::string Distance(const Headless& run) {
  const ScreenView s = run.Screen();
  return s.Text(2, 13, 3) + "y" + s.Text(3, 14, 2) + "m" + s.Text(3, 15, 2) + "d";
}
// The date lines of a block: " 1994 ", " Sep  ", "  6   " joined.
std::string BlockDate(const Headless& run, int row) {
  const ScreenView s = run.Screen();
  return s.Text(29, row, 6) + s.Text(29, row + 1, 6) + s.Text(29, row + 2, 6);
}
std::string FromDate(const Headless& run) { return BlockDate(run, 5); }
std::string ToDate(const Headless& run) { return BlockDate(run, 11); }

TEST(DateCalculator, FirstVisitShowsTodayTwiceAndCalculatesTheToDate) {
  Headless run;
  OpenCalculator(run, {1994, 9, 6, 10, 0, 0, 0});
  EXPECT_EQ(run.Screen().Text(1, 1, 9), " V7-FDTD ") << run.Screen().Dump();
  EXPECT_EQ(FromDate(run), " 1994  Sep    6   ");
  EXPECT_EQ(ToDate(run), " 1994  Sep    6   ");
  EXPECT_EQ(DaysText(run), std::string(7, ' '));
  EXPECT_EQ(StatusLine(run), "** \"To\" Date calculated.             ");
  EXPECT_EQ(Distance(run), "  0y 0m 0d");
  EXPECT_FALSE(run.Screen().CursorHidden());
  EXPECT_EQ(run.Screen().CursorColumn(), 31);
  EXPECT_EQ(run.Screen().CursorRow(), 9);
}

TEST(DateCalculator, TypedDaysGiveTheToDateAndTheDistance) {
  Headless run;
  OpenCalculator(run, {1994, 9, 6, 10, 0, 0, 0});
  run.Keys({"1,000"});
  EXPECT_EQ(ToDate(run), " 1997  Jun    2   ") << run.Screen().Dump();
  EXPECT_EQ(Distance(run), "  2y 8m26d");
  EXPECT_EQ(DaysText(run), "1,000  ");

  run.ClearTones();
  run.Keys({"x"});  // "1,000x" is no number: the to date makes way for the notice
  EXPECT_EQ(StatusLine(run), "**** Invalid Number of Days keyed.   ");
  EXPECT_EQ(run.Screen().Text(29, 11, 5), " ????") << run.Screen().Dump();
  ASSERT_FALSE(run.Tones().empty());
  EXPECT_EQ(run.Tones().back().hertz, kClick);

  run.Keys({Backspace, Home, "-"});  // back 1000 days
  EXPECT_EQ(ToDate(run), " 1991  Dec   11   ") << run.Screen().Dump();
  EXPECT_EQ(Distance(run), "  2y 8m26d");  // always counted from the earlier date
  EXPECT_EQ(StatusLine(run), "** \"To\" Date calculated.             ");
}

TEST(DateCalculator, ChangingADateCalculatesTheDifference) {
  struct Case {
    platform::LocalTime today;
    std::vector<Input> keys;  // from the days field
    const char* days;
    const char* distance;
  };
  const Case cases[] = {
      // the day before the from date
      {{1994, 9, 6}, {Down, Down, Down, Left}, "-1     ", "  0y 0m 1d"},
      {{1994, 3, 1}, {Down, Down, Down, Left}, "-1     ", "  0y 0m 1d"},
      // a year on from a leap day: 28 February, 365 days, one day short of a year
      {{2000, 2, 29}, {Down, Extended(kCtrlRight)}, "+365   ", "  0y11m28d"},
      // the borrow takes the earlier date's month: 31 January to 1 March
      {{1995, 1, 31}, {Down, Down, Right, Down, Right}, "+29    ", "  0y 1m 1d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.today.year << "-" << c.today.month << "-" << c.today.day);
    Headless run;
    OpenCalculator(run, c.today);
    run.Keys(c.keys);
    EXPECT_EQ(DaysText(run), c.days) << run.Screen().Dump();
    EXPECT_EQ(Distance(run), c.distance);
    EXPECT_EQ(StatusLine(run), "** Difference calculated.            ");
    EXPECT_TRUE(run.Screen().CursorHidden());
  }
}

TEST(DateCalculator, TypingPastTheDaysFieldOverwritesItsLastCell) {
  Headless run;
  OpenCalculator(run, {1994, 9, 6, 10, 0, 0, 0});
  run.Keys({"123456789"});
  EXPECT_EQ(run.Screen().Text(30, 9, 19), "\xDD" "1234569\xDE /insert\\ ") << run.Screen().Dump();
  EXPECT_EQ(StatusLine(run), "**** \"To\" Date out of calendar range.");
  EXPECT_EQ(run.Screen().Char(65, 9), 0xBA);  // the frame stays whole
  EXPECT_EQ(run.Screen().CursorColumn(), 37);
}

TEST(DateCalculator, AToDatePast2099IsRefusedAndTheOldOneStays) {
  Headless run;
  OpenCalculator(run, {2099, 12, 1, 10, 0, 0, 0});
  run.Keys({"3"});
  EXPECT_EQ(ToDate(run), " 2099  Dec    4   ");
  run.ClearTones();
  run.Keys({"1"});
  EXPECT_EQ(StatusLine(run), "**** \"To\" Date out of calendar range.") << run.Screen().Dump();
  EXPECT_EQ(run.Screen().Text(29, 11, 5), " ????");
  ASSERT_FALSE(run.Tones().empty());
  EXPECT_EQ(run.Tones().back().hertz, kClick);
  EXPECT_EQ(DateSlot(2), (CalendarDate{2099, 12, 4}));
  run.Keys({Backspace});
  EXPECT_EQ(ToDate(run), " 2099  Dec    4   ");
  run.Keys({"0"});  // 30 days: the last day of the calendar
  EXPECT_EQ(ToDate(run), " 2099  Dec   31   ");
}

TEST(DateCalculator, TheFromDateAndTheDaysStayBetweenVisits) {
  Headless run;
  run.Install();
  run.Backend().SetStartTime({1994, 9, 6, 10, 0, 0, 0});
  run.Start([] {
    LoadHelpFile("HELP.CAL");
    LoadMacroFile("MACRO.CAL");
    ReadToday();
    RunDateCalculator();
    DateSlot(1) = DateSlot(2) = {2050, 5, 5};  // an event screen in between fills the slots
    RunDateCalculator();
  });
  run.Keys({"1,000", Up, Left, Esc});  // the from date one day back, then leave
  EXPECT_EQ(FromDate(run), " 1994  Sep    5   ") << run.Screen().Dump();
  EXPECT_EQ(DaysText(run), "+1001  ");  // as the date field left it: the difference
  EXPECT_EQ(ToDate(run), " 1997  Jun    2   ");
  EXPECT_EQ(StatusLine(run), "** \"To\" Date calculated.             ");
}

TEST(DateCalculator, TheMenuOfADateFieldAndItsPicker) {
  Headless run;
  OpenCalculator(run, {1994, 9, 6, 10, 0, 0, 0});
  run.Keys({Down, Down, Enter});  // the to date's month: group 5
  EXPECT_NE(run.Screen().Dump().find("MONTH OF THE TO DATE"), std::string::npos)
      << run.Screen().Dump();
  run.Keys({"1"});
  run.Keys({Enter});  // F2: the month picker of the to date
  EXPECT_EQ(run.Screen().Text(1, 1, 9), " V7-TOMN ") << run.Screen().Dump();
  run.Keys({'j', Enter});  // September to January of 1994
  EXPECT_EQ(ToDate(run), " 1994  Jan    6   ") << run.Screen().Dump();
  EXPECT_EQ(DaysText(run), "-243   ");
  run.Keys({Up, Up, Up, Up, Up, F(2), Up, Enter});  // the from year: a decade back in the picker
  EXPECT_EQ(FromDate(run), " 1984  Sep    6   ") << run.Screen().Dump();
  EXPECT_EQ(DaysText(run), "+3409  ");
}

}  // namespace
