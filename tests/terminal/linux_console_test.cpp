// The Linux console shows the PC's blink bit its own way: SGR 5 sets the blink bit of the
// console's attribute byte, which the frame-buffer console draws as the bright half of the
// background (as a PC with blinking switched off does) and the VGA text console blinks. Its
// SGR 100-107 give no bright background, so SGR 5 is the one way there; the blinking roles
// are sent with it, over their own background colour.

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/colour_mode.h"
#include "platform/terminal/terminal_kind.h"

using namespace platform::terminal;

TEST(LinuxConsole, TheBlinkingRolesSetTheConsolesBlinkBit) {
  const TerminalKind kind = DescribeTerminal(TerminalEnvironment{"linux", "", false, false});
  ASSERT_EQ(kind.colours, ColourMode::kEightColours);
  struct Case {
    const char* role;
    Pen blinking, still;
    const char* whole;   // from an unknown pen: reset, bold for bright, colours, blink
    const char* change;  // from the role's still form
  };
  const Case cases[] = {
      {"SelectedBlink", {128, 7}, {0, 7}, "\x1b[0;30;47;5m", "\x1b[5m"},
      {"BannerBlink", {142, 0}, {14, 0}, "\x1b[0;1;33;40;5m", "\x1b[5m"},
      {"NormalBlink", {143, 1}, {15, 1}, "\x1b[0;1;37;44;5m", "\x1b[5m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    std::string out;
    AppendPenChange(out, nullptr, c.blinking, kind.colours);
    EXPECT_EQ(out, c.whole);
    out.clear();
    AppendPenChange(out, &c.still, c.blinking, kind.colours);
    EXPECT_EQ(out, c.change);
    out.clear();
    AppendPenChange(out, &c.blinking, c.still, kind.colours);
    EXPECT_EQ(out, "\x1b[25m") << "blink off, the console's SGR 25";
  }
}
