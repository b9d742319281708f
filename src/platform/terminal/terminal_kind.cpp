#include "platform/terminal/terminal_kind.h"

#include <cstdlib>
#include <string_view>

namespace platform::terminal {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Terminals known to have neither xterm's mouse reports nor its key modes.
bool LacksXtermModes(std::string_view term) {
  return term.empty() || term == "dumb" || term.starts_with("linux") || term.starts_with("cons") ||
         term.starts_with("vt") || term.starts_with("ansi");
}

}  // namespace

TerminalEnvironment EnvironmentOfProcess() {
  TerminalEnvironment env;
  env.term = Variable("TERM");
  env.colorterm = Variable("COLORTERM");
  env.noColor = !Variable("NO_COLOR").empty();
  env.overSsh = std::getenv("SSH_CONNECTION") != nullptr;
  return env;
}

TerminalKind DescribeTerminal(const TerminalEnvironment& env) {
  TerminalKind kind;
  const std::string_view term = env.term;
  kind.colours = ChooseColourMode(term, env.colorterm, env.noColor);
  kind.linuxConsole = term.starts_with("linux");
  // these send the vt220's F11-F20 for Shift+F1-F10, so CSI 23~ and 24~ mean Shift+F1/F2
  kind.keys.shiftedFunctionKeys = kind.linuxConsole || term.starts_with("rxvt") || term.starts_with("putty");
  kind.keys.ss3ArrowsAreCtrl = term.starts_with("putty");
  kind.xtermModes = !LacksXtermModes(term);
  kind.escapeDelayMs = env.overSsh ? 100 : 25;
  kind.answerWaitMs = 8 * kind.escapeDelayMs;  // a round trip; only a mute terminal waits it all
  return kind;
}

int VideoModeOf(const TerminalKind& kind) { return kind.colours == ColourMode::kMonochrome ? 7 : 3; }

}  // namespace platform::terminal
