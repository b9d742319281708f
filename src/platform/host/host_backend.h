#pragma once
// What the backends on a real machine answer alike: the host's clock, memory, drives,
// program path and printer ports.

#include "platform/host/cups_queue.h"
#include "platform/host/host_machine.h"
#include "platform/host/printer_port.h"
#include "platform/platform.h"

namespace platform::host {

class HostBackend : public Backend {
 public:
  LocalTime Now() override { return LocalNow(); }
  int32_t LargestFreeBlock() override { return AvailableMemory(); }
  std::string DriveRoot(char letter) override { return HostDriveRoot(letter); }
  std::string ExecutablePath() override { return RunningExecutable(); }
  uint8_t PrinterStatus(int port) override { return ReadPrinterStatus(port); }
  std::string PrinterDevice(int port) override { return ExistingPrinterDevice(port); }
  bool FinishPrintout(int port) override { return SubmitSpooledPrintout(port); }
};

}  // namespace platform::host
