// The overlap check as the user meets it on the events list: Shift+F7 and Shift+F8 on the
// highlighted row, the refusals, the from-to screen and the report with its pauses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/last_files.h"
#include "harness/event_lines.h"
#include "harness/headless_run.h"
#include "scripts/help_panel.h"
#include "scripts/macro_file.h"
#include "shell/calendar_menu.h"

using namespace harness;

namespace {

constexpr platform::RecordedTone kMiddleBeep{784, 12};

// A morning run every day of September and October 1994, a dentist's appointment, a
// conference without a time, a weekly meeting, an active and an inactive standard event.
const char* const kEvents =
    "1 1994  9  1 1994 10 31  7  0  8  0 Morning run                     2  5  0\r\n"
    "1 1994  9  6 1994  9  6  9  0  9 30 Dentist                         1  5  0\r\n"
    "1 1994  9  5 1994  9  9  0  1  0  1 Conference                      2  5  0\r\n"
    "1 1994  9  6 1994 12 31  7 30  8 30 Team meeting                    3  5  0\r\n"
    "2 1900  9  3 2099 12 31  0  1  0  1 Labour Day                     17  8  0\r\n"
    "3 1800  1  1 2099 12 31  7  0  8  0 Inactive breakfast              2  8  0\r\n";

// Thirty days of one event against a whole year of another: thirty overlaps.
const char* const kThirtyOverlaps =
    "1 1994  9  1 1994  9 30 10  0 11  0 September course                2  5  0\r\n"
    "1 1994  1  1 1994 12 31 10 30 12  0 Office hours                    2  5  0\r\n"
    "1 1994  9 10 1994  9  9 10  0 11  0 Cancelled                       1  5  0\r\n"
    "3 1900  1  1 2099 12 31  0  1  0  1 New Year's Day                 13  8  0\r\n";

struct OverlapList {
  Headless run;

  explicit OverlapList(const std::string& events) {
    run.Install();
    run.Backend().SetDiskSpace(1234567, 9876543);
    run.StartCalendar(events);
    run.Keys({Enter, 'L'});
    run.ClearTones();
  }
  std::string Tag() const { return run.Screen().Text(1, 1, 9); }
  std::string Row(int row) const { return run.Screen().Row(row); }
  bool Shows(const std::string& text) const { return run.Screen().Dump().find(text) != std::string::npos; }
};

std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// A report line as the list window shows it.
std::string ReportLine(int number, const char* description, const char* date, const char* time) {
  std::string n = std::to_string(number);
  return Padded(std::string(4 - n.size(), ' ') + n + " " + Padded(description, 30) + "  " + date + "  " + time, 80);
}

}  // namespace

TEST(OverlapScreen, ASubjectOfOneMonthGoesStraightToTheReport) {
  OverlapList list(kEvents);
  list.run.Keys({Down, ShiftF(7)});  // the dentist
  EXPECT_EQ(list.Tag(), " V7-OLAP ") << list.run.Screen().Dump();
  EXPECT_EQ(list.run.Screen().Text(28, 1, 20), "  EVENT DATE OVERLAP");
  EXPECT_EQ(list.run.Screen().Text(19, 3, 38), "Event:  Dentist                       ");
  EXPECT_EQ(list.run.Screen().Text(27, 4, 37), Padded("Tue. Sep  6, 1994", 37));
  EXPECT_EQ(list.Row(8), ReportLine(1, "Morning run", "Tue. Sep  6, 1994", " 7:00 am   -  8:00 am  "));
  EXPECT_EQ(list.Row(9), ReportLine(2, "Conference", "Tue. Sep  6, 1994", std::string(23, ' ').c_str()));
  EXPECT_EQ(list.Row(10), ReportLine(3, "Team meeting", "Tue. Sep  6, 1994", " 7:30 am   -  8:30 am  "));
  EXPECT_EQ(list.Row(11), std::string(80, ' '));
  EXPECT_EQ(list.run.Screen().Text(3, 22, 33), "**  Overlap checking is complete.");
  EXPECT_TRUE(list.Shows("PRESS ANY KEY"));
  list.run.Keys({'x'});
  EXPECT_EQ(list.Tag(), " V7-UPDT ") << list.run.Screen().Dump();
}

TEST(OverlapScreen, DatesAndTimesFindNothingAndTheRefusals) {
  OverlapList list(kEvents);
  list.run.Keys({Down, ShiftF(8)});  // 9:00-9:30 meets neither breakfast time nor the meeting
  EXPECT_EQ(list.run.Screen().Text(28, 1, 25), "EVENT DATE & TIME OVERLAP");
  EXPECT_EQ(list.run.Screen().Text(3, 22, 35), " ** No date/time overlaps found ** ");
  list.run.Keys({'x', Down, ShiftF(8)});  // the conference has no time
  EXPECT_TRUE(list.Shows("no start or end time")) << list.run.Screen().Dump();
  EXPECT_TRUE(list.Shows("PRESS ANY KEY"));
  list.run.Keys({'x'});
  EXPECT_EQ(list.Tag(), " V7-UPDT ");

  OverlapList never(kThirtyOverlaps);
  never.run.Keys({Down, Down, ShiftF(7)});  // closed the day before its date
  EXPECT_TRUE(never.Shows("never occurs")) << never.run.Screen().Dump();
  never.run.Keys({'x'});
  EXPECT_EQ(never.Tag(), " V7-UPDT ");
}

// A row whose date, close date or time no calendar or clock has loads and shows in the list,
// and the check says what is wrong with it rather than blaming its close date.
TEST(OverlapScreen, ARowWhoseDateOrTimeDoesNotExistIsToldSo) {
  struct Case {
    const char* what;
    EventFields row;
  };
  const Case cases[] = {
      {"31 April", {.date = {1994, 4, 31}, .close = {1994, 5, 31}, .frequency = 2}},
      {"29 February of a common year", {.date = {1994, 2, 29}, .close = {1994, 2, 29}}},
      {"a close date of 31 April", {.date = {1994, 4, 1}, .close = {1994, 4, 31}, .frequency = 2}},
      {"25:70", {.start = {25, 70}, .end = {26, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventFields row = c.row;
    row.description = "Impossible";
    const std::string others =
        EventFileLine({.date = {1994, 1, 1}, .close = {1994, 12, 31}, .start = {9, 0}, .end = {10, 0},
                       .frequency = 2, .description = "Every day"}) +
        "\r\n" +
        EventFileLine({.kind = 2, .date = {1900, 1, 1}, .close = {2099, 12, 31}, .frequency = 13,
                       .description = "New Year's Day", .category = 8}) +
        "\r\n";
    OverlapList list(EventFileLine(row) + "\r\n" + others);
    EXPECT_EQ(list.run.Screen().Text(16, 4, 10), "Impossible") << list.run.Screen().Dump();
    for (const ScriptStep& check : {ShiftF(7), ShiftF(8)}) {
      list.run.Keys({check});
      EXPECT_TRUE(list.Shows("its date or time does not exist")) << list.run.Screen().Dump();
      EXPECT_FALSE(list.Shows("after its close date"));
      list.run.Keys({'x'});
      EXPECT_EQ(list.Tag(), " V7-UPDT ");
    }
  }
}

TEST(OverlapScreen, TheSpanScreenTellsWhatTheSpanDoes) {
  OverlapList list(kEvents);
  list.run.Keys({ShiftF(7)});  // the morning run: September and October
  EXPECT_EQ(list.Tag(), " V7-FDTD ") << list.run.Screen().Dump();
  EXPECT_EQ(list.run.Screen().Text(10, 18, 70),
            "The from-to span is now set to the date range of the event (the usual ");
  EXPECT_EQ(list.run.Screen().Text(10, 19, 67),
            "choice).  You can use this screen to narrow the range, if you wish.");
  EXPECT_EQ(list.run.Screen().Text(29, 15, 18), " <ENTER>: Proceed ");
  EXPECT_EQ(list.run.Screen().Background(30, 15), 7);  // Selected
  list.run.Keys({Up});  // the to date's day: Enter opens its menu and does not proceed
  EXPECT_EQ(list.run.Screen().Text(29, 15, 18), " <F10>: Proceed   ");
  list.run.Keys({Enter});
  EXPECT_TRUE(list.Shows("DAY OF THE TO DATE")) << list.run.Screen().Dump();
  list.run.Keys({Esc, F(2)});  // the to day's picker, closed again
  EXPECT_EQ(list.Tag(), " V7-TODY ") << list.run.Screen().Dump();
  list.run.Keys({Esc});
  EXPECT_EQ(list.Tag(), " V7-FDTD ") << list.run.Screen().Dump();
  EXPECT_EQ(list.run.Screen().Text(29, 15, 18), " <F10>: Proceed   ");
  list.run.Keys({Up, Up, Up, Right});  // the from day, one on
  EXPECT_EQ(list.Tag(), " V7-FDTD ") << list.run.Screen().Dump();
  EXPECT_EQ(list.run.Screen().Text(10, 18, 71),
            Padded("The selected \"from\" date has narrowed the range.", 71));
  EXPECT_EQ(list.run.Screen().Text(10, 19, 71), std::string(71, ' '));
  list.run.Keys({Up, Up, Right});  // the from year, a year on: after the span's end
  EXPECT_EQ(list.run.Screen().Text(10, 18, 64),
            "The span ends prior to its start.  NO OVERLAPS WILL BE REPORTED.") << list.run.Screen().Dump();
  list.run.Keys({Esc});  // leaves without checking
  EXPECT_EQ(list.Tag(), " V7-UPDT ") << list.run.Screen().Dump();
}

TEST(OverlapScreen, F10ProceedsAndTheReportPausesAfterTwelve) {
  OverlapList list(kEvents);
  list.run.Keys({ShiftF(7), Up, Up, Up, Right, F(10)});  // from September 2
  EXPECT_EQ(list.Tag(), " V7-OLAP ") << list.run.Screen().Dump();
  // 5 Sept: the conference and Labour Day; 6 Sept: the dentist, the conference, the
  // meeting; 7-9 Sept: the conference; then the meeting on seven more Tuesdays: 15 in all
  EXPECT_EQ(list.Row(8), ReportLine(1, "Conference", "Mon. Sep  5, 1994", std::string(23, ' ').c_str()));
  EXPECT_EQ(list.Row(9), ReportLine(2, "Labour Day", "Mon. Sep  5, 1994", std::string(23, ' ').c_str()));
  EXPECT_EQ(list.Row(19), ReportLine(12, "Team meeting", "Tue. Oct  4, 1994", " 7:30 am   -  8:30 am  "));
  EXPECT_TRUE(list.Shows("Press <ESC> to end overlap checking, any other key to continue."))
      << list.run.Screen().Dump();
  list.run.Keys({'x'});
  EXPECT_EQ(list.Row(8), ReportLine(4, "Conference", "Tue. Sep  6, 1994", std::string(23, ' ').c_str()));
  EXPECT_EQ(list.Row(19), ReportLine(15, "Team meeting", "Tue. Oct 25, 1994", " 7:30 am   -  8:30 am  "));
  EXPECT_EQ(list.run.Screen().Text(3, 22, 33), "**  Overlap checking is complete.");
}

TEST(OverlapScreen, ThirtyOverlapsPauseBeforeThe13thAndThe25th) {
  OverlapList list(kThirtyOverlaps);
  list.run.Keys({ShiftF(8)});  // one month: no span screen; 10:00-11:00 meets 10:30-12:00
  EXPECT_EQ(list.Row(19), ReportLine(12, "Office hours", "Mon. Sep 12, 1994", "10:30 am   - 12:00 noon"))
      << list.run.Screen().Dump();
  EXPECT_TRUE(list.Shows("any other key to continue"));
  list.run.ClearTones();
  list.run.Keys({'x'});
  EXPECT_EQ(list.Row(8), ReportLine(13, "Office hours", "Tue. Sep 13, 1994", "10:30 am   - 12:00 noon"));
  EXPECT_EQ(list.Row(19), ReportLine(24, "Office hours", "Sat. Sep 24, 1994", "10:30 am   - 12:00 noon"));
  EXPECT_TRUE(list.Shows("any other key to continue"));
  EXPECT_EQ(list.run.Tones(), (std::vector<platform::RecordedTone>{kMiddleBeep}));
  list.run.Keys({Esc});  // ends the check: the screen is cleared, without the closing pause
  EXPECT_EQ(list.Tag(), " V7-UPDT ") << list.run.Screen().Dump();
}

TEST(OverlapScreen, EscapeTypedAheadStopsTheWalk) {
  OverlapList list(kThirtyOverlaps);
  list.run.Keys({ShiftF(7), Esc});
  EXPECT_EQ(list.Tag(), " V7-UPDT ") << list.run.Screen().Dump();
  EXPECT_EQ(list.run.Tones(), (std::vector<platform::RecordedTone>{kMiddleBeep}));
}
