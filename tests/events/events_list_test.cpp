#include "events/events_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/events_file.h"
#include "files/last_files.h"
#include "files/update_log.h"
#include "harness/headless_run.h"
#include "scripts/help_panel.h"
#include "scripts/find_field.h"
#include "scripts/macro_file.h"
#include "shell/calendar_menu.h"
#include "toolkit/input.h"
#include "toolkit/widgets.h"
#include "toolkit/working_record.h"

using namespace harness;

namespace {

constexpr platform::RecordedTone kLowBeep{523, 15}, kMiddleBeep{784, 12}, kClick{1200, 2};
const ScriptStep CtrlPgUp = Extended(platform::scan::kCtrlPgUp);

// The calendar feature with the events list open, by default on a small file: three user
// events (a Wednesday appointment, a birthday, a weekly Tuesday meeting), then the standard
// events Easter Sunday, an inactive Easter lunch "with Ann" and New Year's Day.
struct EventsList {
  Headless run;
  std::string file;

  explicit EventsList(std::string events = Fixture("events_list.EVT")) : file(std::move(events)) {
    run.Install();
    run.Backend().SetDiskSpace(1234567, 9876543);
    run.StartCalendar(file);
    run.Keys({Enter, 'L'});
    run.ClearTones();
  }
  ScreenView Screen() const { return run.Screen(); }
  // The table's descriptions in row order, without their trailing blanks.
  std::vector<std::string> Order() const {
    std::vector<std::string> rows;
    for (int row = 1; row <= eventTable.count; ++row) {
      std::string d(DescriptionOf(row));
      rows.push_back(d.substr(0, d.find_last_not_of(' ') + 1));
    }
    return rows;
  }
  // The description shown on list line `line` (rows 4 onwards).
  std::string ShownDescription(int line) const { return run.Screen().Text(16, 3 + line, 30); }
  bool Shows(const std::string& text) const {
    return run.Screen().Dump().find(text) != std::string::npos;
  }
};

const std::vector<std::string> kFixtureOrder = {"Dentist",       "Ann's birthday",        "Team meeting",
                                                "Easter Sunday", "Family lunch with Ann", "New Year's Day"};

}  // namespace

TEST(EventsList, ShowsEveryRowTheHighlightedEventAndTheStatusLine) {
  EventsList list;
  const ScreenView screen = list.Screen();
  EXPECT_EQ(screen.Text(1, 1, 8), " V7-UPDT") << screen.Dump();
  EXPECT_EQ(screen.Text(15, 1, 33), "EVENTS FILE  C:\\VESPRA\\VESPRA.EVT");
  EXPECT_EQ(screen.Text(1, 2, 22), "Free on C: = 1,234,567");
  EXPECT_EQ(screen.Text(35, 2, 42), " Find (\x19) [" + std::string(30, ' ') + "]");
  EXPECT_EQ(screen.Text(1, 3, 2), "\xC9\xCD");
  EXPECT_EQ(screen.Text(1, 14, 1), "\xC8");  // the frame ends on row height + 4
  EXPECT_NE(screen.Row(25).find("<Alt+A/Z> standard on/off"), std::string::npos) << screen.Dump();
  EXPECT_EQ(screen.Text(3, 4, 76), " \x19 /    1 U  " + PadRight("Dentist", 30) + "   " +
                                       PadRight("D  Doctor / Dentist", 30));
  EXPECT_EQ(screen.Text(3, 5, 12), " \xF9 \xF9    2 U ");
  EXPECT_EQ(screen.Text(11, 7, 4), "4 S ");
  EXPECT_EQ(screen.Text(11, 8, 4), "5   ");  // an inactive standard event has no mark
  EXPECT_EQ(screen.Background(16, 4), 7) << "the highlighted description is Selected";
  EXPECT_EQ(screen.Foreground(16, 7), 7) << "standard events are light grey";
  EXPECT_EQ(screen.Char(2, 4), 0xFE);  // the scroll bar's thumb; user events light, the rest dark
  EXPECT_EQ(screen.Char(2, 6), 0xB0);
  EXPECT_EQ(screen.Char(2, 7), 0xB2);
  EXPECT_EQ(screen.Text(1, 15, 77),
            "     - end -      1 of 6 (max 500)   Log: adds( ) chgs( ) dels( ) moves( )   ");
  EXPECT_EQ(screen.Text(1, 17, 33), "       HIGHLIGHTED USER EVENT    ");
  EXPECT_EQ(screen.Text(1, 19, 44), "             Date Range  : Wed. Mar 11, 2026");
  EXPECT_EQ(screen.Text(1, 20, 48), "             Event Time  :  9:00 am   -  9:30 am");
  EXPECT_EQ(screen.Text(1, 21, 31), "             Frequency   : Once");
  EXPECT_EQ(screen.Text(14, 22, 33), "Category    : D  Doctor / Dentist");
  EXPECT_EQ(screen.Text(14, 23, 33), "Left/Right picks what Enter does:");

  list.run.Keys({Down, Down});  // the weekly meeting: its name filled from its date
  EXPECT_EQ(list.Screen().Text(14, 21, 32), "Frequency   : Every Week on Tue.");
  EXPECT_EQ(list.Screen().Text(3, 4, 5), " \xF9 \xF9 ");
  list.run.Keys({Down, Down});
  EXPECT_EQ(list.Screen().Text(1, 17, 42), "       HIGHLIGHTED INACTIVE STANDARD EVENT");
  EXPECT_EQ(list.Screen().Foreground(8, 17), 7) << "in light grey";
  EXPECT_EQ(list.Screen().Text(14, 20, 38), "Event Time  : 12:00 noon -  2:00 pm   ");
  list.run.Keys({'<'});  // the shortest list: the panel moves up with the status line
  EXPECT_EQ(list.Screen().Text(1, 9, 1), "\xC8") << list.Screen().Dump();
  EXPECT_EQ(list.Screen().Text(5, 10, 10), "   more \x1F ") << "row 6 follows the window";
  EXPECT_EQ(list.Screen().Text(14, 13, 26), "Family lunch with Ann     ");
  list.run.Keys({'>'});  // the tallest: no room for the panel above the button bar
  EXPECT_EQ(list.Screen().Text(1, 20, 1), "\xC8");
  EXPECT_EQ(list.Screen().Row(22), std::string(80, ' '));
  list.run.Keys({Esc});
  EXPECT_EQ(list.Screen().Text(1, 1, 8), " V7-CFMN") << "back on the calendar menu";
}

TEST(EventsList, TheCommandPanelOffersWhatTheHighlightedEventAllows) {
  struct Case { int downs; const char* available; const char* unavailable; };
  const Case cases[] = {
      {0, " 1)  F9 ", "10 x Alt+A"},    // a user event without time
      {3, "11)  Alt+Z", " 1 x F9 "},     // an active standard event
      {4, "10)  Alt+A", "11 x Alt+Z"},   // an inactive one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.available);
    EventsList list;
    for (int i = 0; i < c.downs; ++i) list.run.Keys({Down});
    list.run.Keys({F(1)});
    EXPECT_TRUE(list.Shows(c.available)) << list.Screen().Dump();
    EXPECT_TRUE(list.Shows(c.unavailable));
    EXPECT_TRUE(list.Shows(" 7 x F5 ")) << "no search text yet";
    list.run.Keys({'2'});  // a line's number only moves the highlight
    list.run.Keys({Esc});
    EXPECT_EQ(list.Screen().Text(3, 4 + c.downs, 5), " \x19 / ") << list.Screen().Dump();
  }
}

TEST(EventsList, APanelLineCarriesItsCommandToTheList) {
  EventsList list;
  list.run.Keys({F(1), '3', Enter});  // "Del": the delete warning
  EXPECT_TRUE(list.Shows("This is about to be deleted:")) << list.Screen().Dump();
  list.run.Keys({'N', F(1), '5', Enter});  // "Alt+D"
  EXPECT_EQ(list.Order()[1], "Dentist");
  list.run.Keys({F(1), '7', Enter});  // "F5" with no text: the line is not available
  EXPECT_EQ(list.run.Tones().back(), kLowBeep);
  EXPECT_TRUE(list.Shows("EVENTS LIST")) << "the panel stays open";
}

TEST(EventsList, MovesStayInsideTheirBlock) {
  struct Case {
    const char* what;
    int downs;
    ScriptStep key;
    std::vector<std::string> order;
    int highlight;
    std::vector<platform::RecordedTone> tones;
  };
  const std::vector<std::string> userDown = {"Ann's birthday", "Dentist",      "Team meeting",
                                             "Easter Sunday",  "Family lunch with Ann", "New Year's Day"};
  const std::vector<std::string> standardUp = {"Dentist", "Ann's birthday", "Team meeting",
                                               "Family lunch with Ann", "Easter Sunday", "New Year's Day"};
  const Case cases[] = {
      {"up on row 1", 0, Alt('u'), kFixtureOrder, 1, {}},
      {"down on the last user event", 2, Alt('d'), kFixtureOrder, 3, {kMiddleBeep}},
      {"up on the first standard event", 3, Alt('u'), kFixtureOrder, 4, {kMiddleBeep}},
      {"down on the last row", 5, Alt('d'), kFixtureOrder, 6, {}},
      {"down inside the user block", 0, Alt('d'), userDown, 2, {kClick}},
      {"up inside the standard block", 4, Alt('u'), standardUp, 4, {kClick}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventsList list;
    for (int i = 0; i < c.downs; ++i) list.run.Keys({Down});
    list.run.ClearTones();
    list.run.Keys({c.key});
    EXPECT_EQ(list.Order(), c.order);
    EXPECT_EQ(eventsList.current, c.highlight);
    EXPECT_EQ(list.run.Tones(), c.tones);
    const bool moved = c.order != kFixtureOrder;
    EXPECT_EQ(eventsFile.changed, moved);
    EXPECT_EQ(updateLog.moves, moved ? 1 : 0);
    EXPECT_EQ(list.ShownDescription(c.highlight).substr(0, c.order[c.highlight - 1].size()),
              c.order[c.highlight - 1]);
    EXPECT_EQ(eventTable.firstStandard, 4);
  }
}

TEST(EventsList, DeleteLeavesTheHighlightOnItsRowNumber) {
  struct Case { const char* what; int downs; std::vector<std::string> order; int highlight; };
  const Case cases[] = {
      {"a user event in the middle", 1,
       {"Dentist", "Team meeting", "Easter Sunday", "Family lunch with Ann", "New Year's Day"}, 2},
      {"the last user event", 2,
       {"Dentist", "Ann's birthday", "Easter Sunday", "Family lunch with Ann", "New Year's Day"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventsList list;
    for (int i = 0; i < c.downs; ++i) list.run.Keys({Down});
    list.run.Keys({Del});
    EXPECT_TRUE(list.Shows("This is about to be deleted:")) << list.Screen().Dump();
    EXPECT_EQ(list.Screen().Text(25, 7, 30), DescriptionOf(c.downs + 1));
    EXPECT_EQ(list.Screen().Text(25, 8, 37), DateRangeText(c.downs + 1));
    EXPECT_TRUE(list.Shows("ARE YOU SURE"));
    list.run.Keys({Enter});
    EXPECT_EQ(list.Order(), kFixtureOrder) << "No keeps the event";
    list.run.Keys({Del, 'Y'});
    EXPECT_EQ(list.Order(), c.order);
    EXPECT_EQ(eventsList.current, c.highlight);
    EXPECT_EQ(list.ShownDescription(c.highlight).substr(0, c.order[c.highlight - 1].size()),
              c.order[c.highlight - 1])
        << list.Screen().Dump();
    EXPECT_EQ(eventTable.userCount, 2);
    EXPECT_EQ(eventTable.firstStandard, 3);
    EXPECT_EQ(eventTable.count, 5);
    EXPECT_EQ(eventsList.freeBytes, 1234567 + 77);
    EXPECT_EQ(list.Screen().Text(1, 2, 22), "Free on C: = 1,234,644");
    EXPECT_EQ(updateLog.deletes, 1);
    EXPECT_TRUE(eventsFile.changed);
    EXPECT_NE(list.Screen().Row(15).find("chgs( ) dels(x) moves( )"), std::string::npos)
        << list.Screen().Dump();
  }
}

TEST(EventsList, RefusalsLeaveTheTableAsItWas) {
  const std::string oneUser = Fixture("events_list.EVT").substr(2 * 77);  // the meeting alone
  struct Case {
    const char* what;
    std::string file;
    int downs;
    ScriptStep key;
    const char* message;
    int64_t freeBytes;
  };
  const Case cases[] = {
      {"delete a standard event", Fixture("events_list.EVT"), 3, Del, "Standard events cannot be deleted", 1234567},
      {"delete the only user event", oneUser, 0, Del, "This is your only event", 1234567},
      {"add after a standard event", Fixture("events_list.EVT"), 5, F(9), "Standard events cannot be copied", 1234567},
      {"Ins after a standard event", Fixture("events_list.EVT"), 3, Ins, "Standard events cannot be copied", 1234567},
      {"add on a full disk", Fixture("events_list.EVT"), 0, F(9), "there is no room for another event", 76},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventsList list(c.file);
    eventsList.freeBytes = c.freeBytes;
    for (int i = 0; i < c.downs; ++i) list.run.Keys({Down});
    const bool insertMode = inputState.insertMode;
    const std::vector<std::string> before = list.Order();
    list.run.Keys({c.key});
    EXPECT_TRUE(list.Shows(c.message)) << list.Screen().Dump();
    EXPECT_TRUE(list.Shows(" PRESS ANY KEY "));
    list.run.Keys({Enter});
    EXPECT_EQ(list.Screen().Text(1, 1, 8), " V7-UPDT");
    EXPECT_EQ(list.Order(), before);
    EXPECT_FALSE(eventsFile.changed);
    EXPECT_EQ(inputState.insertMode, insertMode) << "Ins as add leaves the typing mode alone";
  }
}

TEST(EventsList, AFullTableTakesNoMoreEvents) {
  std::string file;
  for (int i = 0; i < 499; ++i) file += Fixture("events_list.EVT").substr(0, 77);
  file += Fixture("events_list.EVT").substr(3 * 77, 77);
  EventsList list(file);
  ASSERT_EQ(eventTable.count, 500);
  list.run.Keys({F(9)});
  EXPECT_TRUE(list.Shows("The file holds 500 events")) << list.Screen().Dump();
  list.run.Keys({Enter, End, End, End});  // the window's end, the last user event, the last
  EXPECT_EQ(list.Screen().Text(1, 15, 36), "     - end -    500 of 500 (max 500)");
}

// A file of n user events "User 1" .. "User n" and one standard event.
std::string UserEvents(int n) {
  std::string file;
  for (int k = 1; k <= n; ++k) {
    std::string description = "User " + std::to_string(k);
    description.resize(30, ' ');
    file += "1 2026  1  5 2026  1  5  0  1  0  1 " + description + "  1  5  0\r\n";
  }
  return file + Fixture("events_list.EVT").substr(3 * 77, 77);
}

// The insertion that an accepted add makes: the new event right after its model.
TEST(EventsList, AnAddGoesRightAfterItsModel) {
  struct Case { const char* what; int users, model, top, newTop; };
  const Case cases[] = {
      {"after the last user event, before the first standard one", 3, 3, 1, 1},
      {"after the first", 3, 1, 1, 1},
      {"from the window's last line: the window follows", 12, 10, 1, 2},
      {"inside the window", 12, 9, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventsList list(UserEvents(c.users));
    eventsList.current = static_cast<int16_t>(c.model);
    eventsList.top = static_cast<int16_t>(c.top);
    CopyRowToWorking(c.model);
    working.description = "Party";
    (void)InsertEventAfter(c.model);
    EXPECT_EQ(list.Order()[c.model], "Party");
    EXPECT_EQ(list.Order()[c.model - 1], "User " + std::to_string(c.model));
    EXPECT_EQ(eventsList.current, c.model + 1);
    EXPECT_EQ(eventsList.top, c.newTop);
    EXPECT_EQ(eventsList.lastUpdatedRow, c.model + 1);
    EXPECT_EQ(eventTable.count, c.users + 2);
    EXPECT_EQ(eventTable.userCount, c.users + 1);
    EXPECT_EQ(eventTable.firstStandard, c.users + 2);
    EXPECT_EQ(std::string(DescriptionOf(c.users + 2)).substr(0, 13), "Easter Sunday");
    EXPECT_EQ(eventsList.freeBytes, 1234567 - 77);
    EXPECT_EQ(updateLog.adds, 1);
    EXPECT_TRUE(eventsFile.changed);
  }
}

// F9 on the last user event and F2 on the new one, through the add/change screen.
TEST(EventsList, AddAndChangeThroughTheEntryScreen) {
  EventsList list;
  const std::vector<Input> toDescription(8, Input(Down));
  list.run.Keys({Down, Down, F(9)});
  EXPECT_EQ(list.Screen().Text(1, 1, 8), " V7-ADCH") << list.Screen().Dump();
  list.run.Keys(toDescription);
  list.run.Keys({Home, F(6), "Party", F(10), Enter});  // stored: no errors
  EXPECT_EQ(list.Screen().Text(1, 1, 8), " V7-UPDT") << list.Screen().Dump();
  EXPECT_EQ(list.Order()[3], "Party") << "right before the first standard event";
  EXPECT_EQ(eventsList.current, 4);
  EXPECT_EQ(eventTable.firstStandard, 5);
  EXPECT_EQ(eventsList.lastUpdatedRow, 4);
  EXPECT_EQ(list.ShownDescription(4).substr(0, 5), "Party");
  EXPECT_EQ(list.Screen().Text(1, 17, 26), "       HIGHLIGHTED USER EV");
  EXPECT_EQ(list.Screen().Text(1, 2, 22), "Free on C: = 1,234,490");

  list.run.Keys({F(2)});
  list.run.Keys(toDescription);
  list.run.Keys({End, "ty", F(10), Enter});
  EXPECT_EQ(list.Order()[3], "Partyty");
  EXPECT_EQ(updateLog.adds, 1);
  EXPECT_EQ(updateLog.changes, 1);
  EXPECT_NE(list.Screen().Row(15).find("adds(x) chgs(x) dels( )"), std::string::npos)
      << list.Screen().Dump();
}

TEST(EventsList, SearchTermsAreFoundInTheThreeTextsOfARow) {
  struct Case {
    const char* text;
    int found;       // 0: not found
    int hitFirst, hitLast;  // the blinking part of the found description
  };
  const Case cases[] = {
      {"ann+easter", 5, 1, 30},  // two terms: the whole description
      {"tue.", 3, 1, 30},        // "Every Week on Tue.", not in the description
      {"lunch", 5, 8, 12},       // one term in the description: just the hit
      {"DOCTOR", 1, 1, 30},      // in the category text
      {"mar 11, 2026", 1, 1, 30},  // in the date range
      {"9:30 am", 1, 1, 30},     // in the time range
      {"ann+zzz", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EventsList list;
    list.run.Keys({F(4)});
    EXPECT_EQ(list.Screen().Background(35, 2), 7) << "\" Find \" is Selected while typing";
    list.run.Keys({c.text, Enter});
    if (c.found == 0) {
      EXPECT_EQ(list.Screen().Text(46, 2, 30), " \xFE\xFE\xFE\xFE  Bottom of List  \xFE\xFE\xFE\xFE   ");
      EXPECT_EQ(list.run.Tones().back(), kMiddleBeep);
      list.run.Keys({Enter});  // "btpak"
      EXPECT_EQ(eventsList.current, 1);
      continue;
    }
    EXPECT_EQ(eventsList.current, c.found) << list.Screen().Dump();
    EXPECT_EQ(list.run.Tones().back(), kClick);
    const int row = 3 + c.found;
    for (int k = 1; k <= 30; ++k) {
      const bool blinking = list.Screen().Foreground(15 + k, row) >= 128;
      EXPECT_EQ(blinking, k >= c.hitFirst && k <= c.hitLast) << "column " << k;
    }
    list.run.Keys({Up, Down});  // the mark shows once
    EXPECT_LT(list.Screen().Foreground(16, row), 128);
  }
}

TEST(EventsList, SearchAgainGoesOnFromTheHighlightInItsDirection) {
  EventsList list;
  list.run.Keys({F(4), "ann", Enter});
  EXPECT_EQ(eventsList.current, 2);
  list.run.Keys({F(5)});
  EXPECT_EQ(eventsList.current, 5);
  list.run.Keys({F(5)});
  EXPECT_TRUE(list.Shows("Bottom of List"));
  list.run.Keys({Enter, CtrlPgUp});
  EXPECT_EQ(list.run.Tones().back(), kClick);
  EXPECT_EQ(list.Screen().Text(35, 2, 10), " Find (\x18) ");
  EXPECT_GE(list.Screen().Foreground(42, 2), 128) << "the up arrow blinks";
  list.run.Keys({F(5)});
  EXPECT_EQ(eventsList.current, 2);
  list.run.Keys({F(4), Down, Enter});  // the arrows set the direction while typing
  EXPECT_EQ(listSearch.direction, Direction::kDown);
  EXPECT_EQ(eventsList.current, 2) << "a new search downwards starts at row 1";
}

// A new search types over the remembered text: the first letter typed replaces it, and the
// typing mode the user keeps elsewhere comes back afterwards.
TEST(EventsList, ASecondSearchTypesOverTheRememberedWord) {
  EventsList list;
  const bool insertMode = inputState.insertMode;
  list.run.Keys({F(4), "meet", Enter});
  EXPECT_EQ(eventsList.current, 3);
  list.run.Keys({F(4), "bir", Enter});
  EXPECT_EQ(listSearch.text, PadRight("bir", 30));
  EXPECT_EQ(eventsList.current, 2) << list.Screen().Dump();
  EXPECT_EQ(inputState.insertMode, insertMode);
}

TEST(EventsList, SearchNoticesOfABlankTextAndOfTheTopOfTheList) {
  {
    EventsList list;
    list.run.Keys({F(5)});
    EXPECT_EQ(list.Screen().Text(46, 2, 30), "ERR: No text entered- use <F4>");
    EXPECT_EQ(list.run.Tones(), std::vector<platform::RecordedTone>{kLowBeep});
    EXPECT_TRUE(list.Shows("Press any key")) << list.Screen().Dump();
    list.run.Keys({Enter});
    EXPECT_EQ(list.Screen().Text(46, 2, 30), std::string(30, ' '));
  }
  {
    EventsList list;  // F4 and Escape: no search, no notice
    list.run.Keys({F(4), "xyz", Esc});
    EXPECT_EQ(list.Screen().Text(1, 1, 8), " V7-UPDT");
    EXPECT_TRUE(list.run.Tones().empty());
    EXPECT_EQ(eventsList.current, 1);
  }
  {
    EventsList list;
    listSearch.text = "DENTIST" + std::string(23, ' ');
    listSearch.direction = Direction::kUp;
    list.run.Keys({F(5)});  // upwards from row 1: nothing above it
    EXPECT_EQ(list.Screen().Text(46, 2, 30), " \xFE\xFE\xFE\xFE\xFE\xFE  Top of List  \xFE\xFE\xFE\xFE\xFE   ");
    EXPECT_EQ(list.run.Tones(), std::vector<platform::RecordedTone>{kMiddleBeep});
    list.run.Keys({Enter});
    EXPECT_EQ(eventsList.current, 1);
  }
}

TEST(EventsList, ActivationsAreCountedAndSaved) {
  EventsList list;
  list.run.Keys({Alt('a')});  // a user event
  EXPECT_EQ(list.run.Tones(), std::vector<platform::RecordedTone>{kLowBeep});
  EXPECT_FALSE(eventsFile.changed);
  list.run.Keys({Down, Down, Down, Alt('a')});  // already active
  EXPECT_EQ(list.run.Tones().back(), kLowBeep);
  EXPECT_FALSE(eventsFile.changed);

  eventsList.lastUpdatedRow = 2;
  list.run.Keys({Alt('z')});
  EXPECT_EQ(eventTable.kind[4], 3);
  EXPECT_EQ(list.run.Tones().back(), kClick);
  EXPECT_EQ(eventsList.lastUpdatedRow, 0);
  EXPECT_EQ(list.Screen().Text(11, 7, 4), "4   ");
  const size_t mark = list.Screen().Row(15).find("Log: adds( ) chgs(x) dels( )");
  ASSERT_NE(mark, std::string::npos) << list.Screen().Dump();
  EXPECT_GE(list.Screen().Foreground(static_cast<int>(mark) + 19, 15), 128) << "the x blinks";
  list.run.Keys({Alt('a')});
  EXPECT_EQ(eventTable.kind[4], 2);
  EXPECT_EQ(updateLog.activations, 1);
  EXPECT_EQ(updateLog.deactivations, 1);

  list.run.Keys({Esc, Esc});  // the list, then the calendar menu: the save dialog
  EXPECT_EQ(list.Screen().Text(20, 22, 32), "Strd Event Activations   :     1") << list.Screen().Dump();
  EXPECT_EQ(list.Screen().Text(20, 23, 32), "Strd Event Deactivations :     1");
  EXPECT_EQ(list.Screen().Text(20, 19, 32), "Change  Transactions     :      ");
  list.run.Keys({'S'});
  EXPECT_TRUE(list.run.ExitCode().has_value());
  EXPECT_EQ(list.run.ReadFile("VESPRA.EVT"), list.file) << "switched off and on again";
}

TEST(EventsList, SavedMovesAndDeletesReadBackAsTheyWereLeft) {
  EventsList list;
  list.run.Keys({Alt('d'), Down, Del, 'Y', Down, Alt('d'), Up, Alt('z')});
  const std::vector<std::string> order = list.Order();
  std::vector<std::string> lines;
  for (int row = 1; row <= eventTable.count; ++row) lines.push_back(EventLine(row));
  list.run.Keys({Esc, Esc});
  EXPECT_EQ(list.Screen().Text(20, 21, 34), "Movement of Entries      :     YES");
  list.run.Keys({'S'});
  ASSERT_TRUE(list.run.ExitCode().has_value());
  std::string expected;
  for (const std::string& line : lines) expected += line + "\r\n";
  EXPECT_EQ(list.run.ReadFile("VESPRA.EVT"), expected);
  EXPECT_EQ(order, (std::vector<std::string>{"Ann's birthday", "Dentist", "Easter Sunday",
                                             "New Year's Day", "Family lunch with Ann"}));
  EXPECT_EQ(eventTable.kind[4], 3);
  // every line that was not moved or switched is byte for byte the loaded one
  EXPECT_NE(expected.find(Fixture("events_list.EVT").substr(77, 77)), std::string::npos);
}
