#pragma once
// Reading the keyboard and the mouse into LastKey, the beeps, the speed measurement and
// the free-memory test.

#include <cstdint>
#include <string>

#include "platform/pc_keys.h"

struct LastKeyRecord {
  uint8_t ch = 0;    // the character; 0 for an extended key
  uint8_t code = 0;  // extended scan code or a mouse code; 0 for an ordinary key
  uint8_t repeat = 1;
  bool fromMouse = false;
};
extern LastKeyRecord lastKey;

struct InputState {
  bool caseState = false;
  bool insertMode = true;
  uint8_t clockColumn = 0, clockRow = 0;  // ClockSpot; column 0 means none
  bool keepTypeAhead = false;
  bool autoRepeatEnter = false;
  int16_t stepExtraX = 0, stepExtraY = 0;  // MouseStepExtra
  bool panelShown = false;  // set by the help panel when it draws itself before a read
  int pickerOpen = 0;       // the date-part picker open now: 1 year, 2 month, 3 day
  std::string clockText;
  bool mousePresent = false;
  int stepX = 11, stepY = 9;
  int repeatDelay = 15;
  int speedFactor = 1;
  int speedHundredths = 0;  // how long MeasureSpeed's screen writes took
  bool soundOn = true;
  bool cancel = false;  // PollForCancel's answer
};
extern InputState inputState;

// The keys the screens test: the characters of the control keys, and the scan codes.
namespace key {
using namespace platform::scan;
constexpr uint8_t kEnter = 13, kEscape = 27, kTab = 9, kBackspace = 8, kBlank = 32;
constexpr uint8_t kAltX = platform::AltCode('x');
}  // namespace key

enum class Buttons { kNone, kLeft, kRight, kBoth };

void ReadInput();
void WaitForKey();
bool PollForCancel();
void InitMouse();
Buttons MouseButtons();
void WaitButtonsUp();
void RecentreMouse();
void LowBeep();
void MiddleBeep();
void HighBeep();
void MeasureSpeed();
void HasFreeMemory(bool& flag, int32_t size);
bool ShiftHeld();
void Pause(int milliseconds);
