#include <gtest/gtest.h>

#include <set>

#include "calendar/calendar_tables.h"
#include "calendar/feast_table.h"

namespace {

int Feast(int code, int year) {
  int month = 0, day = 0;
  EXPECT_TRUE(FeastDate(code, year, month, day)) << code << " " << year;
  return month * 100 + day;
}

int32_t FeastDay(int code, int year) {
  const int value = Feast(code, year);
  return DayNumberOf(year, value / 100, value % 100);
}

int FeastWeekday(int code, int year) {
  const int value = Feast(code, year);
  return DescribeDate(year, value / 100, value % 100).weekday;
}

}  // namespace

TEST(FeastDate, KnownRows) {
  struct Case { int code; int values[4]; };  // 1980, 1994, 2000, 2020
  const Case cases[] = {
      {25, {406, 403, 423, 412}},   {28, {220, 216, 308, 226}},   {31, {302, 225, 321, 310}},
      {32, {401, 327, 420, 409}},   {34, {911, 906, 930, 919}},   {37, {1003, 928, 1022, 1011}},
      {38, {1203, 1128, 1222, 1211}},
  };
  const int years[4] = {1980, 1994, 2000, 2020};
  for (const Case& c : cases)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Feast(c.code, years[i]), c.values[i]) << c.code << " " << years[i];
  EXPECT_EQ(Feast(38, 2013), 1128);
  EXPECT_EQ(Feast(31, 1984), 318);  // a Hebrew leap year: 14 Adar II
}

// Dates taken from published Easter tables and Hebrew calendars, not from the rules the table
// is built by; the Hebrew feasts are the civil day of the feast, its eve is the evening before.
TEST(FeastDate, PublishedDatesAcrossTheWholeCalendar) {
  struct Case { int code, year, value; };
  const Case cases[] = {
      {25, 1818, 322}, {25, 1886, 425}, {25, 2021, 404}, {25, 2025, 420}, {25, 2026, 405},
      {25, 2038, 425}, {25, 2049, 418}, {25, 2095, 424}, {25, 2099, 412},
      {32, 1800, 410}, {32, 1900, 414}, {32, 2026, 402}, {32, 2099, 405},
      {34, 1800, 920}, {34, 1900, 924}, {34, 2026, 912}, {34, 2099, 915},
      {34, 1899, 905}, {34, 2043, 1005},  // the earliest and the latest New Year of these centuries
      {38, 1800, 1212}, {38, 1900, 1217}, {38, 2026, 1205}, {38, 2099, 1207},
  };
  for (const Case& c : cases) EXPECT_EQ(Feast(c.code, c.year), c.value) << c.code << " " << c.year;
}

TEST(FeastDate, OutsideTheCalendarIsNotFound) {
  struct Case { int code, year; };
  const Case cases[] = {{25, 1799}, {25, 2100}, {38, 1799}, {38, 2100}, {24, 1994}, {39, 1994}, {0, 2000}};
  for (const Case& c : cases) {
    int month = 7, day = 7;
    EXPECT_FALSE(FeastDate(c.code, c.year, month, day)) << c.code << " " << c.year;
    EXPECT_EQ(month, 1);
    EXPECT_EQ(day, 1);
  }
  for (int code = kFirstFeastCode; code <= kLastFeastCode; ++code) {
    int month = 0, day = 0;
    EXPECT_TRUE(FeastDate(code, kFirstYear, month, day)) << code;
    EXPECT_TRUE(FeastDate(code, kLastYear, month, day)) << code;
  }
}

// What every year of the table must show, whatever the molad and the postponements did.
TEST(FeastDate, EveryYearKeepsTheFeastsDistancesAndWeekdays) {
  for (int year = kFirstFeastYear; year <= kLastFeastYear; ++year) {
    SCOPED_TRACE(year);
    const int32_t easter = FeastDay(25, year);
    EXPECT_EQ(DescribeDate(year, Feast(25, year) / 100, Feast(25, year) % 100).weekday, 1);
    EXPECT_GE(Feast(25, year), 322);
    EXPECT_LE(Feast(25, year), 425);
    EXPECT_EQ(FeastDay(26, year) - easter, 1);
    EXPECT_EQ(FeastDay(27, year) - easter, -2);
    EXPECT_EQ(FeastDay(28, year) - easter, -46);
    EXPECT_EQ(FeastDay(29, year) - easter, -47);
    EXPECT_EQ(FeastDay(30, year) - easter, 49);
    const int32_t passover = FeastDay(32, year), newYear = FeastDay(34, year);
    EXPECT_EQ(passover - FeastDay(31, year), 30);   // 14 Adar (II) to 15 Nisan
    EXPECT_EQ(FeastDay(33, year) - passover, 50);   // 15 Nisan to 6 Sivan
    EXPECT_EQ(newYear - passover, 163);             // 15 Nisan to 1 Tishri: fixed months
    EXPECT_EQ(FeastDay(35, year) - newYear, 9);
    EXPECT_EQ(FeastDay(36, year) - newYear, 14);
    EXPECT_EQ(FeastDay(37, year) - newYear, 22);
    const int32_t lights = FeastDay(38, year) - newYear;  // a short or a long Heshvan
    EXPECT_TRUE(lights == 83 || lights == 84) << lights;
    const int newYearWeekday = DescribeDate(year, Feast(34, year) / 100, Feast(34, year) % 100).weekday;
    EXPECT_TRUE(newYearWeekday != 1 && newYearWeekday != 4 && newYearWeekday != 6);  // never Sun, Wed, Fri
    const int passoverWeekday = DescribeDate(year, Feast(32, year) / 100, Feast(32, year) % 100).weekday;
    EXPECT_TRUE(passoverWeekday != 2 && passoverWeekday != 4 && passoverWeekday != 6);  // never Mon, Wed, Fri
  }
}

// The weekdays each feast can fall on (1 = Sunday); over three centuries every one of them
// comes up, and no other.
TEST(FeastDate, EachFeastFallsOnItsOwnWeekdaysOnly) {
  struct Case { int code; std::set<int> weekdays; };
  const Case cases[] = {
      {25, {1}}, {26, {2}}, {27, {6}}, {28, {4}}, {29, {3}}, {30, {1}},
      {31, {1, 3, 5, 6}},           // never Monday, Wednesday or Saturday
      {32, {1, 3, 5, 7}},           // never Monday, Wednesday or Friday
      {33, {1, 2, 4, 6}},
      {34, {2, 3, 5, 7}},           // never Sunday, Wednesday or Friday
      {35, {2, 4, 5, 7}},           // never Sunday, Tuesday or Friday
      {36, {2, 3, 5, 7}},
      {37, {1, 3, 4, 6}},
      {38, {1, 2, 4, 5, 6, 7}},     // never Tuesday
  };
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int year = kFirstFeastYear; year <= kLastFeastYear; ++year) seen.insert(FeastWeekday(c.code, year));
    EXPECT_EQ(seen, c.weekdays) << c.code;
  }
}

// One Hebrew year runs from one New Year to the next: it has one of the six permitted lengths,
// and Heshvan (so the Festival of Lights a day later) is long only in the complete years.
TEST(FeastDate, HebrewYearsHaveThePermittedLengths) {
  for (int year = kFirstFeastYear; year < kLastFeastYear; ++year) {
    SCOPED_TRACE(year);
    const int32_t length = FeastDay(34, year + 1) - FeastDay(34, year);
    EXPECT_TRUE(length == 353 || length == 354 || length == 355 || length == 383 || length == 384 ||
                length == 385) << length;
    EXPECT_EQ(FeastDay(38, year) - FeastDay(34, year), length % 10 == 5 ? 84 : 83);
    EXPECT_EQ(FeastDay(32, year + 1) - FeastDay(34, year), length - 163);  // the spring of that year
    const int newYear = Feast(34, year);
    EXPECT_GE(newYear, 905);
    EXPECT_LE(newYear, 1005);
  }
}
