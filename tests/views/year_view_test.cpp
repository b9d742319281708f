// The year view on the headless backend: both layouts with their cells and colours, the
// window keys of the six-month layout, the year keys and picker, the month and day given
// back on leaving, and the year printout.
#include "views/year_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "harness/headless_run.h"
#include "scripts/help_panel.h"
#include "scripts/macro_file.h"
#include "toolkit/today.h"
#include "views/calendar_view_date.h"

using namespace harness;

namespace {

// The view opened as the calendar menu opens it, on a given date (year 0: today's).
struct YearView {
  Headless run;
  explicit YearView(CalendarDate date = {0, 1, 1}) {
    run.Install();
    run.Start([date] {
      LoadHelpFile("HELP.CAL");
      LoadMacroFile("MACRO.CAL");
      ReadToday();  // as the calendar menu does on every pass
      calendarView.calendarViewDate = date;
      OpenCalendarView(RunYearView);
    });
  }
  std::string Text(int column, int row, int length) const {
    return run.Screen().Text(column, row, length);
  }
  std::string Year() const { return Text(38, 1, 6); }
  // The first month title of the six-month layout.
  std::string FirstShownMonth() const { return Text(10, 3, 11); }
};

}  // namespace

TEST(YearView, TwelveMonthsShowTheirDaysUnderTheirWeekdays) {
  struct Case { int year; int row; const char* febWeek; };
  const Case cases[] = {
      {2000, 3, "     1 2 3 4 5"},  // February 2000 starts on a Tuesday
      {2000, 7, "272829        "},  // and has 29 days
      {1900, 3, "         1 2 3"},  // 1900 is no leap year: Thursday the 1st
      {1900, 7, "25262728      "},
      {1900, 8, "              "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << " row " << c.row);
    YearView view({static_cast<int16_t>(c.year), 6, 15});
    EXPECT_EQ(view.Year(), " " + std::to_string(c.year) + " ");
    EXPECT_EQ(view.Text(26, 1, 11), " February  ");
    EXPECT_EQ(view.Text(24, 2, 14), " S M T W T F S");
    EXPECT_EQ(view.Text(24, c.row, static_cast<int>(std::string(c.febWeek).size())), c.febWeek)
        << view.run.Screen().Dump();
  }
}

TEST(YearView, AMonthStartingOnSaturdayWithThirtyOneDaysTakesSixWeekRows) {
  YearView view({2000, 3, 1});  // 1 January 2000 is a Saturday
  EXPECT_EQ(view.Text(5, 3, 14), "             1");
  EXPECT_EQ(view.Text(5, 8, 14), "3031          ");  // the 31st in cell 37
  view.run.Keys({Tab});
  EXPECT_EQ(view.FirstShownMonth(), "  January  ");
  EXPECT_EQ(view.Text(5, 5, 20), " S  M  T  W  T  F  S");
  EXPECT_EQ(view.Text(5, 7, 21), "                   1 ");
  EXPECT_EQ(view.Text(5, 12, 21), "30 31                ");
}

TEST(YearView, ColoursMarkTheTitlesTheWeekdaysAndToday) {
  YearView view;  // today: 22 December 2026, a Tuesday
  const ScreenView screen = view.run.Screen();
  EXPECT_EQ(view.Year(), " 2026 ");
  EXPECT_EQ(screen.Foreground(38, 1), 15);
  EXPECT_EQ(screen.Background(38, 1), 4);
  EXPECT_EQ(screen.Foreground(64, 17), 14);  // the December title, yellow on black
  EXPECT_EQ(screen.Background(64, 17), 0);
  EXPECT_EQ(screen.Background(62, 18), 1);  // the weekday header, yellow on blue
  EXPECT_EQ(view.Text(66, 22, 2), "22");
  EXPECT_EQ(screen.Foreground(66, 22), 128);  // blinking black on light grey
  EXPECT_EQ(screen.Background(66, 22), 7);
  EXPECT_EQ(screen.Foreground(70, 22), 15);  // Thursday's cell as every other
  for (int column : {64, 68, 72}) EXPECT_EQ(screen.Foreground(column, 22), 11);  // Mon Wed Fri
  view.run.Keys({Tab, End});  // December is the sixth month of July..December
  EXPECT_EQ(view.Text(55, 19, 6), " 6  7 ");
  EXPECT_EQ(view.run.Screen().Foreground(58, 19), 15);  // no cyan columns here
  EXPECT_EQ(view.Text(61, 21, 2), "22");
  EXPECT_EQ(view.run.Screen().Background(61, 21), 7);
}

TEST(YearView, TheWindowKeysPageTheSixMonthsAndStopAtTheEnds) {
  YearView view({1994, 11, 5});
  view.run.Keys({Tab});
  struct Step { Input key; const char* first; };
  const Step steps[] = {
      {Down, "   April   "}, {Down, "   July    "}, {Down, "   July    "}, {Up, "   April   "},
      {Up, "  January  "},   {Up, "  January  "},   {End, "   July    "},  {Home, "  January  "},
      {PgDn, "   July    "}, {PgUp, "  January  "}, {Alt('t'), "   July    "},  // today's December
  };
  for (const Step& step : steps) {
    view.run.Keys({step.key});
    EXPECT_EQ(view.FirstShownMonth(), step.first) << view.run.Screen().Dump();
  }
  EXPECT_EQ(view.Text(60, 14, 11), " December  ");
  EXPECT_EQ(view.Year(), " 2026 ");
}

TEST(YearView, LeavingGivesBackTheMonthAndDayInTheYearNowShown) {
  struct Case { CalendarDate start; std::vector<Input> keys; CalendarDate end; };
  const Case cases[] = {
      {{1994, 3, 31}, {Right}, {1995, 3, 31}},
      {{1996, 2, 29}, {Right}, {1997, 2, 28}},  // lowered in a common year
      {{1996, 2, 29}, {Left, Left, Left, Left}, {1992, 2, 29}},
      {{1800, 7, 4}, {Left}, {2099, 7, 4}},  // the year wraps at the calendar's ends
      {{2054, 6, 1}, {Extended(platform::AltCode('c'))}, {1854, 6, 1}},
      {{2054, 6, 1}, {Alt('9'), Extended(platform::scan::kCtrlRight)}, {1955, 6, 1}},
      {{1994, 8, 31}, {Tab, Down, Down, Tab}, {1994, 8, 31}},  // the window moves no date
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start.year << "-" << int(c.start.month) << "-"
                                    << int(c.start.day));
    YearView view(c.start);
    view.run.Keys(c.keys);
    view.run.Keys({Esc});
    EXPECT_TRUE(view.run.ExitCode().has_value());
    EXPECT_EQ(calendarView.calendarViewDate, c.end);
  }
}

TEST(YearView, TheYearPickerAndTheMenuChangeTheYear) {
  YearView view({1994, 5, 5});
  view.run.Keys({F(2)});
  EXPECT_EQ(view.Text(1, 1, 9), " V7-FRYR ");
  view.run.Keys({Down, Right, Enter});  // a decade on, a year on
  EXPECT_EQ(view.Year(), " 2005 ") << view.run.Screen().Dump();
  view.run.Keys({Enter});
  EXPECT_NE(view.run.Screen().Dump().find("YEAR VIEW"), std::string::npos);
  view.run.Keys({'2'});  // the menu's Tab line: six months
  view.run.Keys({Enter});
  EXPECT_EQ(view.FirstShownMonth(), "  January  ") << view.run.Screen().Dump();
  view.run.Keys({Esc});
  EXPECT_EQ(calendarView.calendarViewDate, (CalendarDate{2005, 5, 5}));
}

TEST(YearView, SidewaysMouseMovesAndResizesLeaveTheYearAlone) {
  YearView view({1994, 5, 5});
  view.run.Keys({MouseMove(200, 0), Resize(60, 20), Right, Resize(80, 25)});
  EXPECT_EQ(view.Year(), " 1994 ") << view.run.Screen().Dump();
  std::vector<Input> burst;
  for (int i = 0; i < 60; ++i) burst.push_back(i % 3 == 0 ? Tab : i % 3 == 1 ? Down : Right);
  view.run.Keys(burst);
  EXPECT_EQ(view.Year(), " 2014 ");
  EXPECT_FALSE(view.run.ExitCode().has_value());
}

TEST(YearView, ThePrintoutHoldsTheWholeYearInFourBands) {
  YearView view({1994, 3, 31});
  view.run.Keys({Tab, Down, AltF(7)});  // whatever the layout and the window
  EXPECT_EQ(view.Text(10, 10, 44), "     Printing to CPYEAR.PRT is complete.    ");
  view.run.Keys({Enter});
  EXPECT_EQ(view.FirstShownMonth(), "   April   ");
  const std::string printout = view.run.ReadFile("CPYEAR.PRT");
  std::vector<std::string> lines;
  for (size_t start = 0; start < printout.size();) {
    const size_t end = printout.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    lines.push_back(printout.substr(start, end - start));
    start = end + 2;
  }
  ASSERT_EQ(lines.size(), 2u + 2 + 4 * 12 + 1);
  EXPECT_EQ(lines[0], "\f    VESPRA");
  EXPECT_EQ(lines[1], std::string(35, ' ') + "1994");
  for (int band = 0; band < 4; ++band) {
    SCOPED_TRACE(band);
    const int first = 4 + band * 12;
    EXPECT_EQ(lines[first].size(), 78u);
    EXPECT_EQ(lines[first + 2], " " + std::string(" S  M  T  W  T  F  S     ") + "  S  M  T  W  T  F  S     " +
                                    "  S  M  T  W  T  F  S     ");
    for (int week = 0; week < 6; ++week) EXPECT_EQ(lines[first + 4 + week].size(), 78u);
    EXPECT_EQ(lines[first + 10], "");
    EXPECT_EQ(lines[first + 11], "");
  }
  EXPECT_EQ(lines[4], "        January                  February                    March            ");
  // January 1994 starts on a Saturday; its 30th and 31st fill the sixth week line
  EXPECT_EQ(lines[8].substr(0, 26), "                    1     ");
  EXPECT_EQ(lines[13].substr(0, 26), " 30 31                    ");
  EXPECT_EQ(lines.back(), "");  // the channel's closing CR LF
}

TEST(YearView, APortGetsTheWholeYearAsTheFileDoesWhateverTheScope) {
  YearView view({1994, 3, 31});
  const std::string device = view.run.DriveD() + "/lp1";
  std::fclose(std::fopen(device.c_str(), "wb"));
  view.run.Backend().SetPrinterDevice(1, device);
  view.run.Backend().SetPrinterStatus(1, platform::kPrinterNotBusy | platform::kPrinterSelected);
  view.run.Keys({Alt('1')});  // the current scope: the whole year all the same
  EXPECT_EQ(view.Text(10, 10, 34), "     Printing to LPT1 is complete.");
  view.run.Keys({Enter, AltF(7), Enter});
  std::string printed;
  if (FILE* f = std::fopen(device.c_str(), "rb")) {
    for (int c; (c = std::fgetc(f)) != EOF;) printed += static_cast<char>(c);
    std::fclose(f);
  }
  EXPECT_EQ(printed, view.run.ReadFile("CPYEAR.PRT"));
  EXPECT_EQ(printed.size(), 13u + 35 + 4 + 6 + 4 * (3 * 26 * 8 + 2 * 12) + 2);
}
