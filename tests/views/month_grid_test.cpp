// The month view's grid beside a busy day: the day's list fills its lines to the screen's
// right edge, and nothing of the grid, its headings or the frame between them may go.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "harness/event_lines.h"
#include "harness/headless_run.h"
#include "views/calendar_view_date.h"

using namespace harness;

namespace {

constexpr uint8_t kFrame = 0xBA;  // the double vertical line between the grid and the panel

// An events file with `count` timed events on 15 March 1994, ten minutes apart from 8:00,
// and one standard event elsewhere (a file needs one).
std::string BusyDay(int count) {
  std::string file;
  for (int k = 0; k < count; ++k) {
    const ClockTime start{static_cast<uint8_t>(8 + k / 6), static_cast<uint8_t>(k % 6 * 10)};
    const ClockTime end{start.hour, static_cast<uint8_t>(start.minute + 5)};
    file += EventFileLine({.date = {1994, 3, 15}, .close = {1994, 3, 15}, .start = start, .end = end,
                           .description = "Meeting"}) +
            "\r\n";
  }
  file += EventFileLine({.kind = 2, .date = {1990, 7, 4}, .close = {2099, 12, 31}, .frequency = 13,
                         .description = "Standard"}) +
          "\r\n";
  return file;
}

void ExpectTheGridWhole(const ScreenView& screen) {
  EXPECT_EQ(screen.Text(1, 5, 42), "  Sun.  Mon.  Tue.  Wed.  Thu.  Fri.  Sat.") << screen.Dump();
  EXPECT_EQ(screen.Text(16, 7, 25), "1     2     3     4     5");
  EXPECT_EQ(screen.Text(1, 10, 42), "   6     7     8     9    10    11    12  ");
  EXPECT_EQ(screen.Text(1, 13, 42), "  13    14    15    16    17    18    19  ");
  for (int row = 2; row <= 24; ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    EXPECT_EQ(screen.Char(43, row), kFrame);
  }
}

}  // namespace

TEST(MonthGrid, ABusyDaysListStaysInItsPanel) {
  struct Case {
    int events;
    const char* counter;  // the panel's position counter, at column 44 of row 17
  };
  const Case cases[] = {{3, " - end -      1 of 3 (max 50)"}, {50, "   more \x1F     1 of 50 (max 50)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.events << " events");
    Headless run;
    run.Install();
    run.StartCalendar(BusyDay(c.events), [] { calendarView.calendarViewDate = {1994, 3, 15}; });
    run.Keys({Enter, 'M'});
    const ScreenView screen = run.Screen();
    ExpectTheGridWhole(screen);
    EXPECT_EQ(screen.Text(44, 4, 37), " 1 \xFE Meeting            \xB3 0800a-0805a") << screen.Dump();
    EXPECT_EQ(screen.Text(44, 6, 37), " 3 \xFE Meeting            \xB3 0820a-0825a");
    EXPECT_EQ(screen.Text(44, 17, static_cast<int>(std::string(c.counter).size())), c.counter);

    run.Keys({Right});  // the 16th has no events
    EXPECT_EQ(screen.Text(44, 2, 37), "  ------- Wed. Mar 16, 1994 -------  ");
    ExpectTheGridWhole(screen);
  }
}
