#pragma once
// Writing to the text screen: texts at the cursor or a position, the highlighting markup,
// the colour roles with their monochrome mapping, frames, the typewriter, cursor shapes and
// the video mode.

#include <cstdint>
#include <string_view>

struct ScreenState {
  bool colourCapable = true;
  bool monochromeAdapter = false;  // mode 7: selects the cursor shapes
  int requestedBackground = 0;     // the monochrome mapping's memory
  int actualBackground = 0;
  bool darkBackground = false;     // the background class; starts light
  uint8_t savedCursorStart = 6, savedCursorEnd = 7;
  bool snowChecking = false;
};
extern ScreenState screenState;

// The PC's sixteen text colours by their usual numbers; a foreground plus kBlink blinks.
enum PcColour : uint8_t {
  kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6,
  kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11,
  kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15,
  kBlink = 128,
};

// Markup strings start with this character: "<" turns the text white, ">" back to Message.
constexpr char kMarkup = static_cast<char>(240);

void SetTextColour(int colour);
void SetBackColour(int colour);

void Normal();
void Title();
void Selected();
void SelectedBlink();
void Banner();
void BannerBlink();
void NormalBlink();
void Dim();
void Message();
void HelpFace();
void HelpHighlight();

void WriteText(std::string_view text);
void WriteAt(int column, int row, std::string_view text);
void WriteLine(std::string_view text);
void WriteClear(std::string_view text);
void OneBlank();
void TwoBlanks();
void TenBlanks();
void BlankTo(int n, int row);
void ClearLineFrom(int column, int row);
void ClearFromRow(int row);

// The console's own operations, relative to the current window.
void ClearScreen();
void ClearEol();
void GotoXY(int column, int row);
int WhereX();
int WhereY();
void SetWindow(int left, int top, int right, int bottom);
void FullWindow();
void NewLine();

void ScreenTag(std::string_view code);
void DrawBox(int left, int top, int right, int bottom);
void TypeOut(bool slow, int column, int row, std::string_view text);

void SaveCursorShape();
void RestoreCursorShape();
void HideCursor();
void BlockCursor();
void LineCursor();
void ShowTypingCursor(bool insert);

void InitVideo(bool snow);
