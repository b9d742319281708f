#include "toolkit/input.h"

#include <cstdlib>

#include "calendar/date_texts.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "platform/program_state.h"
#include "toolkit/screen.h"

LastKeyRecord lastKey;
VESPRA_STATE(lastKey);
InputState inputState;
VESPRA_STATE(inputState);

namespace {

constexpr int kRestX = platform::kMouseRestX, kRestY = platform::kMouseRestY;
constexpr int kPollMilliseconds = 50;

// What the mouse did since the read began: nothing, a button was down at entry, or it moved.
enum class Initial { kNone, kHeld, kMoved };

struct MouseRead {
  Initial initial = Initial::kNone;
  uint8_t pending = 0;
  int extraX = 0, extraY = 0;
};

void StepExtrasForThisRead(MouseRead& read) {
  if (inputState.panelShown) return;
  switch (inputState.pickerOpen) {
    case 1: read.extraX = 4; read.extraY = 4; return;
    case 2: read.extraX = 20; read.extraY = 15; return;
    case 3: read.extraX = 8; read.extraY = 6; return;
    default: read.extraX = inputState.stepExtraX; read.extraY = inputState.stepExtraY;
  }
}

// The code of a movement: index 0 no button, 1 left held, 2 right held; 0 for none.
uint8_t MovementCode(int direction, Buttons held) {
  static const uint8_t codes[4][3] = {{75, 85, 0}, {77, 87, 0}, {72, 22, 35}, {80, 32, 38}};
  const int column = held == Buttons::kLeft ? 1 : held == Buttons::kRight ? 2 : 0;
  return codes[direction][column];
}

void CheckMovement(MouseRead& read, Buttons current) {
  const platform::MouseState mouse = platform::Sys().ReadMouse();
  int steps = (mouse.x - kRestX) / (inputState.stepX + read.extraX);
  int direction = -1;
  if (steps != 0) {
    direction = steps < 0 ? 0 : 1;
  } else {
    steps = (mouse.y - kRestY) / (inputState.stepY + read.extraY);
    if (steps != 0) direction = steps < 0 ? 2 : 3;
  }
  if (direction < 0) return;
  read.initial = Initial::kMoved;
  lastKey.repeat = static_cast<uint8_t>(std::abs(steps));
  lastKey.code = MovementCode(direction, current);
  if (lastKey.code == 0) lastKey.repeat = 1;
}

// One look at the mouse; true when the read is over.
bool PollMouse(MouseRead& read) {
  Buttons current = MouseButtons();
  if (inputState.autoRepeatEnter && current == Buttons::kLeft && read.initial == Initial::kNone) {
    Pause(200);
    current = MouseButtons();
  }
  if (current == Buttons::kBoth) {
    read.pending = 0;
    lastKey.code = 60;
    WaitButtonsUp();
  } else if (current == Buttons::kLeft) {
    read.pending = 13;
  } else if (current == Buttons::kRight) {
    read.pending = 27;
  }
  if (current == Buttons::kNone) {
    // a click counts when the button is released, if nothing moved and none was down before
    if (read.initial != Initial::kNone) return true;
    lastKey.ch = read.pending;
  } else if (inputState.autoRepeatEnter && read.pending == 13) {
    lastKey.ch = 13;
    Pause(inputState.repeatDelay);
  }
  if (lastKey.ch == 0 && lastKey.code == 0) CheckMovement(read, current);
  if (lastKey.ch == 0 && lastKey.code == 0) return false;
  RecentreMouse();
  lastKey.fromMouse = true;
  return true;
}

void UpdateClock() {
  std::string text = NowText(platform::Sys().Now());
  if (text == inputState.clockText) return;
  inputState.clockText = text;
  // the clock is written over whatever window is in force and leaves the cursor where it was
  platform::ConWriteOver(inputState.clockColumn, inputState.clockRow, text);
}

void ApplyTranslations() {
  if (lastKey.code == key::kAltX || lastKey.code == key::kF3) {
    lastKey.ch = key::kEscape;
    lastKey.code = 0;
  } else if (lastKey.code == key::kF7) {
    lastKey.code = key::kPgUp;
  } else if (lastKey.code == key::kF8) {
    lastKey.code = key::kPgDn;
  }
}

// An editing field shows the cursor before it waits (the reader hides it after every read):
// what is pasted then is its text, not keys typed ahead.
bool TextFieldWaits() {
  const platform::Frame& frame = platform::ConFrame();
  const bool cursorShown = (frame.cursorStart & 0x20) == 0 && frame.cursorStart <= frame.cursorEnd;
  return cursorShown && !inputState.panelShown;
}

void FlushTypeAhead(platform::Backend& sys) {
  if (TextFieldWaits()) sys.FlushTypeAheadKeepingPaste();
  else sys.FlushTypeAhead();
}

bool CaseStateNow() {
  const uint8_t flags = platform::Sys().ShiftFlags();
  const bool shift = (flags & (platform::kLeftShift | platform::kRightShift)) != 0;
  const bool caps = (flags & platform::kCapsLock) != 0;
  return shift != caps;
}

}  // namespace

void ReadInput() {
  platform::Backend& sys = platform::Sys();
  lastKey.fromMouse = false;
  lastKey.repeat = 1;
  if (!inputState.keepTypeAhead) FlushTypeAhead(sys);
  inputState.keepTypeAhead = false;
  MouseRead read;
  StepExtrasForThisRead(read);
  if (inputState.mousePresent && MouseButtons() != Buttons::kNone) read.initial = Initial::kHeld;
  lastKey.ch = 0;
  lastKey.code = 0;
  const bool caseAtEntry = inputState.caseState;
  bool done = false;
  while (!done) {
    inputState.caseState = CaseStateNow();
    if (inputState.caseState != caseAtEntry) done = true;
    if (sys.KeyWaiting()) {
      if (inputState.mousePresent) RecentreMouse();
      const platform::KeyStroke stroke = sys.ReadKey();
      lastKey.ch = stroke.ch;
      if (stroke.ch == 0) lastKey.code = stroke.code;
      if (lastKey.ch == 0 && lastKey.code == key::kInsert) inputState.insertMode = !inputState.insertMode;
      done = true;
    } else if (inputState.mousePresent && PollMouse(read)) {
      done = true;
    }
    if (inputState.clockColumn != 0) UpdateClock();
    if (!done) sys.WaitForInput(kPollMilliseconds);
  }
  ApplyTranslations();
  inputState.autoRepeatEnter = false;
  inputState.clockColumn = 0;
  inputState.clockRow = 0;
  HideCursor();
  inputState.stepExtraX = 0;
  inputState.stepExtraY = 0;
  inputState.panelShown = false;
}

void WaitForKey() {
  lastKey.ch = 0;
  lastKey.code = 0;
  for (;;) {
    ReadInput();
    const bool mouseCursorKey =
        lastKey.fromMouse && lastKey.ch == 0 &&
        (lastKey.code == key::kUp || lastKey.code == key::kLeft || lastKey.code == key::kRight ||
         lastKey.code == key::kDown);
    if (mouseCursorKey) {
      lastKey.code = 0;
      continue;
    }
    if (lastKey.ch != 0 || lastKey.code != 0) return;
  }
}

bool PollForCancel() {
  inputState.cancel = false;
  if (inputState.mousePresent) {
    const Buttons buttons = MouseButtons();
    if (buttons == Buttons::kLeft || buttons == Buttons::kRight) {
      lastKey.ch = buttons == Buttons::kLeft ? key::kEnter : key::kEscape;
      WaitButtonsUp();
    }
  }
  platform::Sys().WaitForInput(0);  // picks up what has already arrived, without waiting
  const bool keyWaiting = platform::Sys().KeyWaiting();
  if (!keyWaiting && lastKey.ch != key::kEscape) return false;
  if (keyWaiting) {
    inputState.keepTypeAhead = true;
    WaitForKey();
  }
  if (lastKey.ch == key::kEscape) inputState.cancel = true;
  lastKey.ch = 0;
  lastKey.code = 0;
  RecentreMouse();
  return inputState.cancel;
}

void InitMouse() {
  inputState.mousePresent = platform::Sys().MouseReset();
  if (inputState.mousePresent) RecentreMouse();
}

Buttons MouseButtons() {
  if (!inputState.mousePresent) return Buttons::kNone;
  const uint8_t held = platform::Sys().ReadMouse().buttons & 3;
  switch (held) {
    case 1: return Buttons::kLeft;
    case 2: return Buttons::kRight;
    case 3: return Buttons::kBoth;
    default: return Buttons::kNone;
  }
}

void WaitButtonsUp() {
  while (MouseButtons() != Buttons::kNone) platform::Sys().WaitForInput(kPollMilliseconds);
  RecentreMouse();
}

void RecentreMouse() {
  if (inputState.mousePresent) platform::Sys().SetMousePosition(kRestX, kRestY);
}

namespace {
void Beep(int hertz, int milliseconds) {
  if (inputState.soundOn) platform::Sys().Tone(hertz, milliseconds);
}
}  // namespace

void LowBeep() { Beep(523, 15); }
void MiddleBeep() { Beep(784, 12); }
void HighBeep() { Beep(1200, 2); }

void MeasureSpeed() {
  auto hundredths = [] {
    const platform::LocalTime t = platform::Sys().Now();
    return t.hour * 360000 + t.minute * 6000 + t.second * 100 + t.hundredths;
  };
  HideCursor();
  const int start = hundredths();
  GotoXY(1, 1);
  for (int i = 0; i < 4000; ++i) OneBlank();
  int elapsed = hundredths() - start;
  if (elapsed < 0) elapsed += 8640000;
  inputState.speedHundredths = elapsed;
  inputState.speedFactor = elapsed > 60 ? 1 : elapsed > 40 ? 2 : elapsed > 20 ? 3 : 4;
  inputState.stepX = 10 + inputState.speedFactor;
  inputState.stepY = 8 + inputState.speedFactor;
  inputState.repeatDelay = 15 * inputState.speedFactor;
}

void HasFreeMemory(bool& flag, int32_t size) {
  if (flag && platform::Sys().LargestFreeBlock() < size) flag = false;
}

bool ShiftHeld() { return (platform::Sys().ShiftFlags() & 0x0F) != 0; }

void Pause(int milliseconds) { platform::Sys().Delay(milliseconds); }
