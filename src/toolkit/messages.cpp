#include "toolkit/messages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "platform/program_state.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

MessageState messages;
VESPRA_STATE(messages);

namespace {

constexpr int kNoticeWidth = 50;

const char* const kNoticeLines[] = {
    "   VESPRA  -  personal calendar and organiser",
    "   events, names, notes and two calculators",
    "  ----------------------------------------------",
    "  This software is provided as is, without any",
    "  warranty of any kind, expressed or implied.",
};


void DrawButtons(int column, int row, const std::string_view (&texts)[3], int count) {
  int x = column;
  for (int i = 1; i <= count; ++i) {
    const std::string_view text = texts[i - 1];
    if (i == messages.choice)
      Selected();
    else
      Normal();
    WriteAt(x, row, " " + std::string(text) + " ");
    Normal();
    if (i != messages.choice) SetTextColour(kLightGrey);
    const int length = static_cast<int>(text.size());
    DrawBox(x - 1, row - 1, x + length + 2, row + 1);
    x += length + 7;
  }
}

// What a stop has said: the screen's rows from the first to the last that holds text, at most
// one screen less a row, so that they fit the top of the restored screen whole.
std::vector<std::string> RowsWithText() {
  const platform::Frame& frame = platform::ConFrame();
  std::vector<std::string> rows;
  for (const auto& cells : frame.cells) {
    std::string text;
    for (const platform::Cell& cell : cells) text += static_cast<char>(cell.ch == 0 ? ' ' : cell.ch);
    rows.push_back(TrimRight(text));
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  size_t first = 0;
  while (first < rows.size() && rows[first].empty()) ++first;
  first = std::max(first, rows.size() > platform::kRows - 1 ? rows.size() - (platform::kRows - 1) : 0);
  return std::vector<std::string>(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end());
}

// Written back at the top of the restored screen, a stop's message stays on the terminal
// after the program, as the notice block does after a normal end.
void KeepOnScreen(const std::vector<std::string>& rows) {
  platform::ConWindow(1, 1, platform::kColumns, platform::kRows);
  platform::ConClearScreen();
  for (size_t i = 0; i < rows.size(); ++i) {
    platform::ConGotoXY(1, static_cast<int>(i) + 1);
    platform::ConWrite(rows[i]);
  }
  platform::ConGotoXY(1, static_cast<int>(rows.size()) + 1);
}

// PressAnyKey, answering the character of the key that was pressed.
uint8_t PressAnyKeyAnswering() {
  Message();
  WriteText(" PRESS ANY KEY ");
  Normal();
  MiddleBeep();
  WaitForKey();
  const uint8_t pressed = lastKey.ch;
  ClearAndForget();
  return pressed;
}

}  // namespace

void TwoNewLines() {
  NewLine();
  NewLine();
}

void ClearAndForget() {
  Normal();
  ClearScreen();
  lastKey.ch = 0;
  lastKey.code = 0;
}

void WriteNotice(int column, int row) {
  for (int i = 0; i < 5; ++i) WriteAt(column, row + i, PadRight(kNoticeLines[i], kNoticeWidth));
  WriteAt(column, row + 5, std::string(kNoticeWidth, ' '));
}

void PressAnyKey() { (void)PressAnyKeyAnswering(); }

void MessageLine(std::string_view text) { WriteLine(text); }

void ReportNoMemory() {
  Normal();
  ClearScreen();
  WriteAt(10, 10, "Insufficient memory available for this function... ");
  PressAnyKey();
}

void ReportUnusableFile() {
  messages.unusableFile = true;
  NewLine();
  WriteText("   Unusable file  ....   ");
  PressAnyKey();
}

void ReportIncompatibleFile() {
  if (messages.lastIoResult == 0) return;
  MessageLine("   Incompatible file format.");
  ReportUnusableFile();
}

std::string LineWithPath(std::string_view before, std::string_view path, std::string_view after) {
  const size_t room = platform::kColumns - (kMessageColumn - 1) - before.size() - after.size();
  return std::string(before) + PathToFit(path, room) + std::string(after);
}

bool ReportCannotUpdate(std::string_view name) {
  ClearAndForget();
  WriteAt(kMessageColumn, 13, LineWithPath("Unable to update ", name));
  WriteAt(10, 15, "Check write-protect tab.");
  // a folder or a disk that never takes the file must not hold the program for ever
  WriteAt(10, 19, "Or press Esc to give up without saving.");
  WriteAt(10, 17, "Correct, then ");
  if (PressAnyKeyAnswering() != key::kEscape) return true;
  WriteAt(kMessageColumn, 13, LineWithPath("", name, " was not saved."));
  GotoXY(1, 14);
  return false;
}

void ReportNotFound(std::string_view fileName) {
  MessageLine("");
  MessageLine("  " + std::string(fileName) + " not found in current directory." +
              "  **************");
  MessageLine("");
  MessageLine("  You must change to a directory containing  ");
  MessageLine("  this file before you run this program. ");
}

void ReportWriteFailure(std::string_view name) {
  ClearAndForget();
  WriteAt(kMessageColumn, 13, LineWithPath("Serious failure writing to ", name));
  GotoXY(1, 14);
  FatalStop();
}

void ReportReadFailure(int result, std::string_view name) {
  MessageLine("   Error " + std::to_string(result) + " reading " + std::string(name));
  PressAnyKey();
  RestoreScreen();
  platform::ExitProgram(result);
}

void FatalStop() {
  TwoNewLines();
  WriteText("   Ending because of error noted above ... ");
  const std::vector<std::string> said = RowsWithText();  // without the key prompt
  PressAnyKey();
  RestoreScreen();
  KeepOnScreen(said);
  platform::ExitProgram(1);
}

void SevereStop() {
  NewLine();
  WriteText("   THIS IS A SEVERE ERROR ... ");
  const std::vector<std::string> said = RowsWithText();
  WriteLine("PRESS ANY KEY");
  RestoreCursorShape();
  platform::Backend& sys = platform::Sys();
  sys.FlushTypeAhead();
  while (!sys.KeyWaiting()) sys.WaitForInput(50);  // the keyboard only: no mouse
  (void)sys.ReadKey();
  ClearScreen();
  KeepOnScreen(said);
  platform::ExitProgram(1);
}

void RestoreScreen() {
  messages.dataBufferTaken = false;
  platform::ConSetVideoMode(messages.startVideoMode);
  RestoreCursorShape();
  platform::ConSetBackground(kBlack);
  platform::ConSetForeground(kWhite);
  ClearScreen();
}

void ChoicePrompt(int column, int row, std::string_view first, std::string_view second,
                  std::string_view third) {
  const std::string_view texts[3] = {first, second, third};
  const int count = third.empty() ? 2 : 3;
  do {
    DrawButtons(column, row, texts, count);
    inputState.stepExtraX = 20;
    inputState.stepExtraY = 20;
    ReadInput();
    if (lastKey.ch == 27 && count == 3) {
      messages.choice = 3;
      lastKey.ch = 13;
    }
    const char typed = platform::UpperAscii(static_cast<char>(lastKey.ch));
    for (int i = 1; i <= count; ++i) {
      if (!texts[i - 1].empty() && typed == texts[i - 1][0]) {
        messages.choice = static_cast<uint8_t>(i);
        lastKey.ch = 13;
      }
    }
    if (lastKey.code == 75 && messages.choice > 0) --messages.choice;
    if (lastKey.code == 77) ++messages.choice;
    if (messages.choice < 1) messages.choice = 1;
    if (messages.choice > count) messages.choice = static_cast<uint8_t>(count);
  } while (lastKey.ch != 13);
}

void ConfirmAction() {
  Normal();
  WriteAt(20, 10, "ARE YOU SURE THAT YOU WANT TO DO THIS ?");
  HighBeep();
  ChoicePrompt(32, 12, "Yes", "No", "");
}

void ConfirmExit() {
  ClearAndForget();
  WriteAt(24, 7, "YOU ARE ABOUT TO EXIT THE PROGRAM ");
  messages.choice = 1;
  ConfirmAction();
}

bool CheckRequiredFile(std::string_view name) {
  Normal();
  const std::string fileName = std::string(name) + ".CAL";
  std::vector<std::string> lines;
  const int read = platform::ReadTextLines(fileName, lines);
  // a file too large for its kind is there all the same: its loader refuses it
  if (read != platform::kDosOk && read != platform::kDosInvalidData) {
    ReportNotFound(fileName);
    return false;
  }
  // empty as the loaders read it: a file that ends before its first line has nothing in it
  if (lines.empty()) {
    MessageLine("");
    MessageLine("  " + fileName + " is empty.  ********");
    return false;
  }
  return true;
}
