#include "platform/host/printer_port.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/host/cups_queue.h"

namespace platform::host {

uint8_t BiosPrinterStatus(int statusRegister) {
  return static_cast<uint8_t>((statusRegister & 0xF8) ^ (LP_PERRORP | LP_PACK));
}

std::string PrinterDevicePath(int port) {
  if (port < 1 || port > 3) return "";
  return "/dev/lp" + std::to_string(port - 1);
}

std::string ExistingPrinterDevice(int port) {
  const std::string path = PrinterDevicePath(port);
  if (path.empty()) return "";
  if (access(path.c_str(), F_OK) == 0) return path;
  if (!CupsClientInstalled()) return "";
  // no parallel printer: the printout goes to the port's spool file, made empty here
  const std::string spool = SpoolPath(port);
  const int fd = open(spool.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return "";
  close(fd);
  return spool;
}

uint8_t ReadPrinterStatus(int port) {
  const std::string path = PrinterDevicePath(port);
  if (path.empty()) return kPrinterAbsent;
  if (access(path.c_str(), F_OK) != 0) return CupsClientInstalled() ? kPrinterSpooled : kPrinterAbsent;
  // without O_NONBLOCK the driver refuses to open a port whose printer is not ready
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return kPrinterAbsent;
  int status = 0;
  const bool read = ioctl(fd, LPGETSTATUS, &status) == 0;
  close(fd);
  return read ? BiosPrinterStatus(status) : kPrinterAbsent;
}

}  // namespace platform::host
