#pragma once
// The message screens, prompts and stops that every screen shares.

#include <cstdint>
#include <string>
#include <string_view>

struct MessageState {
  uint8_t choice = 1;          // the answer of the button prompts: 1, 2 or 3
  bool unusableFile = false;   // set by ReportUnusableFile
  int16_t lastIoResult = 0;    // result of the last file operation whose result was taken
  bool dataBufferTaken = false;
  int startVideoMode = 3;
};
extern MessageState messages;

void TwoNewLines();
void ClearAndForget();
void WriteNotice(int column, int row);
void PressAnyKey();
void MessageLine(std::string_view text);  // the text, then the end of the line

// The file messages stand at column 10: a line of one, with its path cut from the left so
// that the line ends by column 80.
constexpr int kMessageColumn = 10;
std::string LineWithPath(std::string_view before, std::string_view path, std::string_view after = "");

void ReportNoMemory();
void ReportUnusableFile();
void ReportIncompatibleFile();
// The retry screen: true when the user asks for a new attempt; false when Escape gave up,
// with "<name> was not saved." on a cleared screen and the cursor on the row below it.
[[nodiscard]] bool ReportCannotUpdate(std::string_view name);
void ReportNotFound(std::string_view fileName);
void ReportWriteFailure(std::string_view name);
// A data file that cannot be read while it is loaded ends the program with the system's
// error number as its exit code.
[[noreturn]] void ReportReadFailure(int result, std::string_view name);

[[noreturn]] void FatalStop();
[[noreturn]] void SevereStop();
void RestoreScreen();

void ChoicePrompt(int column, int row, std::string_view first, std::string_view second,
                  std::string_view third);
void ConfirmAction();
void ConfirmExit();
[[nodiscard]] bool CheckRequiredFile(std::string_view name);
