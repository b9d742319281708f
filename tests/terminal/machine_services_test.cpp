#include <gtest/gtest.h>

#include <linux/kd.h>
#include <linux/keyboard.h>

#include <vector>

#include "platform/host/printer_port.h"
#include "platform/terminal/linux_console.h"
#include "platform/terminal/virtual_mouse.h"

using namespace platform;
using namespace platform::host;
using namespace platform::terminal;

namespace {

MouseReport Report(MouseReport::Action action, uint8_t button, int column, int row) {
  MouseReport r;
  r.action = action;
  r.button = button;
  r.column = column;
  r.row = row;
  return r;
}

MouseReport Motion(int column, int row) { return Report(MouseReport::kMotion, 3, column, row); }

VirtualMouse CentredMouse() {
  VirtualMouse mouse;
  mouse.SetPosition(320, 100);
  return mouse;
}

}  // namespace

TEST(VirtualMouse, MovesByTheCellsCrossedAroundWhereItWasPut) {
  VirtualMouse mouse = CentredMouse();
  mouse.Queue(Motion(10, 5));  // the first report only tells where the pointer is
  mouse.Queue(Motion(13, 5));
  MouseState state = mouse.Read();
  EXPECT_EQ(state.x, 320 + 3 * kUnitsPerColumn);
  EXPECT_EQ(state.y, 100);
  mouse.Queue(Motion(13, 3));
  mouse.Queue(Motion(12, 3));  // replaces the unread report before it, losing nothing
  mouse.Queue(Motion(11, 2));
  state = mouse.Read();
  EXPECT_EQ(state.x, 320 + 1 * kUnitsPerColumn);
  EXPECT_EQ(state.y, 100 - 3 * kUnitsPerRow);
  mouse.SetPosition(320, 100);  // recentred by the program after an event
  mouse.Queue(Motion(11, 3));
  state = mouse.Read();
  EXPECT_EQ(state.x, 320);
  EXPECT_EQ(state.y, 100 + kUnitsPerRow);
  mouse.Queue(Report(MouseReport::kWheelDown, 1, 11, 3));
  EXPECT_EQ(mouse.Read().y, 100 + 2 * kUnitsPerRow);  // the wheel moves the pointer a row
}

TEST(VirtualMouse, APressAndReleaseThatArriveTogetherAreSeenOneAfterTheOther) {
  struct Case {
    const char* name;
    std::vector<MouseReport> reports;
    std::vector<uint8_t> buttonsRead;
  };
  const Case cases[] = {
      {"click", {Report(MouseReport::kPress, 0, 5, 5), Report(MouseReport::kRelease, 0, 5, 5)}, {1, 0, 0}},
      {"right click", {Report(MouseReport::kPress, 2, 5, 5), Report(MouseReport::kRelease, 2, 5, 5)}, {2, 0, 0}},
      {"both buttons", {Report(MouseReport::kPress, 0, 5, 5), Report(MouseReport::kPress, 2, 5, 5)}, {1, 3, 3}},
      {"old release form", {Report(MouseReport::kPress, 0, 5, 5), Report(MouseReport::kRelease, 3, 5, 5)}, {1, 0, 0}},
      {"lost release mended by motion", {Report(MouseReport::kPress, 0, 5, 5), Motion(6, 5)}, {1, 0, 0}},
      {"drag", {Report(MouseReport::kPress, 0, 5, 5), Report(MouseReport::kMotion, 0, 9, 5)}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualMouse mouse = CentredMouse();
    for (const MouseReport& r : c.reports) mouse.Queue(r);
    EXPECT_TRUE(mouse.TakeFresh());
    std::vector<uint8_t> read;
    for (size_t i = 0; i < c.buttonsRead.size(); ++i) read.push_back(mouse.Read().buttons);
    EXPECT_EQ(read, c.buttonsRead);
  }
}

TEST(VirtualMouse, ReportsLeftWaitingCountAsFreshAgain) {
  VirtualMouse mouse = CentredMouse();
  mouse.Queue(Report(MouseReport::kPress, 0, 5, 5));
  mouse.Queue(Report(MouseReport::kRelease, 0, 5, 5));
  EXPECT_TRUE(mouse.TakeFresh());
  EXPECT_FALSE(mouse.TakeFresh());
  mouse.Read();                     // the press; the release still waits
  EXPECT_TRUE(mouse.TakeFresh());   // so the next wait for input must not sleep
  mouse.Read();
  EXPECT_FALSE(mouse.TakeFresh());  // nothing left: a wait may sleep
}

TEST(LinuxConsole, ShiftStateAndLocksAsBiosShiftFlags) {
  struct Case {
    int shift, locks;
    uint8_t flags;
  };
  const Case cases[] = {
      {0, 0, 0},
      {1 << KG_SHIFT, 0, kLeftShift},
      {(1 << KG_SHIFT) | (1 << KG_SHIFTR), 0, kRightShift},
      {(1 << KG_SHIFT) | (1 << KG_SHIFTL) | (1 << KG_SHIFTR), 0, kLeftShift | kRightShift},
      {1 << KG_CTRL, 0, kCtrl},
      {1 << KG_ALT, 0, kAlt},
      {1 << KG_ALTGR, 0, kAlt},
      {0, LED_CAP, kCapsLock},
      {0, LED_NUM | LED_SCR, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shift state " << c.shift << ", locks " << c.locks);
    EXPECT_EQ(ShiftFlagsOfConsole(c.shift, c.locks), c.flags);
  }
  EXPECT_EQ(LinuxToneSequence(784, 12), "\x1b[10;784]\x1b[11;12]\a");
}

TEST(PrinterPort, StatusRegisterAsThePrinterBiosReportsIt) {
  struct Case {
    const char* name;
    int reg;
    uint8_t bios;
  };
  // register bits: 0x80 not busy, 0x40 acknowledge (low active), 0x20 paper out, 0x10 selected,
  // 0x08 error (low active)
  const Case cases[] = {
      {"ready", 0xD8, 0x90},
      {"out of paper", 0xF8, 0xB0},
      {"busy", 0x58, 0x10},
      {"offline", 0xC8, 0x80},
      {"error", 0xD0, 0x98},
      {"acknowledging", 0x98, 0xD0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BiosPrinterStatus(c.reg), c.bios);
  }
}

TEST(PrinterPort, APortWithoutADeviceReadsAsOffline) {
  EXPECT_EQ(ReadPrinterStatus(0), kPrinterAbsent);
  EXPECT_EQ(ReadPrinterStatus(4), kPrinterAbsent);
  EXPECT_EQ(PrinterDevicePath(1), "/dev/lp0");
  EXPECT_EQ(PrinterDevicePath(3), "/dev/lp2");
  EXPECT_EQ(PrinterDevicePath(4), "");
  // tested in the printer BIOS's order: paper out, busy, then not selected
  EXPECT_FALSE(kPrinterAbsent & kPrinterOutOfPaper);
  EXPECT_TRUE(kPrinterAbsent & kPrinterNotBusy);
  EXPECT_FALSE(kPrinterAbsent & kPrinterSelected);
}
