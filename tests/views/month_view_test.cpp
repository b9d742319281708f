// The month view on the headless backend, opened from the calendar menu: the category lines
// of the grid, the day's list with its window, details, time bar and overlap mark, the sides,
// the day moves round the calendar's ends, the event commands through the events screens,
// and the month printout; and the month page's word-wrapped boxes.
#include "toolkit/working_record.h"
#include "views/month_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calendar/calendar_build.h"
#include "events/events_file.h"
#include "files/last_files.h"
#include "files/program_table.h"
#include "files/update_log.h"
#include "harness/event_lines.h"
#include "harness/headless_run.h"
#include "platform/dos_files.h"
#include "scripts/help_panel.h"
#include "scripts/macro_file.h"
#include "shell/calendar_menu.h"
#include "toolkit/input.h"
#include "toolkit/widgets.h"
#include "views/calendar_view_date.h"
#include "views/month_calendar.h"
#include "views/month_lines.h"
#include "views/month_page.h"

using namespace harness;

namespace {

constexpr platform::RecordedTone kLowBeep{523, 15};
constexpr uint8_t kDim = 7;

struct Line {
  int kind = 1;
  CalendarDate date{1994, 3, 15};
  ClockTime start{0, 1}, end{0, 1};
  const char* description = "Event";
  int category = 5;
  int frequency = 1;
};

std::string EventsFile(const std::vector<Line>& events) {
  std::string file;
  for (const Line& l : events) {
    file += harness::EventFileLine({.kind = l.kind, .date = l.date, .close = l.date, .start = l.start,
                                    .end = l.end, .frequency = l.frequency, .description = l.description,
                                    .category = l.category}) +
            "\r\n";
  }
  return file;
}

// The user's events, two more user events far away (so that one can be deleted) and an
// active standard event on 17 March.
std::vector<Line> WithTheRest(std::vector<Line> events) {
  events.push_back({.date = {1990, 1, 2}, .description = "Far away"});
  events.push_back({.date = {1990, 1, 3}, .description = "Further away"});
  events.push_back({.kind = 2, .date = {1994, 3, 17}, .description = "St Patrick", .category = 8,
                    .frequency = 13});
  return events;
}

// The month view opened with "M" on the calendar menu, on the shipped data and a file of
// the given events, at a given date.
struct MonthView {
  Headless run;

  MonthView(CalendarDate date, const std::vector<Line>& events) {
    run.Install();
    run.Backend().SetDiskSpace(1234567, 9876543);
    run.StartCalendar(EventsFile(WithTheRest(events)), [date] {
      InitMouse();
      calendarView.calendarViewDate = date;
    });
    run.Keys({Enter, 'M'});
    run.ClearTones();
  }
  std::string Text(int column, int row, int length) const {
    return run.Screen().Text(column, row, length);
  }
  // The category line of a day of March 1994 (the 1st is a Tuesday: cell 3).
  std::string CategoryLine(int day) const {
    const int cell = 2 + day;
    return Text((cell - 1) % 7 * 6 + 2, (cell - 1) / 7 * 3 + 8, 5);
  }
  // The day list's line k (rows 4 onwards), 37 characters.
  std::string ListLine(int k) const { return Text(44, 3 + k, 37); }
  std::string Heading() const { return Text(44, 2, 37); }
  bool Shows(const std::string& text) const {
    return run.Screen().Dump().find(text) != std::string::npos;
  }
};

std::vector<Line> SevenEvents(CalendarDate date) {
  const char* names[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven"};
  std::vector<Line> events;
  for (int k = 0; k < 7; ++k) events.push_back({.date = date, .description = names[k], .category = k + 1});
  return events;
}

}  // namespace

TEST(MonthView, TheCategoryLineCentresOneEventAndShowsTheFirstFiveOfSeven) {
  std::vector<Line> events = SevenEvents({1994, 3, 9});
  events.push_back({.date = {1994, 3, 22}, .category = 4});
  events.push_back({.date = {1994, 3, 23}, .category = 1});
  events.push_back({.date = {1994, 3, 23}, .category = 4});
  MonthView view({1994, 3, 1}, events);
  EXPECT_EQ(view.Text(1, 1, 6), " V7-VM") << view.run.Screen().Dump();
  EXPECT_EQ(view.Text(15, 3, 15), "   March   1994");
  EXPECT_EQ(view.CategoryLine(22), "  D  ");
  EXPECT_EQ(view.CategoryLine(23), " AD  ");
  EXPECT_EQ(view.CategoryLine(9), "A\x0E\xE3" "D\xFE");
  EXPECT_EQ(view.CategoryLine(17), "  H  ") << "an active standard event";
  EXPECT_EQ(view.CategoryLine(1), "     ");
  EXPECT_EQ(view.run.Screen().Foreground(16, 17), kDim) << "the 22nd's line, in light grey";
}

TEST(MonthView, ScrollingTheSelectedDaysListMovesItsCategoryLine) {
  MonthView view({1994, 3, 9}, SevenEvents({1994, 3, 9}));
  view.run.Keys({';', ',', ',', ',', ',', ',', ',', ',', ','});  // the default height, then 5
  EXPECT_EQ(view.ListLine(5).substr(0, 12), " 5 \xFE Five   ");
  EXPECT_EQ(view.ListLine(6), std::string(37, ' ')) << "the window is five rows high";
  view.run.Keys({Tab, Down, Down, Down, Down, Down, Down});  // the cursor to entry 7
  EXPECT_EQ(view.CategoryLine(9), "\xE3" "D\xFE" "F\x7F");  // entries 3..7
  EXPECT_EQ(view.ListLine(1).substr(0, 8), " 3 \xE3 Thr");
  EXPECT_EQ(view.Text(44, 10, 36), " - end -      7 of 7 (max 50)       ");
  view.run.Keys({Tab, Right});  // the grid again, the next day: the 9th starts from entry 1
  EXPECT_EQ(view.CategoryLine(9), "A\x0E\xE3" "D\xFE");
  view.run.Keys({Left, '3', '2'});  // keypad digits (PgDn, Down) move in the list from the grid
  EXPECT_EQ(DateSlot(1).day, 9);
  EXPECT_EQ(view.Text(44, 10, 29), " - end -      7 of 7 (max 50)");
  EXPECT_EQ(view.CategoryLine(9), "F\x7F   ") << "the window starts at entry 6";
}

TEST(MonthView, TheSelectedDaysListTheHighlightedEventAndTheOverlapMark) {
  MonthView view({1994, 3, 15},
                 {{.start = {9, 0}, .end = {11, 0}, .description = "Staff meeting", .category = 1},
                  {.start = {10, 0}, .end = {10, 30}, .description = "Dentist with a long name", .category = 4},
                  {.description = "Pay the rent"}});
  EXPECT_EQ(view.Heading(), "  ------- Tue. Mar 15, 1994 -------  ");
  EXPECT_EQ(view.ListLine(1), " 1 A Staff meeting      \xB3 0900a-1100a");
  EXPECT_EQ(view.ListLine(2), " 2 D Dentist with a long\xB3^1000a-1030a");
  EXPECT_EQ(view.ListLine(3), " 3 \xFE Pay the rent" + std::string(20, ' '));
  const ScreenView screen = view.run.Screen();
  EXPECT_EQ(screen.Foreground(69, 5), 15 + 128) << "the mark blinks";
  EXPECT_EQ(screen.Char(69, 4), ' ') << "the first event overlaps nothing";
  EXPECT_EQ(screen.Background(44, 4), 7) << "the cursor row";
  EXPECT_EQ(screen.Background(44, 5), 0) << "white on black while the grid has the focus";
  // default height 12: the list ends on row 15, the counter on 17, the details after it
  EXPECT_EQ(view.Text(44, 17, 36), " - end -      1 of 3 (max 50)       ");
  EXPECT_EQ(view.Text(44, 19, 34), "  1 Staff meeting                 ");
  EXPECT_EQ(view.Text(44, 20, 35), "     9:00 am   - 11:00 am          ");
  EXPECT_EQ(view.Text(44, 21, 18), "    A  Appointment");
  EXPECT_EQ(view.Text(44, 23, 17), "     Mar 15, 1994");
  view.run.Keys({Tab, Down, Down});
  EXPECT_EQ(view.run.Screen().Background(44, 5), 4) << "white on red on the list side";
  EXPECT_EQ(view.Text(44, 20, 28), "    (Time is Not Applicable)");
  EXPECT_EQ(view.Text(44, 3, 10), "       \x18,\x19");
}

TEST(MonthView, TheTimeBarMarksTheHoursOfTheSelectedDay) {
  struct Case { ClockTime start, end; const char* marked; };
  const Case cases[] = {
      {{10, 0}, {12, 0}, "10 11"},
      {{10, 0}, {12, 30}, "10 11 12"},
      {{0, 1}, {0, 1}, ""},  // no time
      {{23, 0}, {23, 0}, "23"},  // an instant takes its hour
      {{0, 1}, {1, 0}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marked);
    std::vector<std::string> lines;
    const Line event{.start = c.start, .end = c.end};
    for (const Line& l : WithTheRest({event})) lines.push_back(EventsFile({l}).substr(0, 75));
    ASSERT_EQ(ParseEventLines(lines).check, EventsFileCheck::kUsable);
    FillMonthCalendar(eventTable, 1994, 3, monthCalendar);
    const TimeBar bar = TimeBarOf(15);
    std::string marked;
    for (int hour = 0; hour < 24; ++hour)
      if (bar.bar[hour] == '\x1E') marked += (marked.empty() ? "" : " ") + std::to_string(hour);
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(bar.marked, !marked.empty());
    EXPECT_EQ(bar.bar.size(), 25u);
  }
  EXPECT_EQ(TimeBarOf(16).bar, "\xF9--\xF9--\xF9--\xF9--\xF8--\xF9--\xF9--\xF9-- ");
}

TEST(MonthView, TheTimeBarOnTheScreenIsDimWhenNoHourIsTaken) {
  MonthView view({1994, 3, 15}, {{.start = {10, 0}, .end = {12, 30}}});
  EXPECT_EQ(view.Text(16, 22, 24), "Time - Tue. Mar 15, 1994");
  EXPECT_EQ(view.Text(16, 23, 25), "\xF9--\xF9--\xF9--\xF9\x1E\x1E\x1E--\xF9--\xF9--\xF9-- ")
      << "hours 10, 11 and 12";
  EXPECT_EQ(view.Text(16, 24, 25), "M  3  6  9  N  3  6  9  M");
  EXPECT_NE(view.run.Screen().Foreground(16, 23), kDim);
  view.run.Keys({Right});
  EXPECT_EQ(view.Text(16, 23, 25), "\xF9--\xF9--\xF9--\xF9--\xF8--\xF9--\xF9--\xF9-- ");
  EXPECT_EQ(view.run.Screen().Foreground(16, 23), kDim);
  EXPECT_EQ(view.run.Screen().Background(16, 23), kBlue);
}

TEST(MonthView, EscapeFromTheListReturnsToTheGridAndASecondLeaves) {
  MonthView view({1994, 3, 15}, {});
  view.run.Keys({Tab});
  EXPECT_EQ(view.Text(44, 3, 10), "       \x18,\x19");
  view.run.Keys({Esc});
  EXPECT_EQ(view.Text(1, 1, 6), " V7-VM");
  EXPECT_EQ(view.Text(44, 3, 10), std::string(10, ' '));
  view.run.Keys({Esc});
  EXPECT_EQ(view.Text(1, 1, 8), " V7-CFMN") << view.run.Screen().Dump();
}

TEST(MonthView, DayMovesCrossMonthsAndTheCalendarsEnds) {
  struct Case { CalendarDate start; std::vector<Input> keys; CalendarDate end; const char* title; };
  const Case cases[] = {
      {{1994, 3, 1}, {Left}, {1994, 2, 28}, " February  1994"},
      {{1800, 1, 1}, {Left}, {2099, 12, 31}, " December  2099"},
      {{2099, 12, 31}, {Right}, {1800, 1, 1}, "  January  1800"},
      {{1994, 3, 30}, {Down}, {1994, 4, 6}, "   April   1994"},
      {{1994, 3, 3}, {Up, Up}, {1994, 2, 17}, " February  1994"},
      {{1994, 3, 15}, {Tab, Left, Tab}, {1994, 3, 15}, "   March   1994"},  // the list side
      {{1994, 3, 15}, {'j', 'j'}, {1994, 7, 15}, "   July    1994"},  // month letters
      {{1994, 3, 31}, {Extended(platform::scan::kCtrlRight)}, {1995, 3, 31}, "   March   1995"},
      {{1994, 3, 31}, {'f'}, {1994, 2, 28}, " February  1994"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start.year << "-" << int(c.start.month) << "-" << int(c.start.day));
    MonthView view(c.start, {{.date = {1994, 2, 28}, .description = "Last of February", .category = 1}});
    view.run.Keys(c.keys);
    EXPECT_EQ(view.Text(15, 3, 15), c.title) << view.run.Screen().Dump();
    EXPECT_EQ(DateSlot(1), c.end);
    if (c.end == CalendarDate{1994, 2, 28}) {
      EXPECT_EQ(view.ListLine(1).substr(0, 20), " 1 A Last of Februar") << "February was built";
    }
    view.run.Keys({Esc});
    EXPECT_EQ(calendarView.calendarViewDate, c.end);
  }
}

TEST(MonthView, AMouseMoveTakesFiveDaysAtMostAndOneOnASlowMachine) {
  for (const int speedTest : {20, 150}) {  // hundredths of a second at start-up
    SCOPED_TRACE(speedTest);
    MonthView view({1994, 3, 15}, {});
    inputState.speedHundredths = speedTest;
    view.run.Keys({MouseMove(2000, 0)});
    EXPECT_EQ(DateSlot(1), (CalendarDate{1994, 3, static_cast<uint8_t>(speedTest > 100 ? 16 : 20)}));
    view.run.Keys({Tab, MouseMove(0, 2000)});  // on the list side the mouse moves no day
    EXPECT_EQ(DateSlot(1).day, speedTest > 100 ? 16 : 20);
  }
}

TEST(MonthView, TheMonthAndYearPickersRebuildTheMonthWhenTheyClose) {
  MonthView view({1994, 3, 15}, {{.date = {1996, 5, 15}, .description = "In May 1996", .category = 1}});
  view.run.Keys({Alt('m')});
  EXPECT_EQ(view.Text(1, 1, 8), " V7-FRMN") << view.run.Screen().Dump();
  view.run.Keys({'m', Enter});  // from March: May
  EXPECT_EQ(view.Text(15, 3, 15), "    May    1994");
  view.run.Keys({Alt('y')});
  EXPECT_EQ(view.Text(1, 1, 8), " V7-FRYR");
  view.run.Keys({Right, Right, Enter});
  EXPECT_EQ(view.Text(15, 3, 15), "    May    1996");
  EXPECT_EQ(view.ListLine(1).substr(0, 16), " 1 A In May 1996");
  view.run.ClearTones();
  view.run.Keys({Right, F(2)});  // no event: the change command beeps, no picker opens
  EXPECT_EQ(view.Text(1, 1, 6), " V7-VM");
  EXPECT_EQ(view.run.Tones(), std::vector<platform::RecordedTone>{kLowBeep});
}

TEST(MonthView, DeleteDeactivateAndTheRefusals) {
  MonthView view({1994, 3, 15}, {{.description = "Lunch", .category = 1}});
  view.run.Keys({Alt('a')});
  EXPECT_EQ(view.run.Tones(), std::vector<platform::RecordedTone>{kLowBeep});
  view.run.Keys({Right, Del, F(2), Alt('z')});  // the 16th is empty
  EXPECT_EQ(view.run.Tones().size(), 4u);
  view.run.Keys({Left, Del});
  EXPECT_TRUE(view.Shows("Lunch")) << view.run.Screen().Dump();
  view.run.Keys({'Y'});
  EXPECT_EQ(view.Text(1, 1, 6), " V7-VM") << view.run.Screen().Dump();
  EXPECT_EQ(view.CategoryLine(15), "     ");
  EXPECT_EQ(view.ListLine(1), std::string(37, ' '));
  EXPECT_EQ(updateLog.deletes, 1);
  EXPECT_EQ(DateSlot(1), (CalendarDate{1994, 3, 15}));
  view.run.Keys({Right, Right});  // St Patrick, a standard event: not deleted
  view.run.Keys({Del});
  EXPECT_TRUE(view.Shows("Standard events cannot be deleted")) << view.run.Screen().Dump();
  view.run.Keys({Enter});
  EXPECT_EQ(view.CategoryLine(17), "  H  ");
  EXPECT_EQ(view.Text(44, 24, 28), "    0 years from start date.") << view.run.Screen().Dump();
  view.run.Keys({Alt('z')});
  EXPECT_EQ(view.CategoryLine(17), "     ") << "deactivated: built no more";
  EXPECT_EQ(eventTable.kind[eventTable.count], 3);
  EXPECT_EQ(updateLog.deactivations, 1);
  EXPECT_TRUE(eventsFile.changed);
}

TEST(MonthView, AddAndChangeThroughTheEntryScreen) {
  MonthView view({1994, 3, 15}, {{.start = {9, 0}, .end = {9, 0}, .description = "Early"}});
  view.run.Keys({Right, F(9)});
  EXPECT_EQ(view.Text(1, 1, 8), " V7-ADCH") << view.run.Screen().Dump();
  const std::vector<Input> toDescription(8, Input(Down));
  view.run.Keys(toDescription);
  view.run.Keys({Home, F(6), "Party", F(10), Enter});
  EXPECT_EQ(view.Text(1, 1, 6), " V7-VM") << view.run.Screen().Dump();
  EXPECT_EQ(DateSlot(1), (CalendarDate{1994, 3, 16}));
  EXPECT_EQ(view.ListLine(1).substr(0, 10), " 1 \xFE Party");
  EXPECT_EQ(std::string(DescriptionOf(4)).substr(0, 5), "Party") << "after the user events";
  EXPECT_EQ(eventTable.firstStandard, 5);
  view.run.Keys({Left, F(2)});
  EXPECT_EQ(view.Text(1, 1, 8), " V7-ADCH");
  view.run.Keys(toDescription);
  view.run.Keys({End, "er", F(10), Enter});
  EXPECT_EQ(view.ListLine(1).substr(0, 12), " 1 \xFE Earlyer");
  EXPECT_EQ(updateLog.adds, 1);
  EXPECT_EQ(updateLog.changes, 1);
  const bool insertMode = inputState.insertMode;
  view.run.Keys({Ins});  // add too, and the typing mode switches
  EXPECT_EQ(view.Text(1, 1, 8), " V7-ADCH");
  view.run.Keys({Esc});
  EXPECT_NE(inputState.insertMode, insertMode);
  EXPECT_EQ(eventTable.count, 5) << "an add given up stores nothing";
}

// Each line of the view's menu carries its command; the ones for another kind of event beep.
TEST(MonthView, EveryMenuLineDoesWhatItSays) {
  struct Case { int day; char line; const char* shows; bool beeps; };
  const Case cases[] = {
      {15, '1', " V7-ADCH", false},                    // add
      {15, '2', " V7-ADCH", false},                    // change
      {15, '3', "DELETE", false},                      // delete a user event
      {17, '3', " V7-VM", true},                       // not a standard one
      {15, '4', " V7-VM", true},                       // deactivate: only a standard event
      {15, '5', " V7-FRMN", false},                    // the month picker
      {15, '6', "Printing to CPMONTH.PRT is complete.", false},
      {15, '7', "Printing to CPMONTH.PRT is complete.", false},
      {15, '8', " V7-CFMN", false},                    // back to the calendar menu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line << " on the " << c.day << "th");
    MonthView view({1994, 3, static_cast<uint8_t>(c.day)}, {{.description = "Lunch", .category = 1}});
    view.run.Keys({F(1)});
    EXPECT_TRUE(view.Shows("MONTH VIEW")) << view.run.Screen().Dump();
    view.run.Keys({c.line, Enter});
    EXPECT_TRUE(view.Shows(c.shows)) << view.run.Screen().Dump();
    EXPECT_EQ(view.run.Tones() == std::vector<platform::RecordedTone>{kLowBeep}, c.beeps);
  }
  MonthView standard({1994, 3, 17}, {});
  standard.run.Keys({F(1), '4', Enter});
  EXPECT_EQ(standard.CategoryLine(17), "     ") << "St Patrick deactivated from the menu";
}

TEST(MonthView, AnAddIsRefusedOnAFullDiskAndInAFullTable) {
  struct Case { const char* what; int events; int64_t freeBytes; const char* message; };
  const Case cases[] = {
      {"full disk", 1, 76, "there is no room for another event"},
      {"full table", 497, 1234567, "The file holds 500 events"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MonthView view({1994, 3, 15}, std::vector<Line>(c.events, Line{}));
    view.run.Backend().SetDiskSpace(c.freeBytes, 9876543);
    view.run.Keys({F(9)});
    EXPECT_TRUE(view.Shows(c.message)) << view.run.Screen().Dump();
    view.run.Keys({Enter});
    EXPECT_EQ(view.Text(1, 1, 6), " V7-VM");
    EXPECT_EQ(eventTable.count, c.events + 3);
    EXPECT_FALSE(eventsFile.changed);
  }
}

TEST(MonthView, AKeyBurstAndResizesLeaveTheViewStanding) {
  MonthView view({1994, 3, 15}, SevenEvents({1994, 3, 15}));
  std::vector<Input> burst;
  for (int i = 0; i < 90; ++i)
    burst.push_back(i % 5 == 0 ? Tab : i % 5 == 1 ? Down : i % 5 == 2 ? Right : i % 5 == 3 ? PgDn : Input('.'));
  view.run.Keys(burst);
  view.run.Keys({Resize(60, 20), MouseMove(0, 300), Resize(80, 25)});
  EXPECT_FALSE(view.run.ExitCode().has_value());
  EXPECT_EQ(view.Text(1, 1, 6), " V7-VM") << view.run.Screen().Dump();
  EXPECT_EQ(view.Text(30, 12, 13), std::string(13, ' ')) << "the build's notice is gone";
  view.run.Keys({Esc});  // the grid has the focus after an even number of Tabs
  EXPECT_EQ(view.Text(1, 1, 8), " V7-CFMN");
}

// The month printout: the calendar page and every day with events for Alt+F7, only the
// selected day (its heading even when it is empty) for Alt+7 and Alt+3.
TEST(MonthView, PrintsTheMonthOrTheSelectedDay) {
  MonthView view({1994, 3, 15}, {{.start = {9, 0}, .end = {11, 0}, .description = "Dentist appointment with Dr Jo"},
                                 {.description = "Pay the rent"}});
  view.run.Keys({AltF(7)});
  EXPECT_TRUE(view.Shows("Printing to CPMONTH.PRT is complete.")) << view.run.Screen().Dump();
  view.run.Keys({Enter});
  EXPECT_EQ(view.Text(1, 1, 6), " V7-VM");
  const std::string whole = view.run.ReadFile("CPMONTH.PRT");
  EXPECT_EQ(whole.substr(0, 13), "\f    VESPRA\r\n");
  EXPECT_NE(whole.find("|    15    |"), std::string::npos);
  EXPECT_NE(whole.find("|Dentist   |"), std::string::npos) << whole;
  EXPECT_NE(whole.find("| appointme|"), std::string::npos);
  EXPECT_NE(whole.find("| with Dr  |"), std::string::npos);
  EXPECT_NE(whole.find("| Jo       |"), std::string::npos);
  EXPECT_NE(whole.find("|Pay the   |"), std::string::npos) << "the second event on line 5";
  const size_t list = whole.find("\f    VESPRA\r\n", 1);
  ASSERT_NE(list, std::string::npos);
  EXPECT_EQ(whole.substr(list + 13, 35), " Source file C:\\VESPRA\\VESPRA.EVT\r\n");
  EXPECT_NE(whole.find("\r\n --- Tue. Mar 15, 1994 --- \r\n" + std::string(20, ' ') +
                       "Dentist appointment with Dr Jo" + "  9:00 am   - 11:00 am  \r\n"),
            std::string::npos);
  EXPECT_NE(whole.find(" --- Thu. Mar 17, 1994 --- "), std::string::npos);
  EXPECT_EQ(whole.find(" --- Wed. Mar 16, 1994 --- "), std::string::npos) << "a day without events";
  EXPECT_EQ(whole.substr(whole.size() - 30), "\r\n     *** end of list ***\r\n\r\n");

  view.run.Keys({Right, Extended(platform::scan::kAlt1 + 6)});  // Alt+7 on the empty 16th
  view.run.Keys({Enter});
  const std::string day = view.run.ReadFile("CPMONTH.PRT");
  EXPECT_EQ(day, "\f    VESPRA\r\n Source file C:\\VESPRA\\VESPRA.EVT\r\n\r\n --- Wed. Mar 16, 1994 --- \r\n"
                 "\r\n     *** end of list ***\r\n\r\n");

  const std::string port = view.run.DriveD() + "/lpt3";
  std::fclose(std::fopen(port.c_str(), "wb"));
  view.run.Backend().SetPrinterDevice(3, port);
  view.run.Backend().SetPrinterStatus(3, 0x90);
  view.run.Keys({Left, Extended(platform::scan::kAlt1 + 2)});  // Alt+3: the 15th to LPT3
  EXPECT_TRUE(view.Shows("Printing to LPT3 is complete.")) << view.run.Screen().Dump();
  view.run.Keys({Enter});
  std::FILE* f = std::fopen(port.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string printed;
  for (int c; (c = std::fgetc(f)) != EOF;) printed += static_cast<char>(c);
  std::fclose(f);
  EXPECT_EQ(printed.find('|'), std::string::npos) << "no calendar page";
  EXPECT_NE(printed.find(" --- Tue. Mar 15, 1994 --- "), std::string::npos);
  EXPECT_NE(printed.find("Pay the rent"), std::string::npos);
}

// A full disk in the middle of the calendar page: one notice, nothing after it, no
// completion notice, and the view as it was.
TEST(MonthView, AFailureInTheMiddleOfThePrintoutEndsIt) {
  MonthView view({1994, 3, 15}, SevenEvents({1994, 3, 15}));
  view.run.Backend().FailWritesAfter(1000, platform::kDosDiskFull);
  view.run.Keys({AltF(7)});
  EXPECT_EQ(view.Text(10, 10, 33), "Unable to print on CPMONTH.PRT.  ") << view.run.Screen().Dump();
  view.run.Keys({Enter});
  EXPECT_EQ(view.Text(1, 1, 6), " V7-VM") << view.run.Screen().Dump();
  const std::string kept = view.run.ReadFile("CPMONTH.PRT");
  EXPECT_LE(kept.size(), 1000u);
  EXPECT_EQ(kept.find("Source file"), std::string::npos) << "the list was not reached";
}

TEST(MonthPage, DescriptionsWrapIntoFiveLinesOfTen) {
  struct Case { const char* what; std::vector<std::string_view> descriptions; CellLines lines; };
  const Case cases[] = {
      {"the Dentist example and a second event",
       {"Dentist appointment with Dr Smith", "Pay the rent"},
       {"Dentist   ", " appointme", " with Dr  ", " Smith    ", "Pay the   "}},
      {"a word longer than ten on an empty line is cut",
       {"Extraordinarily long words", "Ok"},
       {"Extraordin", " long     ", " words    ", "Ok        ", "          "}},
      {"more than five entries: the first five",
       {"A", "B", "C", "D", "E", "F", "G"},
       {"A         ", "B         ", "C         ", "D         ", "E         "}},
      {"runs of blanks and trailing blanks are dropped",
       {"   Tea    at   five      ", "  x"},
       {"Tea at    ", " five     ", "x         ", "          ", "          "}},
      {"the lines run out in the middle of an entry",
       {"one two three four five six seven eight nine ten eleven twelve thirteen", "Dropped"},
       {"one two   ", " three    ", " four five", " six seven", " eight    "}},
      {"a word of exactly ten fits", {"abcdefghij klm"}, {"abcdefghij", " klm      ", "", "", ""}},
      {"no entries", {}, {"", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CellLines expected = c.lines;
    for (std::string& line : expected) line = PadRight(line, 10);
    EXPECT_EQ(CellLinesOf(c.descriptions), expected);
  }
}

TEST(MonthPage, TheTitleTheWeekdaysAndTheGridLineUp) {
  EXPECT_EQ(MonthTitleLine(1994, 1), std::string(25, ' ') + "  J A N U A R Y    1994");
  EXPECT_EQ(MonthTitleLine(1994, 5), std::string(25, ' ') + "      M A Y        1994");
  const std::string weekdays = WeekdayLine();
  ASSERT_EQ(weekdays.size(), 78u) << "as wide as the grid";
  const std::vector<std::string> page = MonthPageLines(1994, 3, {});
  const std::string rule = page[2];
  const std::string numbers = page[3];
  EXPECT_EQ(rule, " ---------- ---------- ---------- ---------- ---------- ---------- ----------\r\n");
  EXPECT_EQ(numbers, "|          |          |     1    |     2    |     3    |     4    |     5    |\r\n");
  const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  for (int column = 0; column < 7; ++column) {
    SCOPED_TRACE(names[column]);
    const size_t edge = 11 * column;  // the box's left edge "|"
    EXPECT_EQ(numbers[edge], '|');
    EXPECT_EQ(weekdays.substr(edge, 2), "  ");
    EXPECT_EQ(weekdays.substr(edge + 2, std::string(names[column]).size()), names[column]);
  }
  // March 1994 takes five week rows of eight lines, then the closing rule
  EXPECT_EQ(page.size(), 2u + 5 * 8 + 1);
  EXPECT_EQ(page.back(), rule);
  EXPECT_EQ(page[2 + 4 * 8 + 1].substr(0, 23), "|    27    |    28    |");
  EXPECT_EQ(MonthPageLines(2000, 1, {}).size(), 2u + 6 * 8 + 1) << "January 2000 takes six";
  EXPECT_EQ(MonthPageLines(2009, 2, {}).size(), 2u + 4 * 8 + 1) << "February 2009 takes four";
}

// After an add or a change the list cursor stands on the stored event wherever the day's
// order puts it; after a delete it stays in its place inside the shorter list.
TEST(MonthView, TheListCursorFollowsTheStoredEvent) {
  MonthView view({1994, 3, 15}, {{.start = {9, 0}, .end = {9, 0}, .description = "Early"},
                                 {.start = {18, 0}, .end = {18, 0}, .description = "Late"}});
  view.run.Keys({Tab, Down, F(9)});
  const std::vector<Input> toDescription(8, Input(Down));
  view.run.Keys(toDescription);
  view.run.Keys({Home, F(6), "Party", F(10), Enter});  // no time: after the two timed ones
  EXPECT_EQ(view.ListLine(3).substr(0, 10), " 3 \xFE Party") << view.run.Screen().Dump();
  EXPECT_EQ(view.Text(44, 19, 9), "  3 Party") << "the highlighted event";
  view.run.Keys({Del, 'Y'});
  EXPECT_EQ(view.ListLine(3), std::string(37, ' ')) << view.run.Screen().Dump();
  EXPECT_EQ(view.Text(44, 19, 8), "  2 Late") << "the cursor kept inside the shorter list";
}
