// The print channel on the headless backend: the destination and scope of each print key,
// the printer's status byte read before every character, ESC during a busy wait, the
// notices, and a print file that cannot be made or written.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/current_file.h"
#include "files/print_channel.h"
#include "harness/headless_run.h"
#include "platform/dos_files.h"
#include "toolkit/input.h"

using namespace harness;

namespace {

constexpr const char* kHeader = "\f    VESPRA\r\n";
constexpr uint8_t kReady = platform::kPrinterNotBusy | platform::kPrinterSelected;
constexpr uint8_t kBusy = platform::kPrinterSelected;
constexpr uint8_t kOffline = platform::kPrinterNotBusy;

std::string HostFile(const std::string& path) {
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    for (int c; (c = std::fgetc(f)) != EOF;) bytes += static_cast<char>(c);
    std::fclose(f);
  }
  return bytes;
}

// Runs a printout on the program thread as a printing screen does right after a print key.
void StartPrintout(Headless& run, uint8_t printKey, std::function<void()> printout) {
  run.Start([printKey, printout] {
    lastKey.ch = 0;
    lastKey.code = printKey;
    printout();
  });
}

// Stops the printout until the test goes on with run.Keys({Wait(1)}).
void HoldPrintout() { platform::Sys().WaitForInput(10); }

// The printer of a port writes into a host file of the test.
std::string AttachPrinter(Headless& run, int port, uint8_t status) {
  const std::string device = run.DriveD() + "/lp" + std::to_string(port);
  if (FILE* f = std::fopen(device.c_str(), "wb")) std::fclose(f);
  run.Backend().SetPrinterStatus(port, status);
  run.Backend().SetPrinterDevice(port, device);
  return device;
}

std::string Notice(const Headless& run) { return run.Screen().Text(10, 10, 70); }
std::string Padded(std::string text) { return text.append(70 - text.size(), ' '); }

}  // namespace

TEST(PrintChannel, EachPrintKeyChoosesItsDestinationAndScope) {
  struct Case { uint8_t code; uint8_t index; PrintScope scope; };
  const Case cases[] = {
      {0x68, 0, PrintScope::kWhole},   {0x69, 1, PrintScope::kWhole},
      {0x6A, 2, PrintScope::kWhole},   {0x6E, 3, PrintScope::kWhole},
      {0x78, 0, PrintScope::kCurrent}, {0x79, 1, PrintScope::kCurrent},
      {0x7A, 2, PrintScope::kCurrent}, {0x7E, 3, PrintScope::kCurrent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << int(c.code));
    EXPECT_EQ(PrintRequestOf(c.code).destinationIndex, c.index);
    EXPECT_EQ(PrintRequestOf(c.code).scope, c.scope);
  }
}

TEST(PrintChannel, TheStatusByteIsReadPaperFirstThenBusyOfflineAndError) {
  struct Case { uint8_t status; PrinterStatus expected; const char* cause; };
  const Case cases[] = {
      {0x90, PrinterStatus::kReady, ""},
      {0xD1, PrinterStatus::kReady, ""},  // acknowledge and time-out are not looked at
      {0xA0, PrinterStatus::kPaperOut, "Printer is not responding - out of paper?"},  // offline too
      {0x30, PrinterStatus::kPaperOut, "Printer is not responding - out of paper?"},
      {0x10, PrinterStatus::kBusy, "Printer is unavailable."},
      {0x00, PrinterStatus::kBusy, "Printer is unavailable."},
      {0x80, PrinterStatus::kOffline, "Printer is offline."},
      {0x89, PrinterStatus::kOffline, "Printer is offline."},  // a port the host lacks
      {0x98, PrinterStatus::kIoError, "Printer failure."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status 0x" << std::hex << int(c.status));
    EXPECT_EQ(PrinterStatusOf(c.status), c.expected);
    EXPECT_EQ(PrinterCauseText(PrinterStatusOf(c.status)), c.cause);
  }
  EXPECT_EQ(PrinterCauseText(PrinterStatus::kWriteFailed), "Printer failure.");
  EXPECT_EQ(PrinterCauseText(PrinterStatus::kCancelled), "Printing cancelled.");
  EXPECT_EQ(PrinterCauseText(PrinterStatus::kNone), "");
}

TEST(PrintChannel, AFileGetsExactlyTheBytesSentAndAnEarlierOneIsTruncated) {
  Headless run;
  run.Install();
  run.WriteFile("CPTEST.PRT", std::string(500, 'x'));
  currentFile.fullPath = "C:\\VESPRA\\VESPRA.EVT";
  StartPrintout(run, 0x7E, [] {
    OpenPrintChannel("CPTEST.PRT");
    HoldPrintout();
    PrintHeader();
    PrintSourceLine();
    PrintText("");  // sends nothing, shows nothing
    PrintText("caf\x82 \xcd\r\n");  // CP437 goes out as it is
    HoldPrintout();
    PrintText("B");  // ESC was typed: a file cannot be cancelled
    ClosePrintChannel();
  });
  EXPECT_EQ(Notice(run), Padded("Printing to CPTEST.PRT.  "));  // no cancel hint
  EXPECT_EQ(printChannel.printScope, PrintScope::kCurrent);
  run.Keys({Wait(1), Esc});
  EXPECT_EQ(Notice(run), Padded("     Printing to CPTEST.PRT is complete."));
  EXPECT_EQ(run.Screen().Text(10, 13, 15), " PRESS ANY KEY ");
  run.Keys({Enter});
  EXPECT_TRUE(run.ExitCode().has_value());
  EXPECT_EQ(run.ReadFile("CPTEST.PRT"), std::string(kHeader) +
                                            " Source file C:\\VESPRA\\VESPRA.EVT\r\n" +
                                            "caf\x82 \xcd\r\nB\r\n");
  EXPECT_EQ(printChannel.destinations[3], "CPTEST.PRT");  // kept for the next printout
}

TEST(PrintChannel, APortIsTestedWhenOpenedAndEveryCauseHasItsNotice) {
  struct Case { int port; uint8_t status; bool device; uint8_t key; const char* notice; int16_t error; };
  const Case cases[] = {
      {1, kReady, true, 0x68, "Printing to LPT1.   Press <ESC> To Cancel. ", 0},
      {2, kReady, true, 0x79, "Printing to LPT2.   Press <ESC> To Cancel. ", 0},
      {2, kOffline, true, 0x69, "Unable to print on LPT2.  Printer is offline.", 800},
      {3, 0x30, true, 0x7A, "Unable to print on LPT3.  Printer is not responding - out of paper?", 800},
      {1, kBusy, true, 0x78, "Unable to print on LPT1.  Printer is unavailable.", 800},
      {2, 0x98, true, 0x69, "Unable to print on LPT2.  Printer failure.", 800},
      {3, kReady, false, 0x6A, "Unable to print on LPT3.  ", platform::kDosDriveNotReady},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    Headless run;
    run.Install();
    const std::string device = AttachPrinter(run, c.port, c.status);
    if (!c.device) run.Backend().SetPrinterDevice(c.port, "");
    StartPrintout(run, c.key, [] {
      OpenPrintChannel("CPTEST.PRT");
      HoldPrintout();
      PrintText("AB");
      ClosePrintChannel();
    });
    EXPECT_EQ(Notice(run), Padded(c.notice)) << run.Screen().Dump();
    EXPECT_EQ(printChannel.printError, c.error);
    if (c.error == 0) {
      EXPECT_NE(run.Screen().Foreground(30, 10), run.Screen().Foreground(10, 10));  // the hint
      run.Keys({Wait(1)});
      EXPECT_EQ(Notice(run), Padded("     Printing to LPT" + std::to_string(c.port) + " is complete."));
      run.Keys({Enter});
      EXPECT_EQ(HostFile(device), "AB\r\n");
    } else {
      run.Keys({Enter, Wait(1)});  // the notice once; nothing more is sent or shown
      EXPECT_EQ(Notice(run), Padded(""));
      EXPECT_EQ(HostFile(device), "");
    }
    EXPECT_TRUE(run.ExitCode().has_value());
    EXPECT_FALSE(run.Backend().KeyWaiting());
  }
}

TEST(PrintChannel, ABusyPrinterIsWaitedForAndEscapeOrTheRightButtonThereCancels) {
  struct Case { const char* what; std::vector<Input> cancel; };
  const Case cases[] = {
      {"Escape", {Esc}},
      {"the right button", {MouseButtons(platform::kRightButton), MouseButtons(0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Headless run;
    run.Install();
    const std::string device = AttachPrinter(run, 1, kReady);
    platform::HeadlessBackend* backend = &run.Backend();
    StartPrintout(run, 0x68, [backend] {
      InitMouse();
      OpenPrintChannel("CPTEST.PRT");
      PrintHeader();
      backend->SetPrinterStatus(1, kBusy);
      PrintText("AB");
      PrintText("CD");
      ClosePrintChannel();
    });
    // waiting for the printer: the printout's notice stays, nothing is reported
    EXPECT_EQ(Notice(run), Padded("Printing to LPT1.   Press <ESC> To Cancel. "));
    run.Keys({Wait(1), Wait(1), 'x', Wait(1)});  // another key is read and dropped
    EXPECT_EQ(Notice(run), Padded("Printing to LPT1.   Press <ESC> To Cancel. "));
    run.Keys(c.cancel);
    EXPECT_EQ(Notice(run), Padded("Printing cancelled.")) << run.Screen().Dump();
    EXPECT_EQ(printChannel.printerStatus, PrinterStatus::kCancelled);
    EXPECT_EQ(printChannel.printError, kPrinterNotReady);
    run.Keys({Enter});
    EXPECT_TRUE(run.ExitCode().has_value());
    EXPECT_EQ(HostFile(device), kHeader);
  }
}

TEST(PrintChannel, APrinterGoingOfflineMidPageStopsBeforeTheNextCharacter) {
  Headless run;
  run.Install();
  const std::string device = AttachPrinter(run, 2, kReady);
  platform::HeadlessBackend* backend = &run.Backend();
  int linesTried = 0;
  StartPrintout(run, 0x69, [backend, &linesTried] {
    OpenPrintChannel("CPTEST.PRT");
    PrintHeader();
    for (int line = 1; line <= 40 && printChannel.printError == 0; ++line) {
      ++linesTried;
      if (line == 3) backend->SetPrinterStatus(2, kOffline);
      PrintText("line\r\n");
    }
    ClosePrintChannel();
  });
  EXPECT_EQ(Notice(run), Padded("Unable to print on LPT2.  Printer is offline."));
  run.Keys({Enter});  // one notice: the program ends on this key
  EXPECT_TRUE(run.ExitCode().has_value());
  EXPECT_EQ(linesTried, 3);
  EXPECT_EQ(HostFile(device), std::string(kHeader) + "line\r\nline\r\n");
}

TEST(PrintChannel, AFailureInALongListingShowsItsNoticeOnceAndKeepsWhatWasWritten) {
  Headless run;
  run.Install();
  run.Backend().FailWritesAfter(100, platform::kDosDiskFull);
  int linesTried = 0;
  StartPrintout(run, 0x6E, [&linesTried] {
    OpenPrintChannel("CPLIST.PRT");
    PrintHeader();
    for (int line = 1; line <= 50 && printChannel.printError == 0; ++line) {
      ++linesTried;
      PrintText("a line of the listing\r\n");  // 23 bytes
    }
    ClosePrintChannel();
  });
  EXPECT_EQ(Notice(run), Padded("Unable to print on CPLIST.PRT.  "));
  run.Keys({Enter});
  EXPECT_TRUE(run.ExitCode().has_value());
  EXPECT_EQ(linesTried, 4);  // 13 + 4 x 23 passes 100
  EXPECT_EQ(printChannel.printError, platform::kDosDiskFull);
  EXPECT_EQ(printChannel.printerStatus, PrinterStatus::kNone);
  const std::string written = run.ReadFile("CPLIST.PRT");
  EXPECT_EQ(written.size(), 100u);
  EXPECT_EQ(written.substr(0, 13), kHeader);
}

TEST(PrintChannel, APrintFileThatCannotBeMadeGivesItsNoticeAndChangesNothing) {
  enum class Fault { kRefusedFolder, kFolderOfTheName, kDiskFull };
  struct Case { const char* what; Fault fault; };
  const Case cases[] = {
      {"a folder that takes no new file", Fault::kRefusedFolder},
      {"a folder of the file's name", Fault::kFolderOfTheName},
      {"a full disk", Fault::kDiskFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Headless run;
    run.Install();
    if (c.fault == Fault::kRefusedFolder) run.Backend().RefuseNewFilesIn(run.DataDir());
    if (c.fault == Fault::kFolderOfTheName)
      std::filesystem::create_directory(run.DataDir() + "/CPYEAR.PRT");
    if (c.fault == Fault::kDiskFull) run.Backend().FailWritesAfter(0, platform::kDosDiskFull);
    StartPrintout(run, 0x6E, [] {
      OpenPrintChannel("CPYEAR.PRT");
      PrintHeader();
      ClosePrintChannel();
    });
    EXPECT_EQ(Notice(run), Padded("Unable to print on CPYEAR.PRT.  ")) << run.Screen().Dump();
    EXPECT_EQ(run.Screen().Text(10, 13, 15), " PRESS ANY KEY ");
    run.Keys({Enter});
    EXPECT_TRUE(run.ExitCode().has_value());
    EXPECT_NE(printChannel.printError, 0);
    if (c.fault == Fault::kRefusedFolder) {
      EXPECT_FALSE(run.FileExists("CPYEAR.PRT"));
    }
    if (c.fault == Fault::kFolderOfTheName) {
      EXPECT_TRUE(std::filesystem::is_directory(run.DataDir() + "/CPYEAR.PRT"));
    }
    if (c.fault == Fault::kDiskFull) {
      EXPECT_EQ(run.ReadFile("CPYEAR.PRT"), "");
    }
  }
}

// A port that is a print queue (CUPS where the host has no parallel printer) is handed the
// printout when it is closed; a queue that refuses it gives the printer failure notice.
TEST(PrintChannel, AQueueThatRefusesTheClosedPrintoutIsAPrinterFailure) {
  Headless run;
  run.Install();
  const std::string device = AttachPrinter(run, 2, kReady);
  run.Backend().SetPrintoutRefused(2, true);
  StartPrintout(run, 0x69, [] {
    OpenPrintChannel("CPTEST.PRT");
    PrintText("AB");
    ClosePrintChannel();
  });
  EXPECT_EQ(Notice(run), Padded("Unable to print on LPT2.  Printer failure.")) << run.Screen().Dump();
  EXPECT_EQ(HostFile(device), "AB\r\n");
  run.Keys({Esc});
}
