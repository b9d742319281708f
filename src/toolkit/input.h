#pragma once
// Reading the keyboard and the mouse into LastKey, the beeps, the speed measurement and
// the free-memory test.

#include <cstdint>
#include <string>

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
  bool soundOn = true;
  bool cancel = false;  // PollForCancel's answer
};
extern InputState inputState;

// Scan codes the screens test.
namespace key {
constexpr uint8_t kEnter = 13, kEscape = 27, kTab = 9, kBackspace = 8, kBlank = 32;
constexpr uint8_t kShiftTab = 15, kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64,
                  kF7 = 65, kF8 = 66, kF9 = 67, kF10 = 68, kHome = 71, kUp = 72, kPgUp = 73,
                  kLeft = 75, kRight = 77, kEnd = 79, kDown = 80, kPgDn = 81, kInsert = 82,
                  kDelete = 83, kAltX = 45;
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
