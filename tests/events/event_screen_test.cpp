#include "events/event_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calendar/recurrence.h"
#include "events/category_picker.h"
#include "events/events_file.h"
#include "events/events_list.h"
#include "events/frequency_names.h"
#include "files/update_log.h"
#include "harness/headless_run.h"
#include "scripts/help_panel.h"
#include "scripts/macro_file.h"
#include "toolkit/today.h"
#include "toolkit/widgets.h"
#include "toolkit/working_record.h"

using namespace harness;

namespace {

std::string Line(int kind, CalendarDate date, CalendarDate close, const char* description, int frequency,
                 int category) {
  char line[160];  // room for any ints, so the compiler sees no cut
  std::snprintf(line, sizeof line, "%d %4d %2d %2d %4d %2d %2d  0  1  0  1 %-30s %2d %2d  0", kind, date.year,
                date.month, date.day, close.year, close.month, close.day, description, frequency, category);
  return line;
}

// Two user events, a one-day appointment and a yearly weekday rule, and one standard event.
const std::vector<std::string> kEvents = {
    Line(1, {1994, 9, 6}, {1994, 9, 6}, "Dentist", 1, 4),
    Line(1, {1994, 11, 8}, {2099, 12, 31}, "Ann votes", 17, 2),
    Line(2, {1800, 1, 1}, {2099, 12, 31}, "New Year's Day", 13, 8),
};

constexpr int kDescriptionRow = 16, kFrequencyRow = 18, kCategoryRow = 20;

// The add/change screen on a row of the table, as the events list starts it.
struct EntryScreen {
  Headless run;
  bool stored = false;

  EntryScreen(EditMode mode, int row) {
    run.Install();
    run.Start([this, mode, row] {
      LoadHelpFile("HELP.CAL");
      LoadMacroFile("MACRO.CAL");
      ReadToday();
      frequencyNames.working = UnfilledFrequencyNames();
      if (ParseEventLines(kEvents).check != EventsFileCheck::kUsable) return;
      CopyRowToWorking(row);  // the model of an add; a change loads its row itself
      stored = EditEvent(mode, row).changed;
    });
  }
  bool Ended() const { return run.ExitCode().has_value(); }
  std::string Text(int column, int row, int length) const { return run.Screen().Text(column, row, length); }
  bool Shows(const std::string& text) const { return run.Screen().Dump().find(text) != std::string::npos; }
  // "Changed" at column 3 of the rows that differ from the start.
  std::vector<int> ChangedRows() const {
    std::vector<int> rows;
    for (int row = 5; row <= 20; ++row)
      if (Text(3, row, 7) == "Changed") rows.push_back(row);
    return rows;
  }
};

std::vector<Input> Downs(int n) { return std::vector<Input>(n, Down); }

}  // namespace

TEST(EventScreen, EscapeStraightAfterOpeningLeavesWithoutAQuestion) {
  for (EditMode mode : {EditMode::kAdd, EditMode::kChange}) {
    EntryScreen screen(mode, 1);
    EXPECT_EQ(screen.Text(1, 1, 9), " V7-ADCH ") << screen.run.Screen().Dump();
    EXPECT_TRUE(screen.ChangedRows().empty());
    screen.run.Keys({Esc});
    EXPECT_TRUE(screen.Ended()) << screen.run.Screen().Dump();
    EXPECT_FALSE(screen.stored);
    EXPECT_EQ(eventTable.count, 3);
  }
}

// An add from the list copies its highlighted row and says so; one from the month view starts
// from a blank event on the selected day and has a title of its own.
TEST(EventScreen, TheTitleOfAnAddSaysWhatItStartsFrom) {
  Headless run;
  run.Install();
  run.Backend().SetDiskSpace(1234567, 9876543);
  run.StartCalendar();
  run.Keys({Enter, 'L', F(9)});
  EXPECT_EQ(run.Screen().Text(20, 1, 50), "ADD AN EVENT  (a copy of the model row: change it)")
      << run.Screen().Dump();
  run.Keys({Esc, Esc, 'M', F(9)});
  EXPECT_EQ(run.Screen().Text(1, 1, 9), " V7-ADCH ") << run.Screen().Dump();
  EXPECT_EQ(run.Screen().Text(20, 1, 50), PadRight("ADD A NEW EVENT", 50));
  EXPECT_EQ(run.Screen().Text(29, kDescriptionRow, 32), " " + std::string(30, ' ') + " ");
}

TEST(EventScreen, EscapeAfterAChangeAsksAndNoGoesOnEditing) {
  EntryScreen screen(EditMode::kChange, 1);
  screen.run.Keys({Right});  // the event year, one on
  EXPECT_EQ(screen.ChangedRows(), std::vector<int>{5});
  screen.run.Keys({Esc});
  EXPECT_TRUE(screen.Shows("ARE YOU SURE")) << screen.run.Screen().Dump();
  screen.run.Keys({'N'});
  EXPECT_FALSE(screen.Ended());
  EXPECT_EQ(screen.Text(30, 5, 4), "1995") << screen.run.Screen().Dump();
  screen.run.Keys({Esc, 'Y'});
  EXPECT_TRUE(screen.Ended());
  EXPECT_FALSE(screen.stored);
  EXPECT_EQ(eventTable.eventYear[1], 1994);
}

TEST(EventScreen, PlusDaysAloneMarkTheFrequencyChangedAndAreStored) {
  EntryScreen screen(EditMode::kChange, 2);
  std::vector<Input> keys = Downs(9);  // field 1 to the frequency
  keys.insert(keys.end(), {F(2), 'i', Enter});
  screen.run.Keys(keys);
  EXPECT_EQ(screen.Text(29, kFrequencyRow, 31), " Every Yr, 2nd Tue. in Nov (+1)") << screen.run.Screen().Dump();
  EXPECT_EQ(screen.ChangedRows(), std::vector<int>{kFrequencyRow});
  screen.run.Keys({F(10)});
  EXPECT_TRUE(screen.Shows("          ** No errors found.")) << screen.run.Screen().Dump();
  screen.run.Keys({Enter});
  EXPECT_TRUE(screen.Ended());
  EXPECT_TRUE(screen.stored);
  EXPECT_EQ(eventTable.plusDays[2], 1);
  EXPECT_EQ(updateLog.changes, 1);
  EXPECT_TRUE(eventsFile.changed);
  EXPECT_EQ(eventsList.lastUpdatedRow, 2);
}

TEST(EventScreen, AcceptingAChangeThatChangedNothingStoresNothing) {
  EntryScreen screen(EditMode::kChange, 1);
  screen.run.Keys({F(10), Enter});
  EXPECT_TRUE(screen.Ended());
  EXPECT_FALSE(screen.stored);
  EXPECT_EQ(updateLog.changes, 0);
  EXPECT_FALSE(eventsFile.changed);
}

TEST(EventScreen, AnAddEqualToItsModelIsRefusedAndAChangedOneGoesInAfterIt) {
  EntryScreen screen(EditMode::kAdd, 1);
  screen.run.Keys({F(10)});
  EXPECT_TRUE(screen.Shows("    Error   : The event to be added = the model used.    ")) << screen.run.Screen().Dump();
  EXPECT_TRUE(screen.Shows("          The update is not accepted."));
  screen.run.Keys({Enter});
  EXPECT_FALSE(screen.Ended());
  EXPECT_EQ(screen.Text(1, 1, 9), " V7-ADCH ");
  EXPECT_EQ(eventTable.count, 3);
  std::vector<Input> keys = Downs(8);  // to the description
  keys.insert(keys.end(), {End, " again", F(10), Enter});
  screen.run.Keys(keys);
  EXPECT_TRUE(screen.Ended()) << screen.run.Screen().Dump();
  EXPECT_TRUE(screen.stored);
  ASSERT_EQ(eventTable.count, 4);
  EXPECT_EQ(DescriptionOf(2), "Dentist again                 ");
  EXPECT_EQ(DescriptionOf(3), "Ann votes                     ");
  EXPECT_EQ(eventTable.userCount, 3);
  EXPECT_EQ(eventTable.firstStandard, 4);
  EXPECT_EQ(updateLog.adds, 1);
  EXPECT_EQ(eventsList.current, 2);
}

TEST(EventScreen, ABlankDescriptionAndTimesOutOfOrderGiveTwoErrorsAndTheDescriptionTheFocus) {
  EntryScreen screen(EditMode::kChange, 1);
  std::vector<Input> keys = Downs(3);  // the start time
  keys.push_back(Right);               // 12:02 am, after the end's 12:01 am
  keys.insert(keys.end(), {Down, Down, Down, Down, Down, F(6), F(10)});
  screen.run.Keys(keys);
  EXPECT_TRUE(screen.Shows("    Error   : Start Time is after End Time.   ")) << screen.run.Screen().Dump();
  EXPECT_TRUE(screen.Shows("    Error   : Description cannot be blank.    "));
  screen.run.Keys({Enter});
  EXPECT_FALSE(screen.Ended());
  EXPECT_EQ(eventScreen.field, kDescriptionField);
  EXPECT_EQ(screen.run.Screen().CursorRow(), kDescriptionRow);
  EXPECT_EQ(screen.run.Screen().CursorColumn(), 29);
  EXPECT_FALSE(screen.run.Screen().CursorHidden());
}

TEST(EventScreen, APesterEventEveryDayIsStoredAsOneDayTodayOnce) {
  EntryScreen screen(EditMode::kChange, 1);
  std::vector<Input> keys = Downs(9);
  keys.insert(keys.end(), {F(2), ' ', Enter, Down, 'p', F(10)});  // every day; PESTER
  screen.run.Keys(keys);
  EXPECT_TRUE(screen.Shows("    Warning : \"PESTER\" option selected.  The event date will always be \"today\"."))
      << screen.run.Screen().Dump();
  EXPECT_TRUE(screen.Shows("    Warning : \"PESTER\" option selected - Frequency changed to \"Once\"."));
  EXPECT_TRUE(screen.Shows("** No errors found."));
  screen.run.Keys({Enter});
  EXPECT_TRUE(screen.stored);
  EXPECT_EQ(eventTable.frequency[1], 1);
  EXPECT_EQ(eventTable.category[1], 16);
  const CalendarDate now{today.year, today.month, today.day};
  EXPECT_EQ(EventDateOf(1), now);
  EXPECT_EQ(CloseDateOf(1), now);
}

TEST(EventScreen, AStandardEventIsOnlyShown) {
  EntryScreen screen(EditMode::kChange, 3);
  EXPECT_TRUE(screen.Shows("A standard event is only shown here")) << screen.run.Screen().Dump();
  EXPECT_EQ(screen.Text(29, 22, 25), " <ENTER> = Accept Screen ");  // the focus starts on field 12
  screen.run.Keys({'x'});
  EXPECT_TRUE(screen.Ended());
  EXPECT_FALSE(screen.stored);
  EXPECT_EQ(updateLog.changes, 0);
}

TEST(EventScreen, UpFromTheFirstLineAndDownFromTheLastLeaveTheFocus) {
  EntryScreen screen(EditMode::kChange, 1);
  screen.run.Keys({Up, Up});
  EXPECT_EQ(eventScreen.field, 0);
  EXPECT_EQ(screen.Text(29, 3, 25), " <ENTER> = Accept Screen ");
  screen.run.Keys(Downs(14));
  EXPECT_EQ(eventScreen.field, kLastField);
  EXPECT_EQ(screen.Text(29, 3, 25), std::string(25, ' '));
}

TEST(FrequencyPicker, TheGridRunsDownTheColumnsAndEscapePutsBack) {
  EntryScreen screen(EditMode::kChange, 2);  // "Every Yr, XXX DOWK in MMM (+X)", code 17
  std::vector<Input> keys = Downs(9);
  keys.insert(keys.end(), {F(2), 'I', 'I', 'i'});
  screen.run.Keys(keys);
  EXPECT_EQ(screen.Text(1, 1, 9), " V7-FREQ ");
  EXPECT_EQ(working.plusDays, 3);
  struct Step {
    Input key;
    int frequency;
  };
  const Step steps[] = {
      {Up, 16}, {Left, 4},  {Left, 4},  // Left in the first column stays
      {Up, 3},  {Home, 3},  {Down, 4},
  };
  for (const Step& step : steps) {
    screen.run.Keys({step.key});
    EXPECT_EQ(working.frequency, step.frequency);
  }
  EXPECT_EQ(working.plusDays, 0);  // any frequency but 17 has none
  screen.run.Keys({Right, Right, Up});  // 16 then 16 (no third column), then 15
  EXPECT_EQ(working.frequency, 15);
  screen.run.Keys({Left, Up, Up, Up, Down, Down});  // 3, 2, 1, 1, 2, 3
  EXPECT_EQ(working.frequency, 3);
  screen.run.Keys({Right, Down, Down, Down, Down, Down, Down, Down, Down, Down, Down});  // 15 .. 24
  EXPECT_EQ(working.frequency, 24);
  screen.run.Keys({Down});  // the end of the second column
  EXPECT_EQ(working.frequency, 24);
  screen.run.Keys({' '});
  EXPECT_EQ(working.frequency, 1);
  EXPECT_EQ(screen.Text(10, 6, 32), std::string(" ") + "Once" + std::string(27, ' '));
  screen.run.Keys({Esc});
  EXPECT_EQ(screen.Text(1, 1, 9), " V7-ADCH ");
  EXPECT_EQ(working.frequency, 17);
  EXPECT_EQ(working.plusDays, 0);  // as they were when the picker opened
  screen.run.Keys({F(2), 'I', Enter, F(2), Down, Esc});
  EXPECT_EQ(working.frequency, 17);
  EXPECT_EQ(working.plusDays, 1);
}

TEST(FrequencyPicker, DownOnTwelveAndRightOnThirteenAreIgnored) {
  EntryScreen screen(EditMode::kChange, 1);  // "Once"
  std::vector<Input> keys = Downs(9);
  keys.push_back(F(2));
  keys.insert(keys.end(), 11, Down);
  screen.run.Keys(keys);
  EXPECT_EQ(working.frequency, 12);
  screen.run.Keys({Down});
  EXPECT_EQ(working.frequency, 12);
  screen.run.Keys({Right});
  EXPECT_EQ(working.frequency, 24);
  screen.run.Keys({Up, Up, Up, Up, Up, Up, Up, Up, Up, Up, Up});
  EXPECT_EQ(working.frequency, 13);
  screen.run.Keys({Right});
  EXPECT_EQ(working.frequency, 13);
  screen.run.Keys({Up});
  EXPECT_EQ(working.frequency, 13);  // never from 13 back to 12
  screen.run.Keys({F(10)});
  EXPECT_EQ(screen.Text(1, 1, 9), " V7-ADCH ");
  EXPECT_EQ(working.frequency, 13);
}

TEST(FrequencyPicker, EighteenAfterSeventeenWithPlusDaysResetsThem) {
  EntryScreen screen(EditMode::kChange, 2);
  std::vector<Input> keys = Downs(9);
  keys.insert(keys.end(), {F(2), 'i', 'i', 'i', Down, Enter});
  screen.run.Keys(keys);
  EXPECT_EQ(working.frequency, 18);
  EXPECT_EQ(working.plusDays, 0);
  EXPECT_EQ(screen.Text(29, kFrequencyRow, 27), " Every Yr, last Tue. in Nov");
}

TEST(FrequencyPicker, PlusDaysGoRoundFromSixToNothing) {
  EntryScreen screen(EditMode::kChange, 2);
  std::vector<Input> keys = Downs(9);
  keys.push_back(F(2));
  keys.insert(keys.end(), 6, 'I');
  screen.run.Keys(keys);
  EXPECT_EQ(screen.Text(43, 10, 32), " Every Yr, 2nd Tue. in Nov (+6) ") << screen.run.Screen().Dump();
  screen.run.Keys({'I'});
  EXPECT_EQ(screen.Text(43, 10, 32), " Every Yr, 2nd Tue. in Nov      ");
}

TEST(CategoryPicker, FirstLettersChooseTheNextCategoryWithTheLetter) {
  struct Case {
    char letter;
    int from, to;
  };
  const Case cases[] = {
      {'d', 4, 27}, {'d', 27, 33}, {'D', 33, 4}, {'z', 1, 1}, {'a', 1, 1},  // no other with A
      {'h', 8, 34}, {'h', 34, 8},  {'p', 1, 16}, {'1', 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.letter << " from " << c.from);
    EXPECT_EQ(CategoryLetter(static_cast<uint8_t>(c.letter), c.from), c.to);
  }
}

TEST(CategoryPicker, LettersWorkOnTheFieldAndInThePickerWhoseGridHasEighteenRows) {
  EntryScreen screen(EditMode::kChange, 1);  // "Doctor / Dentist"
  std::vector<Input> keys = Downs(10);
  keys.insert(keys.end(), {'d'});
  screen.run.Keys(keys);
  EXPECT_EQ(screen.Text(29, kCategoryRow, 18), " \x1B  Day in History") << screen.run.Screen().Dump();
  EXPECT_EQ(screen.ChangedRows(), std::vector<int>{kCategoryRow});
  screen.run.Keys({Enter});  // Enter on the field opens the picker
  EXPECT_EQ(screen.Text(1, 1, 9), " V7-CATG ");
  EXPECT_EQ(screen.Text(25, 1, 17), "CATEGORY OF EVENT");
  EXPECT_EQ(screen.Text(16, 25, 50), "- Also, key the first letter (try \"d\" a few times)");
  screen.run.Keys({'d', Left, Down, Down});  // 33, 15, 16, 17
  EXPECT_EQ(working.category, 17);
  screen.run.Keys({Right, Down});  // 35, 36
  EXPECT_EQ(working.category, 36);
  screen.run.Keys({Down, ' '});  // the end of the grid; the space bar wraps round
  EXPECT_EQ(working.category, 1);
  EXPECT_EQ(screen.Text(10, 3, 32), " A  Appointment                 ");
  screen.run.Keys({Esc});
  EXPECT_EQ(working.category, 27);  // as it was when the picker opened
}

TEST(EventScreen, TheDateAndTimeFieldsTakeTheirKeysTheirPickersAndTheirMenus) {
  EntryScreen screen(EditMode::kChange, 1);  // Tuesday 6 September 1994, no time
  screen.run.Keys({Down, 'j', 'j'});          // the month's letter: January, then June
  EXPECT_EQ(screen.Text(30, 6, 3), "Jun") << screen.run.Screen().Dump();
  screen.run.Keys({Down, F(2)});  // the day picker
  EXPECT_EQ(screen.Text(1, 1, 9), " V7-FRDY ") << screen.run.Screen().Dump();
  screen.run.Keys({Right, Enter});
  EXPECT_EQ(screen.Text(1, 1, 9), " V7-ADCH ");
  EXPECT_EQ(working.eventDate, (CalendarDate{1994, 6, 7}));
  EXPECT_EQ(screen.ChangedRows(), (std::vector<int>{6, 7}));
  EXPECT_EQ(screen.Text(29, kFrequencyRow, 5), " Once");
  screen.run.Keys({Down, F(2)});  // the start time's hour grid, then its minute grid
  EXPECT_EQ(screen.Text(1, 1, 9), " V7-STTM ") << screen.run.Screen().Dump();
  screen.run.Keys({Esc, Esc});
  EXPECT_EQ(screen.Text(1, 1, 9), " V7-ADCH ") << screen.run.Screen().Dump();
  EXPECT_EQ(screen.ChangedRows(), (std::vector<int>{6, 7}));  // Escape put the time back
  screen.run.Keys({Down, Down, Down, Enter});  // the close month's menu: a command is its key
  EXPECT_TRUE(screen.Shows("CLOSE DATE: THE MONTH")) << screen.run.Screen().Dump();
  screen.run.Keys({Alt('s')});  // the other date: the event date
  EXPECT_EQ(working.closeDate, (CalendarDate{1994, 6, 7}));
  EXPECT_EQ(screen.ChangedRows(), (std::vector<int>{6, 7, 13, 14}));
  screen.run.Keys({F(10), Enter});
  EXPECT_TRUE(screen.stored);
  EXPECT_EQ(EventDateOf(1), (CalendarDate{1994, 6, 7}));
  EXPECT_EQ(CloseDateOf(1), (CalendarDate{1994, 6, 7}));
}

TEST(EventScreen, EveryLineOfTheFieldMenusDoesWhatItSays) {
  EntryScreen screen(EditMode::kChange, 1);  // 6 September 1994 to the same day, no time
  const auto choose = [&screen](char line) { screen.run.Keys({Enter, line, Enter}); };
  struct Case {
    char line;
    CalendarDate eventDate;
  };
  const CalendarDate now{today.year, today.month, today.day};
  const Case dateLines[] = {
      {'2', now},          {'4', {1800, 1, 1}}, {'3', {1994, 9, 6}},  // the close date
      {'5', {2099, 12, 31}}, {'6', {1899, 12, 31}},                  // a century on wraps round
  };
  for (const Case& c : dateLines) {
    SCOPED_TRACE(c.line);
    choose(c.line);
    EXPECT_EQ(working.eventDate, c.eventDate) << screen.run.Screen().Dump();
  }
  choose('1');
  EXPECT_EQ(screen.Text(1, 1, 9), " V7-FRYR ") << screen.run.Screen().Dump();
  screen.run.Keys({Esc, Down, Down, Down});  // the start time
  choose('3');
  EXPECT_EQ(working.start, (ClockTime{0, 1}));
  EXPECT_EQ(working.end, (ClockTime{23, 59}));
  choose('1');
  EXPECT_EQ(screen.Text(1, 1, 9), " V7-STTM ") << screen.run.Screen().Dump();
  screen.run.Keys({Esc, Esc, Down});
  choose('2');  // Del: no time again
  EXPECT_EQ(working.end, (ClockTime{0, 1}));
  choose('7');
  EXPECT_TRUE(screen.Shows("ERRORS / WARNINGS")) << screen.run.Screen().Dump();
}

TEST(FrequencyPicker, TheLinesOfItsMenuAndOfTheCategoryPickersAreTheirKeys) {
  EntryScreen screen(EditMode::kChange, 2);  // code 17, plus days 0; category 2
  std::vector<Input> keys = Downs(9);
  keys.push_back(F(2));
  screen.run.Keys(keys);
  const auto choose = [&screen](char line) { screen.run.Keys({F(1), line, Enter}); };
  choose('2');
  EXPECT_EQ(working.plusDays, 1);
  choose('1');
  EXPECT_EQ(working.frequency, 18);
  EXPECT_EQ(screen.Text(43, 11, 28), " Every Yr, last Tue. in Nov ") << screen.run.Screen().Dump();
  choose('4');
  EXPECT_EQ(screen.Text(1, 1, 9), " V7-ADCH ");
  EXPECT_EQ(working.frequency, 17);
  screen.run.Keys({Down, F(2)});
  choose('2');
  EXPECT_EQ(working.category, 4);  // the next whose name starts with D
  choose('1');
  EXPECT_EQ(working.category, 5);
  choose('3');
  EXPECT_EQ(screen.Text(1, 1, 9), " V7-ADCH ");
  EXPECT_EQ(working.category, 5);
}
