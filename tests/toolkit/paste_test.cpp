// A text pasted into the terminal arrives whole in the fields where text is typed: the
// events list's find field and the add screen's description.

#include <gtest/gtest.h>

#include <string>

#include "events/events_list.h"
#include "files/program_table.h"
#include "harness/headless_run.h"
#include "scripts/find_field.h"
#include "toolkit/widgets.h"

using namespace harness;

namespace {

// The events list of the calendar feature on a small file: a Wednesday appointment
// ("Dentist"), "Ann's birthday" and a weekly "Team meeting", then standard events.
Headless EventsListOpen() {
  Headless run;
  run.Install();
  run.StartCalendar(Fixture("events_list.EVT"));
  run.Keys({Enter, 'L'});
  return run;
}

}  // namespace

TEST(Paste, TheFindFieldTakesAPastedWordWhole) {
  Headless run = EventsListOpen();
  run.Keys({F(4), Paste("birthday")});
  EXPECT_EQ(run.Screen().Text(46, 2, 30), PadRight("birthday", 30)) << run.Screen().Dump();
  run.Keys({Enter});
  EXPECT_EQ(listSearch.text, PadRight("birthday", 30));
  EXPECT_EQ(eventsList.current, 2) << run.Screen().Dump();
  EXPECT_EQ(run.Screen().Text(16, 5, 14), "Ann's birthday");
}

TEST(Paste, TheDescriptionOfAnAddTakesAPastedTextWhole) {
  Headless run = EventsListOpen();
  run.Keys({F(9)});  // an add, from a copy of the highlighted "Dentist"
  std::vector<Input> keys(8, Down);  // to the description
  keys.insert(keys.end(), {End, Paste(" and check-up")});
  run.Keys(keys);
  EXPECT_EQ(run.Screen().Text(29, 16, 30), PadRight("Dentist and check-up", 30)) << run.Screen().Dump();
  run.Keys({F(10), Enter});
  ASSERT_EQ(eventTable.count, 7) << run.Screen().Dump();
  EXPECT_EQ(DescriptionOf(2), PadRight("Dentist and check-up", 30));
}
