// The installation's MACRO.CAL and HELP.CAL hold every script and every menu the program
// asks for, and load without a complaint. What the program asks for is what the runner and
// the help panel were asked for on a tour of every screen there is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "events/events_file.h"
#include "harness/headless_run.h"
#include "platform/dos_files.h"
#include "scripts/help_entries.h"
#include "scripts/macro_file.h"
#include "scripts/script_requests.h"

using namespace harness;

namespace {

std::string Tag(const Headless& run) { return run.Screen().Text(1, 1, 9); }
bool Shows(const Headless& run, const std::string& text) {
  return run.Screen().Dump().find(text) != std::string::npos;
}

// Every screen of the program, every menu and help list on them, from the start to the end.
void TourEveryScreen() {
  Headless run = StartInstalled();
  EXPECT_EQ(Tag(run), " V7-WELC ");
  run.Keys({Enter, Enter});  // both welcome pages
  EXPECT_EQ(Tag(run), " V7-MAIN ") << run.Screen().Dump();

  run.Keys({'C'});  // the file selection, its menus, pickers and lists
  EXPECT_EQ(Tag(run), " V7-DDFM ") << run.Screen().Dump();
  run.Keys({Down, F(1)});
  EXPECT_TRUE(Shows(run, "DRIVE OF THE FILE")) << run.Screen().Dump();
  run.Keys({Esc, F(2)});
  EXPECT_EQ(Tag(run), " V7-DRIVE") << run.Screen().Dump();
  run.Keys({Esc, F(1)});  // the picker leaves the directory option next
  EXPECT_TRUE(Shows(run, "DIRECTORY OF THE FILE")) << run.Screen().Dump();
  run.Keys({Esc, F(2)});
  EXPECT_EQ(Tag(run), " V7-DIRL ") << run.Screen().Dump();
  run.Keys({Esc, Down, F(1)});
  EXPECT_TRUE(Shows(run, "NAME OF THE FILE")) << run.Screen().Dump();
  run.Keys({Esc, F(2)});
  EXPECT_EQ(Tag(run), " V7-DIRC ") << run.Screen().Dump();
  run.Keys({Esc, Del});
  EXPECT_TRUE(Shows(run, "ARE YOU SURE")) << run.Screen().Dump();
  run.Keys({Enter, F(9)});  // No is offered first; then the new-name mode
  EXPECT_TRUE(Shows(run, "--> Copy to:")) << run.Screen().Dump();
  run.Keys({Esc, F(10)});

  EXPECT_EQ(Tag(run), " V7-CFMN ") << run.Screen().Dump();
  run.Backend().SetDiskSpace(50, 100000);  // too little for another event
  run.Keys({'L'});  // the events list: its menu, a search that finds nothing, the refusals
  EXPECT_EQ(Tag(run), " V7-UPDT ") << run.Screen().Dump();
  run.Keys({F(1)});
  EXPECT_TRUE(Shows(run, "EVENTS LIST")) << run.Screen().Dump();
  run.Keys({Esc, F(4), "zzz", Enter});
  EXPECT_TRUE(Shows(run, "Bottom of List")) << run.Screen().Dump();
  run.Keys({Enter, F(9)});
  EXPECT_TRUE(Shows(run, "no room")) << run.Screen().Dump();
  run.Keys({Enter, Del});  // the shipped file's one user event
  EXPECT_TRUE(Shows(run, "only event")) << run.Screen().Dump();
  run.Keys({Enter, Down, Del});
  EXPECT_TRUE(Shows(run, "cannot be deleted")) << run.Screen().Dump();
  run.Keys({Enter, F(9)});
  EXPECT_TRUE(Shows(run, "cannot be copied")) << run.Screen().Dump();
  run.Keys({Enter, Up, F(2)});  // the add/change screen: the menu of every date and time field
  EXPECT_EQ(Tag(run), " V7-ADCH ") << run.Screen().Dump();
  for (const char* title : {"EVENT DATE: THE YEAR", "EVENT DATE: THE MONTH", "EVENT DATE: THE DAY",
                            "START TIME", "END TIME", "CLOSE DATE: THE YEAR", "CLOSE DATE: THE MONTH",
                            "CLOSE DATE: THE DAY"}) {
    run.Keys({Enter});
    EXPECT_TRUE(Shows(run, title)) << run.Screen().Dump();
    run.Keys({Esc, Down});
  }
  run.Keys({Up, Up, Up, Up, Up, F(2), F(1)});  // the start time's picker, its menu and keys
  EXPECT_TRUE(Shows(run, "PICK THE START TIME")) << run.Screen().Dump();
  run.Keys({'3', Enter});
  EXPECT_TRUE(Shows(run, "KEYS OF THE TIME PICKER")) << run.Screen().Dump();
  run.Keys({Esc, Esc, Esc, Esc, Down, F(2), F(1)});  // out through the minutes; the end time
  EXPECT_TRUE(Shows(run, "PICK THE END TIME")) << run.Screen().Dump();
  run.Keys({Esc, Esc, Esc, Down, Down, Down, Down});  // back on the description
  run.Keys({Down, F(2), F(1)});  // the frequency picker and its menu
  EXPECT_TRUE(Shows(run, "FREQUENCY OF THE EVENT")) << run.Screen().Dump();
  run.Keys({Esc, Esc, Down, F(2), F(1)});
  EXPECT_TRUE(Shows(run, "CATEGORY OF THE EVENT")) << run.Screen().Dump();
  run.Keys({Esc, Esc, F(10)});
  EXPECT_TRUE(Shows(run, "ERRORS / WARNINGS")) << run.Screen().Dump();
  run.Keys({Enter, Down, F(2)});  // nothing changed; then a standard event, only shown
  EXPECT_TRUE(Shows(run, "only shown here")) << run.Screen().Dump();
  run.Keys({Enter});
  EXPECT_EQ(Tag(run), " V7-UPDT ") << run.Screen().Dump();
  run.Keys({ShiftF(8)});  // the overlap check: a standard event has no time to compare
  EXPECT_TRUE(Shows(run, "no start or end time")) << run.Screen().Dump();
  run.Keys({Enter, Up, ShiftF(8)});  // the sample event's span, then its report
  EXPECT_EQ(Tag(run), " V7-FDTD ") << run.Screen().Dump();
  run.Keys({Up, F(10)});
  EXPECT_EQ(Tag(run), " V7-OLAP ") << run.Screen().Dump();
  EXPECT_TRUE(Shows(run, "No date/time overlaps found")) << run.Screen().Dump();
  run.Keys({Enter});
  EXPECT_EQ(Tag(run), " V7-UPDT ") << run.Screen().Dump();
  run.Backend().SetDiskSpace(100000, 100000);
  run.Keys({Esc, 'L', F(9)});  // the list again, with room for the add screen, left at once
  EXPECT_TRUE(Shows(run, "ADD AN EVENT")) << run.Screen().Dump();
  run.Keys({Esc, Esc});
  EXPECT_EQ(Tag(run), " V7-CFMN ") << run.Screen().Dump();
  run.Keys({'D'});  // the date calculator: the menu of each date field, each picker and its keys
  EXPECT_EQ(Tag(run), " V7-FDTD ") << run.Screen().Dump();
  run.Keys({"x"});  // no number of days: no "To" date
  EXPECT_TRUE(Shows(run, "Invalid Number of Days")) << run.Screen().Dump();
  run.Keys({Backspace});
  struct DateField { int moves; const char* menu; const char* picker; bool keys; };
  const DateField dateFields[] = {  // from the days field: moves down, or up when negative
      {-1, "DAY OF THE FROM DATE", " V7-FRDY ", true},
      {-1, "MONTH OF THE FROM DATE", " V7-FRMN ", true},
      {-1, "YEAR OF THE FROM DATE", " V7-FRYR ", true},
      {4, "YEAR OF THE TO DATE", " V7-TOYR ", false},
      {1, "MONTH OF THE TO DATE", " V7-TOMN ", false},
      {1, "DAY OF THE TO DATE", " V7-TODY ", false},
  };
  for (const DateField& field : dateFields) {
    for (int i = 0; i < std::abs(field.moves); ++i) run.Keys({field.moves < 0 ? Up : Down});
    run.Keys({Enter});
    EXPECT_TRUE(Shows(run, field.menu)) << run.Screen().Dump();
    run.Keys({Esc, F(2), F(1)});
    EXPECT_EQ(Tag(run), field.picker) << run.Screen().Dump();
    EXPECT_TRUE(Shows(run, "PICK THE")) << run.Screen().Dump();
    if (field.keys) {
      run.Keys({'3', Enter});
      EXPECT_TRUE(Shows(run, "KEYS OF THE")) << run.Screen().Dump();
      run.Keys({Esc});
    }
    run.Keys({Esc, Esc});
  }
  run.Keys({Esc});
  EXPECT_EQ(Tag(run), " V7-CFMN ") << run.Screen().Dump();
  run.Keys({'Y', Enter});  // the year view's menu, and its other layout
  EXPECT_TRUE(Shows(run, "YEAR VIEW")) << run.Screen().Dump();
  run.Keys({Esc, Tab});
  EXPECT_TRUE(Shows(run, " S  M  T  W  T  F  S")) << run.Screen().Dump();
  run.Keys({Tab, Esc});
  EXPECT_EQ(Tag(run), " V7-CFMN ") << run.Screen().Dump();
  run.Keys({'M', Tab, Enter});  // the month view's menu, from its list side
  EXPECT_TRUE(Shows(run, "MONTH VIEW")) << run.Screen().Dump();
  run.Keys({Esc, Esc, Esc});  // the menu, the list side, the view
  EXPECT_EQ(Tag(run), " V7-CFMN ") << run.Screen().Dump();
  eventsFile.changed = true;  // no screen of today changes an event; the save dialog asks
  run.Keys({Esc});
  EXPECT_TRUE(Shows(run, "LOG OF UPDATES")) << run.Screen().Dump();
  run.Keys({'A'});
  EXPECT_EQ(Tag(run), " V7-MAIN ") << run.Screen().Dump();

  run.Keys({'I', F(1), '4', Enter});  // the calculator's menu and its sub-list
  EXPECT_TRUE(Shows(run, "KEYS OF THE TEXT FIELDS")) << run.Screen().Dump();
  run.Keys({Esc, Esc, Esc});
  EXPECT_EQ(Tag(run), " V7-MAIN ") << run.Screen().Dump();

  run.Keys({'N', Enter, F(9)});  // the entry editor: an add given up, a change left unchanged
  EXPECT_TRUE(Shows(run, "ADD A NEW ENTRY")) << run.Screen().Dump();
  run.Keys({'x', Esc});
  EXPECT_TRUE(Shows(run, "not been added yet")) << run.Screen().Dump();
  run.Keys({'Y', F(2)});
  EXPECT_TRUE(Shows(run, "CHANGE THE ENTRY NO.")) << run.Screen().Dump();
  run.Keys({Up, Esc, Esc});
  EXPECT_EQ(Tag(run), " V7-MAIN ") << run.Screen().Dump();
  for (const char feature : {'N', 'Q'}) {  // the shipped address book and notes, their list's menu
    run.Keys({feature, Enter});
    EXPECT_EQ(Tag(run), " V7-NMNT ") << run.Screen().Dump();
    run.Keys({F(1)});
    EXPECT_TRUE(Shows(run, "NAMES AND NOTES LIST")) << run.Screen().Dump();
    run.Keys({Esc, Esc});
    EXPECT_EQ(Tag(run), " V7-MAIN ") << run.Screen().Dump();
  }

  run.Keys({Esc});
  EXPECT_TRUE(Shows(run, "YOU ARE ABOUT TO EXIT THE PROGRAM")) << run.Screen().Dump();
  run.Keys({Enter});
  EXPECT_EQ(run.ExitCode(), 0) << run.Screen().Dump();

  // the second welcome page has a text of its own for a machine without a mouse
  Headless noMouse;
  noMouse.Install();
  noMouse.Backend().SetMousePresent(false);
  noMouse.StartProgram();
  noMouse.Keys({Enter});
}

// The requests of the whole tour; the record outlives each program's reset.
const ScriptRequests& Requests() {
  static bool toured = false;
  if (!toured) {
    toured = true;
    TourEveryScreen();
  }
  return scriptRequests;
}

std::vector<std::string> ShippedLines(const std::string& name) {
  Headless run;
  run.Install();
  std::vector<std::string> lines;
  EXPECT_EQ(platform::ReadTextLines(name, lines), platform::kDosOk);
  return lines;
}

std::unique_ptr<HelpTables> ShippedHelp() {
  auto tables = std::make_unique<HelpTables>();
  for (const std::string& line : ShippedLines("HELP.CAL")) {
    SCOPED_TRACE(line);
    EXPECT_EQ(ParseHelpLine(line, *tables), HelpLineError::kNone);
  }
  return tables;
}

}  // namespace

TEST(ShippedFiles, MacroFileHoldsEveryScriptTheProgramRuns) {
  auto tables = std::make_unique<MacroTables>();
  for (const std::string& line : ShippedLines("MACRO.CAL")) {
    SCOPED_TRACE(line);
    EXPECT_LE(line.size(), 255u);
    EXPECT_EQ(ParseMacroLine(line, *tables), MacroLineError::kNone);
  }
  std::set<std::string, std::less<>> idents;
  for (int i = 0; i < tables->identsUsed; ++i) idents.emplace(tables->idents[i].Name());
  const ScriptRequests& requests = Requests();
  for (const char* ident : {"btwelcome", "welcome2ms", "welcome2nm", "btmain", "ddfscrtop",
                            "btdrivescr", "btdirscr", "delwarn", "btddfc", "btcalmain",
                            "savecommon", "ccfixedscr", "btscroll", "btscrollev", "btsearch", "btpak",
                            "ucfulldisk", "ucdelonly", "ucstrddel", "uccantins", "arithscr4",
                            "arithscrn4", "arinvalid", "btdaymthyr", "tmscreenhr", "bttmscreen", "btvcyrxx",
                            "oldatetime", "olspandttm", "btolspan7", "btolspann7", "btolspanx",
                            "nnactopadd", "nnactopchg", "btnnadchgt", "btnnadchga"})
    EXPECT_TRUE(requests.idents.contains(ident)) << "the tour missed " << ident;
  for (const std::string& ident : requests.idents)
    EXPECT_TRUE(idents.contains(ident)) << "MACRO.CAL lacks " << ident;
}

TEST(ShippedFiles, HelpFileHoldsEveryMenuTheProgramShows) {
  const std::unique_ptr<HelpTables> tables = ShippedHelp();
  const ScriptRequests& requests = Requests();
  for (const auto& [code, group] : requests.screenLists) {
    SCOPED_TRACE(testing::Message() << code << " group " << int(group));
    const HelpList list = BuildHelpList(*tables, code, group);
    EXPECT_EQ(list.level, 1);
    EXPECT_GT(list.selectable, 0);
  }
  for (uint8_t group : requests.subLists) {
    SCOPED_TRACE(testing::Message() << "sub-list " << int(group));
    EXPECT_GT(BuildHelpList(*tables, "", group).selectable, 0);
  }
  // every sub-list line leads to a list of its own
  for (int i = 0; i < tables->entryCount; ++i) {
    const HelpEntry& entry = tables->entries[i];
    if (entry.actionCode != kHelpSubList) continue;
    SCOPED_TRACE(entry.text);
    const uint8_t group = static_cast<uint8_t>(entry.actionArg);
    EXPECT_GT(BuildHelpList(*tables, entry.screenCode, group).listed, 0);
  }
}

// A screen added to HELP.CAL but left out of the tour would go unchecked: every list the file
// holds was shown on the way, but for the groups that only join another through a link.
TEST(ShippedFiles, TheTourShowsEveryListOfTheHelpFile) {
  const std::unique_ptr<HelpTables> tables = ShippedHelp();
  const ScriptRequests& requests = Requests();
  std::set<std::pair<std::string, uint8_t>> linked;
  for (int i = 0; i < tables->entryCount; ++i)
    if (tables->entries[i].actionCode == kHelpLink)
      linked.emplace(tables->entries[i].screenCode,
                     static_cast<uint8_t>(tables->entries[i].actionArg));
  std::set<std::pair<std::string, uint8_t>> lists;
  for (int i = 0; i < tables->entryCount; ++i)
    lists.emplace(tables->entries[i].screenCode, tables->entries[i].group);
  for (const auto& [code, group] : lists) {
    if (linked.contains({code, group})) continue;
    if (BuildHelpList(*tables, code, group).level == 1)
      EXPECT_TRUE(requests.screenLists.contains({code, group})) << code << " group " << int(group);
    else
      EXPECT_TRUE(requests.subLists.contains(group)) << "sub-list " << int(group) << " of " << code;
  }
}

TEST(ShippedFiles, TheProgramLoadsThemAtStartUp) {
  Headless run = StartInstalled();
  EXPECT_EQ(run.Screen().Text(1, 1, 8), " V7-WELC");
  EXPECT_FALSE(run.ExitCode().has_value());
}
