#pragma once
// The PC's printer ports LPT1-LPT3 as the host's parallel printers /dev/lp0-/dev/lp2.

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace platform::host {

// A port without a printer device answers as the printer BIOS does for a port with nothing
// ready behind it: not busy, not selected, I/O error and time-out, which reads as offline.
constexpr uint8_t kPrinterAbsent = kPrinterNotBusy | kPrinterIoError | kPrinterTimeout;
// A port that prints through CUPS is always ready: the queue answers when the job is handed over.
constexpr uint8_t kPrinterSpooled = kPrinterNotBusy | kPrinterSelected;

// The parallel port's status register (LPGETSTATUS) as the printer BIOS reports it: the
// error and acknowledge lines are active low there, set bits in the BIOS status.
uint8_t BiosPrinterStatus(int statusRegister);

std::string PrinterDevicePath(int port);  // "/dev/lp0" for port 1; "" outside 1-3
// The same, or the port's CUPS spool file when the host has no such device and a CUPS
// client is installed; "" otherwise.
std::string ExistingPrinterDevice(int port);
uint8_t ReadPrinterStatus(int port);

}  // namespace platform::host
