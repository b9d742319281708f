#pragma once
// What the environment tells about the terminal: its colours, the key variants it sends,
// whether it is the Linux console, and whether xterm's key and mouse modes can be asked for.

#include <string>

#include "platform/terminal/colour_mode.h"
#include "platform/terminal/key_decoder.h"

namespace platform::terminal {

struct TerminalEnvironment {
  std::string term;       // TERM
  std::string colorterm;  // COLORTERM
  bool noColor = false;   // NO_COLOR set and not empty
  bool overSsh = false;   // SSH_CONNECTION set
};

TerminalEnvironment EnvironmentOfProcess();

struct TerminalKind {
  ColourMode colours = ColourMode::kSixteenColours;
  KeyVariants keys;
  bool linuxConsole = false;  // its own tones and cursor shapes
  bool xtermModes = false;    // Alt sends ESC, modifyOtherKeys and mouse reports can be asked for
  int escapeDelayMs = 25;     // how long a lone ESC waits for the rest of a sequence
  int answerWaitMs = 200;     // how long the terminal may take to report its modes
};

TerminalKind DescribeTerminal(const TerminalEnvironment& env);

// Colour mode 3, or the monochrome mode 7 on a terminal without colours.
int VideoModeOf(const TerminalKind& kind);

}  // namespace platform::terminal
