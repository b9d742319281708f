#include "files/print_channel.h"

#include "files/current_file.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "platform/program_state.h"
#include "toolkit/input.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"

PrintChannelState printChannel;
VESPRA_STATE(printChannel);

namespace {

constexpr uint8_t kFirstWholeKey = 0x68, kWholeFileKey = 0x6E;
constexpr uint8_t kFirstCurrentKey = 0x78, kCurrentFileKey = 0x7E;
// While a busy printer is waited for, the keyboard is looked at this often.
constexpr int kBusyPollMilliseconds = 10;

bool PrintsToFile() { return printChannel.destinationIndex == kPrintFileIndex; }

void ReadPrinterStatus() {
  printChannel.printerStatus =
      PrinterStatusOf(platform::Sys().PrinterStatus(printChannel.destinationIndex + 1));
  if (PollForCancel()) printChannel.printerStatus = PrinterStatus::kCancelled;
}

// A file is never tested and cannot be cancelled; a port is asked and the keyboard polled.
void TestPrinter(bool waitWhileBusy) {
  PrintChannelState& p = printChannel;
  if (PrintsToFile()) {
    p.printError = 0;
    return;
  }
  ReadPrinterStatus();
  while (waitWhileBusy && p.printerStatus == PrinterStatus::kBusy) {
    platform::Sys().WaitForInput(kBusyPollMilliseconds);
    ReadPrinterStatus();
  }
  p.printError = p.printerStatus == PrinterStatus::kReady ? 0 : kPrinterNotReady;
}

void ReportPrintFailure() {
  PrintChannelState& p = printChannel;
  if (p.printError == 0) return;
  Normal();
  ClearScreen();
  GotoXY(10, 10);
  if (p.printerStatus != PrinterStatus::kCancelled)
    WriteText("Unable to print on " + p.destinationName + ".  ");
  if (PrintsToFile()) p.printerStatus = PrinterStatus::kNone;
  WriteText(PrinterCauseText(p.printerStatus));
  GotoXY(10, 13);
  PressAnyKey();
}

// The bytes reach the destination one at a time on a port, each after its printer test.
void SendBytes(std::string_view text) {
  PrintChannelState& p = printChannel;
  if (PrintsToFile()) {
    p.printError = static_cast<int16_t>(p.printFile.Write(text));
    if (p.printError != 0) p.printerStatus = PrinterStatus::kWriteFailed;
    return;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    TestPrinter(true);
    if (p.printError != 0) return;
    p.printError = static_cast<int16_t>(p.printFile.Write(text.substr(i, 1)));
    if (p.printError != 0) {
      p.printerStatus = PrinterStatus::kWriteFailed;
      return;
    }
  }
}

}  // namespace

PrintRequest PrintRequestOf(uint8_t code) {
  if (code < kFirstCurrentKey)
    return {code == kWholeFileKey ? kPrintFileIndex : static_cast<uint8_t>(code - kFirstWholeKey),
            PrintScope::kWhole};
  return {code == kCurrentFileKey ? kPrintFileIndex : static_cast<uint8_t>(code - kFirstCurrentKey),
          PrintScope::kCurrent};
}

PrinterStatus PrinterStatusOf(uint8_t statusByte) {
  using namespace platform;
  if (statusByte & kPrinterOutOfPaper) return PrinterStatus::kPaperOut;
  if (!(statusByte & kPrinterNotBusy)) return PrinterStatus::kBusy;
  if (!(statusByte & kPrinterSelected)) return PrinterStatus::kOffline;
  if (statusByte & kPrinterIoError) return PrinterStatus::kIoError;
  return PrinterStatus::kReady;
}

std::string_view PrinterCauseText(PrinterStatus status) {
  switch (status) {
    case PrinterStatus::kOffline: return "Printer is offline.";
    case PrinterStatus::kPaperOut: return "Printer is not responding - out of paper?";
    case PrinterStatus::kBusy: return "Printer is unavailable.";
    case PrinterStatus::kIoError: case PrinterStatus::kWriteFailed: return "Printer failure.";
    case PrinterStatus::kCancelled: return "Printing cancelled.";
    case PrinterStatus::kReady: case PrinterStatus::kNone: break;
  }
  return "";
}

void OpenPrintChannel(std::string_view fileName) {
  PrintChannelState& p = printChannel;
  p.destinations[kPrintFileIndex] = std::string(fileName);
  const PrintRequest request = PrintRequestOf(lastKey.code);
  p.destinationIndex = request.destinationIndex;
  p.printScope = request.scope;
  p.destinationName = p.destinations[p.destinationIndex];
  p.printerStatus = PrinterStatus::kReady;
  // the destination of a failed printout is let go here, so that this one can have it
  p.printFile = platform::PrintOutput{};
  TestPrinter(false);
  if (p.printError == 0) {
    p.printError = static_cast<int16_t>(
        PrintsToFile() ? p.printFile.CreateFile(p.destinationName)
                       : p.printFile.OpenDevice(platform::Sys().PrinterDevice(p.destinationIndex + 1)));
    Normal();
    ClearScreen();
    WriteAt(10, 10, "Printing to " + p.destinationName + ".  ");
    if (!PrintsToFile()) {
      Message();
      WriteText(" Press <ESC> To Cancel. ");
      Normal();
    }
  }
  ReportPrintFailure();
}

void PrintText(std::string_view text) {
  if (printChannel.printError != 0) return;
  SendBytes(text);
  ReportPrintFailure();
}

void PrintHeader() { PrintText("\f    VESPRA\r\n"); }

void PrintSourceLine() { PrintText(" Source file " + currentFile.fullPath + "\r\n"); }

void ClosePrintChannel() {
  PrintChannelState& p = printChannel;
  if (p.printError != 0) return;
  PrintText("\r\n");
  if (p.printError != 0) return;
  p.printError = static_cast<int16_t>(p.printFile.Close());
  if (p.printError != 0) return;
  if (!PrintsToFile() && !platform::Sys().FinishPrintout(p.destinationIndex + 1)) {
    p.printerStatus = PrinterStatus::kWriteFailed;  // the print queue refused the job
    p.printError = kPrinterNotReady;
    ReportPrintFailure();
    return;
  }
  Normal();
  ClearScreen();
  WriteAt(10, 10, "     Printing to " + p.destinationName + " is complete.");
  GotoXY(10, 13);
  PressAnyKey();
}
