#include "shell/main_menu.h"

#include <string>

#include "calc/decimal_calculator.h"
#include "calendar/calendar_tables.h"
#include "calendar/date_texts.h"
#include "names/names_feature.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "scripts/menu_screen.h"
#include "scripts/screen_script.h"
#include "shell/calendar_menu.h"
#include "shell/control_file.h"
#include "toolkit/messages.h"
#include "shell/startup.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

namespace {

constexpr const char* kScreenCode = "MAIN";
constexpr int kBannerWidth = 50;

// The product name in block letters: full block, lower half block and dark shade.
const char* const kBannerLetters[3] = {
    "\xDB   \xDB \xDB\xDB\xDB\xDB \xDB\xDB\xDB\xDB \xDB\xDB\xDB\xDC \xDB\xDB\xDB\xDC \xDC\xDB\xDB\xDC",
    " \xDB \xDB  \xDB\xDC\xDC  \xDB\xDC\xDC\xDC \xDB\xDC\xDC\xDB \xDB\xDC\xDC\xDB \xDB\xDC\xDC\xDB",
    "  \xDB   \xDB\xDC\xDC\xDC \xDC\xDC\xDC\xDB \xDB    \xDB  \xDB \xDB  \xDB",
};

void DrawBanner() {
  Banner();
  WriteAt(14, 2, std::string(kBannerWidth, ' '));
  for (int i = 0; i < 3; ++i) {
    std::string line = "   \xB2\xB2\xB2   " + std::string(kBannerLetters[i]);
    if (i == 0) line += "(TM)";
    WriteAt(14, 3 + i, PadRight(line, kBannerWidth));
  }
  WriteAt(14, 6, std::string(kBannerWidth, ' '));
  WriteNotice(14, 7);
}

// Escape on a welcome page asks first; No carries on as if Enter had been pressed.
void WelcomeWait() {
  WaitForKey();
  if (lastKey.ch == key::kEscape) {
    ConfirmExit();
    lastKey.ch = messages.choice == 1 ? key::kEscape : key::kEnter;
  }
}

bool ValidLogon(const Logon& logon) {
  return IsRealDate(logon.year, logon.month, logon.day) && logon.hour <= 23 && logon.minute <= 59;
}

void DrawLastLogon() {
  const Logon& logon = controlFile.lastLogon;
  if (!ValidLogon(logon)) {
    WriteAt(2, 17, "Last logon : not recorded");
    return;
  }
  const DateInfo info = DescribeDate(logon.year, logon.month, logon.day);
  WriteAt(2, 17, "Last logon : " + DateText(logon.year, logon.month, logon.day, info.weekday));
  WriteAt(19, 18, "at " + TimeText(logon.hour, logon.minute).longForm);
}

void DrawProgramPath() {
  if (platform::kDosMajorVersion < 3) return;
  std::string path = platform::DosPathOf(platform::Sys().ExecutablePath());
  std::string text = "Program = " + path;
  // a long path is cut at the right edge rather than wrapping over the next row
  WriteAt(18, 1, text.substr(0, 80 - 18 + 1));
}

void SwitchSoundOn() {
  inputState.soundOn = true;
  HighBeep();
}

void SwitchSoundOff() { inputState.soundOn = false; }

constexpr MenuCommand kMainCommands[] = {
    {'C', 1, OpenCalendar},
    {'N', 2, OpenNames},
    {'Q', 3, OpenNotes},
    {'I', 4, RunDecimalCalculator},
    {'+', 5, SwitchSoundOn},
    {'-', 6, SwitchSoundOff},
};

// Escape in the panel asks first; No draws the menu again from its first line.
bool LeaveProgram() {
  ConfirmExit();
  if (messages.choice != 2) return true;
  Normal();
  ClearScreen();
  RedrawMenuAt(1);
  return false;
}

constexpr MenuScreen kMainMenu{
    .screenCode = kScreenCode,
    .drawScreen = DrawMainScreen,
    .commands = kMainCommands,
    .leave = LeaveProgram,
};

}  // namespace

bool RunWelcome() {
  ClearAndForget();
  DrawBanner();
  Normal();
  ScreenTag("WELC");
  WriteAt(66, 5, "Version 1.0");
  Pause(300);
  TypeOut(controlFile.firstRun, 25, 20, "      ENJOY !");
  Pause(600);
  RunScreenScript("btwelcome");
  WelcomeWait();
  if (lastKey.ch != key::kEscape) {
    Normal();
    ClearScreen();
    RunScreenScript(inputState.mousePresent ? "welcome2ms" : "welcome2nm");
    RunScreenScript("welcome2x");
    RunScreenScript("btwelcome");
    WelcomeWait();
  }
  return lastKey.ch != key::kEscape;
}

void DrawMainScreen() {
  Normal();
  ScreenTag(kScreenCode);
  Title();
  DrawProgramPath();
  DrawLastLogon();
  // the background first, so that the monochrome mapping sees the red before the white
  SetBackColour(kRed);
  SetTextColour(kWhite);
  if (inputState.soundOn)
    WriteAt(45, 17, "   \x0E  SOUND IS ON  \x0E");
  else
    WriteAt(45, 17, "    ( Sound is Off )");
  ClearEol();
  WriteAt(45, 18, "   CGA Snow Checking ");
  WriteClear(shell.snowCheckRequested ? "WAS Requested" : "Not Requested");
  Normal();
  RunScreenScript("btmain");
}

void RunMainMenu() {
  Normal();
  ClearScreen();
  RunMenuScreen(kMainMenu);
  Normal();
  ClearScreen();
}
