// No screen puts a byte into an events description that the file cannot hold (NUL, CR, LF,
// Ctrl+Z), and the save refuses a table that holds one, before a line is written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/events_file.h"
#include "harness/event_lines.h"
#include "harness/headless_run.h"

using namespace harness;

namespace {

const std::string kStandard = EventFileLine({.kind = 2, .close = {2099, 12, 31}, .frequency = 13, .description = "New Year"});

// The calendar on a file of one user event and one standard event, at the calendar menu.
struct Calendar {
  Headless run;
  std::string file;

  explicit Calendar(const std::string& description) {
    run.Install();
    file = EventFileLine({.description = description.c_str()}) + "\r\n" + kStandard + "\r\n";
    run.StartCalendar(file);
    run.Keys({Enter});
  }
};

}  // namespace

// Ctrl+J, Ctrl+M, Ctrl+Z and Ctrl+@ give the bytes 10, 13, 26 and 0, and a paste may carry
// line ends and Ctrl+Z: the description field takes none of them. The PC glyphs of the control
// range that the file held (here the face 0x01 and the double note 0x0E) are saved as they were.
TEST(DescriptionBytes, TheDescriptionFieldTakesNoByteTheFileCannotHold) {
  Calendar c("Tea \x01 \x0E");
  const std::vector<Input> toDescription(8, Input(Down));
  c.run.Keys({'L', F(2)});
  c.run.Keys(toDescription);
  c.run.Keys({End, 'X', KeyStep(10, 0), KeyStep(13, 0), KeyStep(26, 0), KeyStep(0, 3), Paste("\r\n\x1A"), 'Y'});
  c.run.Keys({F(10), Enter});  // stored: no errors
  EXPECT_EQ(std::string(DescriptionOf(1)), "Tea \x01 \x0EXY" + std::string(21, ' ')) << c.run.Screen().Dump();
  c.run.Keys({Esc, Esc, 'S'});  // the list, the menu, then Save
  ASSERT_EQ(c.run.ExitCode(), 0) << c.run.Screen().Dump();
  EXPECT_EQ(c.run.ReadFile("VESPRA.EVT"), EventFileLine({.description = "Tea \x01 \x0EXY"}) + "\r\n" + kStandard + "\r\n");
}

// The last guard: a table that came to hold such a byte all the same is not written at all.
TEST(DescriptionBytes, TheSaveRefusesATableThatHoldsSuchAByte) {
  for (const char bad : {'\0', '\r', '\n', '\x1A'}) {
    SCOPED_TRACE(static_cast<int>(bad));
    Calendar c("Tea");
    eventTable.description[2][0] = bad;
    eventsFile.changed = true;
    c.run.Keys({Esc, 'S'});
    const ScreenView screen = c.run.Screen();
    EXPECT_EQ(screen.Text(10, 13, 47), "Serious failure writing to C:\\VESPRA\\VESPRA.EVT") << screen.Dump();
    EXPECT_EQ(screen.Text(10, 14, 52), "Event 2 holds a byte that no events file can hold.  ");
    EXPECT_EQ(screen.Text(10, 15, 48), "Nothing was saved: the file is as it was before.");
    c.run.Keys({Enter});
    EXPECT_EQ(c.run.ExitCode(), 1);
    EXPECT_EQ(c.run.ReadFile("VESPRA.EVT"), c.file);
  }
}
