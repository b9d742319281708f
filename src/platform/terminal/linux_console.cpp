#include "platform/terminal/linux_console.h"

#include <linux/kd.h>
#include <linux/keyboard.h>
#include <linux/tiocl.h>
#include <sys/ioctl.h>

#include <algorithm>

#include "platform/platform.h"

namespace platform::terminal {

std::string LinuxToneSequence(int hertz, int milliseconds) {
  return "\x1b[10;" + std::to_string(std::clamp(hertz, 21, 32767)) + "]\x1b[11;" +
         std::to_string(std::clamp(milliseconds, 1, 2000)) + "]\a";
}

uint8_t ShiftFlagsOfConsole(int shiftState, int lockFlags) {
  uint8_t flags = 0;
  if (shiftState & (1 << KG_SHIFTL)) flags |= kLeftShift;
  if (shiftState & (1 << KG_SHIFTR)) flags |= kRightShift;
  // a keymap without the left and right shifts only reports Shift
  if ((shiftState & (1 << KG_SHIFT)) && !(flags & (kLeftShift | kRightShift))) flags |= kLeftShift;
  if (shiftState & ((1 << KG_CTRL) | (1 << KG_CTRLL) | (1 << KG_CTRLR))) flags |= kCtrl;
  if (shiftState & ((1 << KG_ALT) | (1 << KG_ALTGR))) flags |= kAlt;
  if (lockFlags & LED_CAP) flags |= kCapsLock;
  return flags;
}

std::optional<uint8_t> ReadConsoleShiftFlags(int fd) {
  char request = TIOCL_GETSHIFTSTATE;
  if (ioctl(fd, TIOCLINUX, &request) != 0) return std::nullopt;
  char locks = 0;
  if (ioctl(fd, KDGKBLED, &locks) != 0) locks = 0;
  return ShiftFlagsOfConsole(static_cast<uint8_t>(request), locks);
}

}  // namespace platform::terminal
