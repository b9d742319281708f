#include <gtest/gtest.h>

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

TEST(FeastDate, OutsideTheTableIsNotFound) {
  struct Case { int code, year; };
  const Case cases[] = {{25, 1979}, {25, 2021}, {24, 1994}, {39, 1994}, {0, 2000}};
  for (const Case& c : cases) {
    int month = 7, day = 7;
    EXPECT_FALSE(FeastDate(c.code, c.year, month, day)) << c.code << " " << c.year;
    EXPECT_EQ(month, 1);
    EXPECT_EQ(day, 1);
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
