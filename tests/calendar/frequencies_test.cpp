#include <gtest/gtest.h>

#include <string>

#include "calendar/frequencies.h"

// The numbers are the ones events files store: a named code that moved would read every
// stored event with another rule.
TEST(FrequencyTable, NamedCodesAreTheStoredNumbers) {
  struct Case { int stored; int named; const char* name; };
  const Case cases[] = {
      {1, kOnce, "Once"},
      {3, kEveryWeek, "Every Week on DOWK"},
      {6, kEveryMonth, "Every Month"},
      {7, kMonthLastDay, "Every Month, Last Day"},
      {11, kMonthNthWeekday, "Every Month, XXX DOWK"},
      {12, kMonthLastWeekday, "Every Month, last DOWK"},
      {16, kEvery4Years, "Every 4 Yrs"},
      {17, kYearNthWeekday, "Every Yr, XXX DOWK in MMM (+X)"},
      {18, kYearLastWeekday, "Every Yr, last DOWK in MMM"},
      {23, kYearSundayToMondaySaturdayToFriday, "Every Yr, Sun->Mon, Sat->Fri"},
      {24, kYearWeekendToMonday, "Every Yr, Sat and Sun -> Mon"},
      {25, kEasterSunday, "* Easter Sunday"},
      {34, kNewYear, "* New Year"},
      {38, kFestivalOfLights, "* Festival of Lights"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.named, c.stored);
    EXPECT_EQ(StoredFrequencyName(c.stored), c.name);
  }
}

// Each row against the rules' tables as letters, one per code: kind, whether the name uses the
// event's date, the step, and the week of the month the rule walks (from a date in week 2).
TEST(FrequencyTable, EveryRowAgreesWithTheLetterTables) {
  const std::string kinds = "oddddmmmmmmmyyyyyyyyyyyyyyyyyyyyyyyyyy";
  const std::string usesDate = "nnyyynnnnnyynnnnyyyyynnnnnnnnnnnnnnnnn";
  const int steps[] = {0, 1, 7, 14, 28, 1, 0, 1, 2, 3, 1, 1, 1, 2, 3, 4, 1, 1, 1,
                       1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  const auto kindOf = [](char letter) {
    return letter == 'o' ? FrequencyKind::kOnce : letter == 'd' ? FrequencyKind::kDaily
           : letter == 'm' ? FrequencyKind::kMonthly : FrequencyKind::kYearly;
  };
  for (int code = 1; code <= 38; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(KindOf(code), kindOf(kinds[code - 1]));
    EXPECT_EQ(NameUsesEventDate(code), usesDate[code - 1] == 'y');
    EXPECT_EQ(StepOf(code), steps[code - 1]);
    EXPECT_EQ(WeekOfMonthOf(code, 2), code == 12 || code == 18 ? 5 : 2);
  }
  EXPECT_EQ(WeekOfMonthOf(0, 2), 2);  // a value that is no frequency keeps the date's week
  EXPECT_EQ(WeekOfMonthOf(200, 3), 3);
}
