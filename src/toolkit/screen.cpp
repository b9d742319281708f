#include "toolkit/screen.h"

#include <string>

#include "platform/console.h"
#include "platform/program_state.h"
#include "toolkit/input.h"

ScreenState screenState;
VESPRA_STATE(screenState);

namespace {

bool IsDarkColour(int colour) { return colour <= kBrown || colour == kDarkGrey; }

void WriteRaw(std::string_view text) { platform::ConWrite(text.substr(0, 255)); }

void WriteMarkup(std::string_view text) {
  std::string pending;
  for (char c : text.substr(1)) {
    if (c == '<') {
      pending += c;
      WriteRaw(pending);
      pending.clear();
      SetTextColour(kWhite);
    } else if (c == '>') {
      WriteRaw(pending);
      pending.assign(1, c);
      Message();
    } else {
      pending += c;
    }
  }
  WriteRaw(pending);
  Message();
}

}  // namespace

void SetBackColour(int colour) {
  if (screenState.colourCapable) {
    platform::ConSetBackground(static_cast<uint8_t>(colour));
    return;
  }
  screenState.requestedBackground = colour;
  if (colour == kBlack || colour == kRed || colour == kMagenta) screenState.darkBackground = true;
  if (colour == kBlue) screenState.darkBackground = false;
  screenState.actualBackground = (colour == kBlue || colour == kLightGrey) ? kLightGrey : kBlack;
  platform::ConSetBackground(static_cast<uint8_t>(screenState.actualBackground));
}

void SetTextColour(int colour) {
  if (screenState.colourCapable) {
    platform::ConSetForeground(static_cast<uint8_t>(colour));
    return;
  }
  const int f = colour & 0x7F;
  const int blink = colour & kBlink;
  int foreground;
  if (f == screenState.requestedBackground) {
    foreground = screenState.actualBackground;  // stays invisible, as it would in colour
  } else if (IsDarkColour(f)) {
    if (screenState.darkBackground) {
      foreground = kBlack;
      platform::ConSetBackground(kLightGrey);
    } else {
      foreground = kWhite;
      platform::ConSetBackground(kBlack);
    }
  } else if (screenState.actualBackground == kLightGrey) {
    foreground = kBlack;
  } else if (f == kYellow) {
    foreground = kLightGrey;
  } else {
    foreground = kWhite;
  }
  platform::ConSetForeground(static_cast<uint8_t>(blink + foreground));
}

void Normal() { SetBackColour(kBlue); SetTextColour(kWhite); }
void Title() { SetTextColour(kYellow); }
void Selected() { SetBackColour(kLightGrey); SetTextColour(kBlack); }
void SelectedBlink() { SetBackColour(kLightGrey); SetTextColour(kBlack + kBlink); }
void Banner() { SetBackColour(kBlack); SetTextColour(kYellow); }
void BannerBlink() { SetBackColour(kBlack); SetTextColour(kYellow + kBlink); }
void NormalBlink() { SetBackColour(kBlue); SetTextColour(kWhite + kBlink); }
void Dim() { SetBackColour(kBlue); SetTextColour(kLightGrey); }
void Message() { SetBackColour(kBlack); SetTextColour(kLightCyan); }
void HelpFace() { SetBackColour(kMagenta); SetTextColour(kWhite); }
void HelpHighlight() { SetBackColour(kLightGrey); SetTextColour(kMagenta); }

void WriteText(std::string_view text) {
  if (!text.empty() && text[0] == kMarkup)
    WriteMarkup(text);
  else
    WriteRaw(text);
}

void WriteAt(int column, int row, std::string_view text) {
  GotoXY(column, row);
  WriteText(text);
}

void WriteLine(std::string_view text) {
  WriteText(text);
  NewLine();
}

void WriteClear(std::string_view text) {
  WriteText(text);
  ClearEol();
}

void OneBlank() { WriteRaw(" "); }
void TwoBlanks() { WriteRaw("  "); }
void TenBlanks() { WriteRaw("          "); }

void BlankTo(int n, int row) {
  GotoXY(1, row);
  for (; n >= 10; n -= 10) TenBlanks();
  for (; n > 0; --n) OneBlank();
}

void ClearLineFrom(int column, int row) {
  GotoXY(column, row);
  ClearEol();
}

void ClearFromRow(int row) {
  Message();
  for (int r = row; r <= platform::kRows; ++r) ClearLineFrom(1, r);
}

void ClearScreen() { platform::ConClearScreen(); }
void ClearEol() { platform::ConClearEol(); }
void GotoXY(int column, int row) { platform::ConGotoXY(column, row); }
int WhereX() { return platform::ConWhereX(); }
int WhereY() { return platform::ConWhereY(); }
void SetWindow(int left, int top, int right, int bottom) {
  platform::ConWindow(left, top, right, bottom);
}
void FullWindow() { platform::ConWindow(1, 1, platform::kColumns, platform::kRows); }
void NewLine() { platform::ConNewLine(); }

void ScreenTag(std::string_view code) {
  WriteAt(1, 1, std::string(" V7-") + std::string(code.substr(0, 15)));
}

void DrawBox(int left, int top, int right, int bottom) {
  const std::string line(static_cast<size_t>(right > left ? right - left - 1 : 0), '\xCD');
  WriteAt(left, top, "\xC9" + line + "\xBB");
  for (int row = top + 1; row < bottom; ++row) {
    WriteAt(left, row, "\xBA");
    WriteAt(right, row, "\xBA");
  }
  WriteAt(left, bottom, "\xC8" + line + "\xBC");
}

void TypeOut(bool slow, int column, int row, std::string_view text) {
  GotoXY(column, row);
  for (char c : text) {
    platform::ConPutChar(static_cast<uint8_t>(c));
    if (!slow)
      Pause(5);
    else if (c == '.' || c == ',')
      Pause(250);
    else
      Pause(inputState.speedFactor * 5 + 30);
  }
}

void SaveCursorShape() {
  GotoXY(1, 1);
  screenState.savedCursorStart = platform::ConFrame().cursorStart;
  screenState.savedCursorEnd = platform::ConFrame().cursorEnd;
}

void RestoreCursorShape() {
  platform::ConSetCursorShape(screenState.savedCursorStart, screenState.savedCursorEnd);
}

void HideCursor() { platform::ConSetCursorShape(1, 0); }

void BlockCursor() { platform::ConSetCursorShape(0, screenState.monochromeAdapter ? 12 : 7); }

void LineCursor() {
  if (screenState.monochromeAdapter)
    platform::ConSetCursorShape(11, 12);
  else
    platform::ConSetCursorShape(6, 7);
}

void ShowTypingCursor(bool insert) {
  if (insert)
    LineCursor();
  else
    BlockCursor();
}

void InitVideo(bool snow) {
  const int mode = platform::console.videoMode;
  screenState.colourCapable = !(mode == 0 || mode == 2 || mode == 5 || mode == 7);
  screenState.monochromeAdapter = mode == 7;
  if (!screenState.monochromeAdapter) platform::ConSetVideoMode(screenState.colourCapable ? 3 : 2);
  screenState.snowChecking = snow;  // the terminal shows no snow: nothing more to do
}
