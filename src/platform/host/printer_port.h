#pragma once
// The PC's printer ports LPT1-LPT3 as the host's parallel printers /dev/lp0-/dev/lp2.

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace platform::host {

// A port without a printer device answers as the printer BIOS does for a port with nothing
// ready behind it: not busy, not selected, I/O error and time-out, which reads as offline.
constexpr uint8_t kPrinterAbsent = kPrinterNotBusy | kPrinterIoError | kPrinterTimeout;

// The parallel port's status register (LPGETSTATUS) as the printer BIOS reports it: the
// error and acknowledge lines are active low there, set bits in the BIOS status.
uint8_t BiosPrinterStatus(int statusRegister);

std::string PrinterDevicePath(int port);  // "/dev/lp0" for port 1; "" outside 1-3
std::string ExistingPrinterDevice(int port);  // the same, or "" when the host has no such device
uint8_t ReadPrinterStatus(int port);

}  // namespace platform::host
