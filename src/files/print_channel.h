#pragma once
// The one route of every printout: to the printer ports LPT1-LPT3 or to a print file in the
// current directory, chosen by the print key that asked for it. The printer is tested before
// every character (ESC or the right button cancels), and full-screen notices tell how the
// printout started and how it ended. Callers hand it finished CP437 text.
//
// A printing screen calls OpenPrintChannel once (right after it read one of the print keys,
// IsPrintKey of toolkit/widgets.h), then any number of PrintHeader, PrintSourceLine and
// PrintText, then ClosePrintChannel once. Once printError is set nothing more is sent or
// shown until the next printout opens, so loops over long lists test it to stop early.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/print_output.h"

enum class PrinterStatus : uint8_t {
  kReady,
  kPaperOut,
  kBusy,
  kOffline,
  kIoError,
  kWriteFailed,  // the operating system refused a character
  kCancelled,    // ESC or the right mouse button
  kNone,         // a print file's failure names no printer cause
};

enum class PrintScope : uint8_t { kWhole, kCurrent };

// The printError of a printer that did not answer Ready, or of a cancel.
constexpr int16_t kPrinterNotReady = 800;
// destinations[kPrintFileIndex] is the print file.
constexpr uint8_t kPrintFileIndex = 3;

struct PrintChannelState {
  std::string destinations[4] = {"LPT1", "LPT2", "LPT3", "xxx.PRT"};
  uint8_t destinationIndex = 0;
  std::string destinationName;
  PrintScope printScope = PrintScope::kWhole;
  PrinterStatus printerStatus = PrinterStatus::kReady;
  int16_t printError = 0;  // 0, a DOS error number, or kPrinterNotReady
  platform::PrintOutput printFile;
};
extern PrintChannelState printChannel;

// What a print key asks for: the destination index and the scope.
struct PrintRequest {
  uint8_t destinationIndex = 0;
  PrintScope scope = PrintScope::kWhole;
};
PrintRequest PrintRequestOf(uint8_t code);  // code: one of the eight print keys
// The printer BIOS status byte read in the order the causes are told apart.
PrinterStatus PrinterStatusOf(uint8_t statusByte);
// The cause a failure notice ends with ("" for Ready and None).
std::string_view PrinterCauseText(PrinterStatus status);

// fileName: the print file of this kind of printout ("CPYEAR.PRT"), without drive or folder.
// Takes destination and scope from lastKey.code.
void OpenPrintChannel(std::string_view fileName);
void PrintText(std::string_view text);  // sent as it is: the caller adds CR LF and form feeds
void PrintHeader();                     // form feed, "    VESPRA", CR LF
void PrintSourceLine();                 // " Source file " + currentFile's full path, CR LF
void ClosePrintChannel();               // CR LF, close, the completion notice
