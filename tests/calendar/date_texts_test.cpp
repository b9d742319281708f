#include <gtest/gtest.h>

#include "calendar/date_texts.h"
#include "harness/headless_run.h"

TEST(TimeText, LongAndCompactForms) {
  struct Case { int hour, minute, second; const char* longForm; const char* compact; };
  const Case cases[] = {
      {0, 0, -1, "12:00 mid.", "1200m"},  {0, 1, -1, "12:01 am  ", "1201a"},
      {12, 0, -1, "12:00 noon", "1200n"}, {12, 30, -1, "12:30 pm  ", "1230p"},
      {23, 59, -1, "11:59 pm  ", "1159p"}, {9, 5, -1, " 9:05 am  ", "0905a"},
      {13, 30, -1, " 1:30 pm  ", "0130p"}, {15, 7, 9, " 3:07:09 pm  ", "0307p"},
      {24, 0, -1, "??:??     ", "?????"}, {10, 60, 5, "??:??:??     ", "?????"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << ":" << c.second);
    EXPECT_EQ(TimeText(c.hour, c.minute, c.second).longForm, c.longForm);
    EXPECT_EQ(TimeText(c.hour, c.minute, c.second).compact, c.compact);
  }
}

TEST(DateText, SeventeenCharactersEvenForValuesWithoutAName) {
  struct Case { int year, month, day, weekday; const char* text; };
  const Case cases[] = {
      {1994, 9, 6, 3, "Tue. Sep  6, 1994"},  {2000, 2, 29, 3, "Tue. Feb 29, 2000"},
      {1800, 1, 1, 4, "Wed. Jan  1, 1800"},  {1994, 13, 45, 0, "???? ??? 45, 1994"},
      {1700, 0, 200, 8, "???? ??? ??, 1700"}, {-32768, 255, 0, 9, "???? ???  0, ????"},
  };
  for (const Case& c : cases) EXPECT_EQ(DateText(c.year, c.month, c.day, c.weekday), c.text);
}

TEST(EventTimeText, ByTheKindOfTime) {
  struct Case { ClockTime start, end; std::string longForm, compact; };
  const Case cases[] = {
      {{0, 1}, {0, 1}, std::string(23, ' '), std::string(11, ' ')},
      {{0, 0}, {0, 0}, std::string(23, ' '), std::string(11, ' ')},
      {{9, 5}, {9, 5}, " 9:05 am  " + std::string(13, ' '), "0905a      "},
      {{9, 5}, {17, 30}, " 9:05 am   -  5:30 pm  ", "0905a-0530p"},
      {{99, 0}, {0, 1}, "?\?:?\?      - 12:01 am  ", "?\?\?\?\?-1201a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EventTimeText(c.start, c.end).longForm, c.longForm);
    EXPECT_EQ(EventTimeText(c.start, c.end).compact, c.compact);
  }
}

TEST(DateRangeText, OneDayEndsInBlanksAndTwoDaysShowBoth) {
  EXPECT_EQ(DateRangeText({1994, 9, 6}, 3, {1994, 9, 6}), "Tue. Sep  6, 1994" + std::string(20, ' '));
  EXPECT_EQ(DateRangeText({1994, 9, 6}, 3, {2099, 12, 31}), "Tue. Sep  6, 1994 - Thu. Dec 31, 2099");
  EXPECT_EQ(DateRangeText({1994, 9, 6}, 3, {1994, 13, 1}).size(), 37u);
}

TEST(NowText, DateAndTimeWithSeconds) {
  harness::Headless run;
  run.Backend().SetStartTime(platform::LocalTime{1994, 9, 6, 15, 7, 9, 0});
  EXPECT_EQ(NowText(platform::Sys().Now()), "Tue. Sep  6, 1994   3:07:09 pm  ");
}

TEST(DateBlock, LinesOfTheInformationBlock) {
  struct Case { CalendarDate date; const char* left[3]; const char* right[3]; };
  const Case cases[] = {
      {{1994, 9, 6}, {" 1994 ", " Sep  ", "  6   "},
       {"Julian Date = 1994-249", "Tuesday (1st of 4)      ", "                      "}},
      {{1994, 2, 27}, {" 1994 ", " Feb  ", " 27   "},
       {"Julian Date = 1994-058", "Sunday (4th of 4)      ", "2nd last day of month  "}},
      {{2000, 12, 31}, {" 2000 ", " Dec  ", " 31   "},
       {"Julian Date = 2000-366", "Sunday (5th of 5)      ", "Last day of month     "}},
      {{1994, 1, 1}, {" 1994 ", " Jan  ", "  1   "},
       {"Julian Date = 1994-001", "Saturday (1st of 5)      ", "                      "}},
  };
  for (const Case& c : cases) {
    const DateBlockTexts block = DateBlockOf(c.date);
    for (int line = 0; line < 3; ++line) {
      EXPECT_EQ(block.left[line], c.left[line]);
      EXPECT_EQ(block.right[line], c.right[line]);
    }
  }
  const DateBlockTexts odd = DateBlockOf({1994, 13, 45});
  EXPECT_EQ(odd.left[1], " ???  ");
  EXPECT_EQ(odd.right[0].size(), 22u);
}

TEST(NameTables, EntriesAndTheirWidths) {
  EXPECT_EQ(MonthName(1), " January ");
  EXPECT_EQ(MonthName(9), "September");
  EXPECT_EQ(MonthName(13).size(), 9u);
  EXPECT_EQ(WeekdayAbbrev(7), "Sat.");
  EXPECT_EQ(WeekdayName(4), "Wednesday");
  EXPECT_EQ(OrdinalText(9), "9th");
  EXPECT_EQ(OrdinalText(10), "???");
  EXPECT_EQ(IncrementText(6), "+6");
  EXPECT_EQ(MonthAbbrev(0), "???");
}
