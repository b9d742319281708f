#include "shell/startup.h"

#include "calendar/calendar_tables.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "platform/program_state.h"
#include "scripts/help_panel.h"
#include "scripts/macro_file.h"
#include "toolkit/messages.h"
#include "shell/main_menu.h"
#include "shell/missing_file_search.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/today.h"

ShellState shell;
VESPRA_STATE(shell);

namespace {

constexpr int32_t kDataFileBuffer = 2560;

void CheckMachine() {
  if (platform::kDosMajorVersion < 3) {
    WriteAt(10, 10, " DOS 3.0 or better needed.");
    FatalStop();
  }
  bool enough = true;
  HasFreeMemory(enough, kDataFileBuffer);
  if (!enough) {
    WriteAt(10, 10, "Insufficient memory available .. ");
    FatalStop();
  }
  messages.dataBufferTaken = true;
}

// The date and the time come from one reading of the clock, so midnight cannot split them.
void TakeLogonTime() {
  shell.thisLogon = Logon{today.year, today.month, today.day, today.hour, today.minute};
}

void CheckRequiredFiles() {
  for (const char* name : {"CTRL", "HELP", "MACRO"}) {
    if (CheckRequiredFile(name)) continue;
    SearchMissingFile(name);
    FatalStop();
  }
}

void LoadProgramFiles() {
  TwoNewLines();
  WriteText("     Loading program files  ...");
  TwoNewLines();
  Pause(inputState.speedFactor * 100);
  ReadControlFile();
  LoadHelpFile("HELP.CAL");
  LoadMacroFile("MACRO.CAL");
}

void StartUp(const std::vector<std::string>& arguments) {
  const int mode = platform::Sys().StartVideoMode();
  platform::ConSetVideoMode(mode);
  const char first = arguments.empty() || arguments[0].empty() ? 'n' : arguments[0][0];
  shell.snowCheckRequested = first == 's' || first == 'S';
  messages.startVideoMode = mode;
  InitVideo(shell.snowCheckRequested);
  GotoXY(1, 1);
  SaveCursorShape();
  HideCursor();
  ClearAndForget();
  CheckMachine();
  InitMouse();
  Message();
  MeasureSpeed();
  Normal();
  ClearScreen();
  WriteNotice(4, 2);
  NewLine();
  BuildCalendarTables();
  ReadToday();
  TakeLogonTime();
  CheckRequiredFiles();
  LoadProgramFiles();
}

[[noreturn]] void ShutDown() {
  WriteControlFile(shell.thisLogon, inputState.soundOn);
  RestoreScreen();
  WriteNotice(1, 3);
  NewLine();
  ReleaseHelpTables();
  ReleaseMacroTables();
  NewLine();
  platform::ExitProgram(0);
}

}  // namespace

void RunVespra(const std::vector<std::string>& arguments) {
  StartUp(arguments);
  if (RunWelcome()) {
    Normal();
    ClearScreen();
    RunMainMenu();
  }
  ShutDown();
}
