#include <gtest/gtest.h>

#include "platform/terminal/colour_mode.h"
#include "platform/cp437.h"
#include "platform/terminal/screen_presenter.h"
#include "virtual_terminal.h"

using namespace platform;
using namespace platform::terminal;

namespace {

// Every byte and every colour pair somewhere on the screen, some of it blinking.
Frame PatternFrame() {
  Frame frame;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) {
      const int i = row * kColumns + col;
      const uint8_t fg = static_cast<uint8_t>((i % 16) | ((i / 16) % 5 == 0 ? 0x80 : 0));
      frame.cells[row][col] = Cell{static_cast<uint8_t>(i % 256), fg, static_cast<uint8_t>((i / 16) % 8)};
    }
  return frame;
}

Frame BlankFrame(uint8_t fg, uint8_t bg) {
  Frame frame;
  for (auto& row : frame.cells)
    for (Cell& cell : row) cell = Cell{' ', fg, bg};
  return frame;
}

// The normal screen colour, white on blue, everywhere, and the cursor hidden.
Frame BlankScreenWithoutCursor() {
  Frame frame = BlankFrame(15, 1);
  frame.cursorStart = 1;
  frame.cursorEnd = 0;
  return frame;
}

std::string Shown(ColourMode mode, const Frame& frame, VirtualTerminal& vt) {
  ScreenPresenter presenter(mode, CursorStyle::kDecscusr);
  const std::string bytes = presenter.Present(frame);
  vt.Feed(bytes);
  return bytes;
}

void ExpectGlyphs(const VirtualTerminal& vt, const Frame& frame) {
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kColumns; ++col) {
      SCOPED_TRACE(testing::Message() << "column " << col << ", row " << row);
      ASSERT_EQ(vt.Glyph(col, row), Cp437ToUnicode(frame.cells[row - 1][col - 1].ch));
      ASSERT_EQ(vt.Cell(col, row).width, 1);
    }
}

constexpr int kAnsiOfPc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// The entry of xterm's colour cube (levels 0, 95, 135, 175, 215, 255) nearest to an RGB colour.
int NearestCubeEntry(Rgb c) {
  constexpr int levels[6] = {0, 95, 135, 175, 215, 255};
  int best = 16, bestDistance = 1 << 30;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) {
        const int dr = levels[r] - c.r, dg = levels[g] - c.g, db = levels[b] - c.b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) bestDistance = distance, best = 16 + 36 * r + 6 * g + b;
      }
  return best;
}

}  // namespace

TEST(Cp437Table, ControlRangeIsGlyphsAndNulIsBlank) {
  const struct {
    uint8_t ch;
    char32_t glyph;
  } cases[] = {{0x00, U' '},    {0x01, 0x263A}, {0x03, 0x2665}, {0x0D, 0x266A}, {0x1B, 0x2190},
               {0x1F, 0x25BC},  {'A', U'A'},    {0x7F, 0x2302}, {0x81, 0x00FC}, {0xB0, 0x2591},
               {0xC9, 0x2554},  {0xCD, 0x2550}, {0xDB, 0x2588}, {0xE1, 0x00DF}, {0xFE, 0x25A0},
               {0xFF, 0x00A0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "byte " << int(c.ch));
    EXPECT_EQ(Cp437ToUnicode(c.ch), c.glyph);
  }
  for (int ch = 0x80; ch <= 0xFF; ++ch) EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(ch)), ch);
  EXPECT_EQ(UnicodeToCp437(0x20AC), -1);  // the euro sign is not on the PC
}

TEST(ScreenPresenter, EveryByteShowsItsGlyphInOneCell) {
  VirtualTerminal vt(kColumns, kRows);
  const Frame frame = PatternFrame();
  Shown(ColourMode::kSixteenColours, frame, vt);
  ExpectGlyphs(vt, frame);  // also: the bottom right cell did not scroll the screen
}

TEST(ScreenPresenter, ColoursInEachColourMode) {
  const Frame frame = PatternFrame();
  for (ColourMode mode : {ColourMode::kTrueColour, ColourMode::k256Colours, ColourMode::kSixteenColours,
                          ColourMode::kEightColours}) {
    SCOPED_TRACE(testing::Message() << "colour mode " << int(mode));
    VirtualTerminal vt(kColumns, kRows);
    Shown(mode, frame, vt);
    for (int row = 1; row <= kRows; ++row)
      for (int col = 1; col <= kColumns; ++col) {
        const Cell& want = frame.cells[row - 1][col - 1];
        const VTermScreenCell got = vt.Cell(col, row);
        SCOPED_TRACE(testing::Message() << "column " << col << ", row " << row << ", fg " << int(want.fg)
                                        << ", bg " << int(want.bg));
        const int fg = want.fg & 15;
        ASSERT_EQ(got.attrs.blink, (want.fg & 0x80) != 0);
        if (mode == ColourMode::kSixteenColours || mode == ColourMode::kEightColours) {
          const bool eight = mode == ColourMode::kEightColours;
          ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&got.fg) && VTERM_COLOR_IS_INDEXED(&got.bg));
          ASSERT_EQ(got.fg.indexed.idx, eight ? kAnsiOfPc[fg & 7] : kAnsiOfPc[fg]);
          ASSERT_EQ(got.bg.indexed.idx, kAnsiOfPc[want.bg]);
          ASSERT_EQ(got.attrs.bold, eight && fg >= 8);  // bold shows the bright half
        } else if (mode == ColourMode::k256Colours) {
          ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&got.fg) && VTERM_COLOR_IS_INDEXED(&got.bg));
          ASSERT_EQ(got.fg.indexed.idx, NearestCubeEntry(VgaRgb(fg)));
          ASSERT_EQ(got.bg.indexed.idx, NearestCubeEntry(VgaRgb(want.bg)));
          ASSERT_EQ(got.attrs.bold, 0);
        } else {
          ASSERT_TRUE(VTERM_COLOR_IS_RGB(&got.fg) && VTERM_COLOR_IS_RGB(&got.bg));
          const Rgb wantFg = VgaRgb(fg), wantBg = VgaRgb(want.bg);
          ASSERT_EQ(got.fg.rgb.red, wantFg.r);
          ASSERT_EQ(got.fg.rgb.green, wantFg.g);
          ASSERT_EQ(got.fg.rgb.blue, wantFg.b);
          ASSERT_EQ(got.bg.rgb.red, wantBg.r);
          ASSERT_EQ(got.bg.rgb.green, wantBg.g);
          ASSERT_EQ(got.bg.rgb.blue, wantBg.b);
          ASSERT_EQ(got.attrs.bold, 0);
        }
      }
  }
}

TEST(ScreenPresenter, VgaColoursAreTheClassicOnes) {
  const struct {
    int pc;
    Rgb rgb;
  } cases[] = {{1, {0, 0, 0xAA}}, {4, {0xAA, 0, 0}}, {6, {0xAA, 0x55, 0}}, {7, {0xAA, 0xAA, 0xAA}},
               {8, {0x55, 0x55, 0x55}}, {14, {0xFF, 0xFF, 0x55}}, {15, {0xFF, 0xFF, 0xFF}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "colour " << c.pc);
    EXPECT_EQ(VgaRgb(c.pc).r, c.rgb.r);
    EXPECT_EQ(VgaRgb(c.pc).g, c.rgb.g);
    EXPECT_EQ(VgaRgb(c.pc).b, c.rgb.b);
  }
}

TEST(ScreenPresenter, MonochromeUsesReverseBoldAndConcealInsteadOfColours) {
  struct Case {
    uint8_t fg, bg;
    bool reverse, bold, blink;
  };
  // the colour roles as the monochrome mapping leaves them
  const Case cases[] = {{7, 0, false, false, false}, {15, 0, false, true, false}, {0, 7, true, false, false},
                        {143, 0, false, true, true}, {128, 7, true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fg " << int(c.fg) << " bg " << int(c.bg));
    VirtualTerminal vt(kColumns, kRows);
    Shown(ColourMode::kMonochrome, BlankFrame(c.fg, c.bg), vt);
    const VTermScreenCell got = vt.Cell(40, 12);
    EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&got.fg));
    EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&got.bg));
    EXPECT_EQ(got.attrs.reverse, c.reverse);
    EXPECT_EQ(got.attrs.bold, c.bold);
    EXPECT_EQ(got.attrs.blink, c.blink);
  }
}

TEST(ScreenPresenter, CursorPositionVisibilityAndShape) {
  struct Case {
    uint8_t start, end;
    bool visible;
    int shape;
  };
  const Case cases[] = {
      {6, 7, true, VTERM_PROP_CURSORSHAPE_UNDERLINE},  {0, 7, true, VTERM_PROP_CURSORSHAPE_BLOCK},
      {11, 12, true, VTERM_PROP_CURSORSHAPE_UNDERLINE}, {0, 12, true, VTERM_PROP_CURSORSHAPE_BLOCK},
      {1, 0, false, 0},                                 {0x20, 0x27, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shape " << int(c.start) << "-" << int(c.end));
    VirtualTerminal vt(kColumns, kRows);
    Frame frame = BlankFrame(15, 1);
    frame.cursorColumn = 33;
    frame.cursorRow = 12;
    frame.cursorStart = c.start;
    frame.cursorEnd = c.end;
    Shown(ColourMode::kSixteenColours, frame, vt);
    EXPECT_EQ(vt.CursorVisible(), c.visible);
    if (c.visible) {
      EXPECT_EQ(vt.CursorShape(), c.shape);
      EXPECT_EQ(vt.CursorColumn(), 33);
      EXPECT_EQ(vt.CursorRow(), 12);
    }
  }
}

TEST(ScreenPresenter, TheCursorFollowsTheFrameFromOnePresentToTheNext) {
  VirtualTerminal vt(kColumns, kRows);
  ScreenPresenter presenter(ColourMode::kSixteenColours, CursorStyle::kDecscusr);
  Frame frame = BlankScreenWithoutCursor();
  vt.Feed(presenter.Present(frame));
  EXPECT_FALSE(vt.CursorVisible());
  frame.cursorStart = 0;
  frame.cursorEnd = 7;
  frame.cursorColumn = 5;
  frame.cursorRow = 20;
  vt.Feed(presenter.Present(frame));
  EXPECT_TRUE(vt.CursorVisible());
  EXPECT_EQ(vt.CursorShape(), VTERM_PROP_CURSORSHAPE_BLOCK);
  frame.cells[0][0].ch = 'x';  // writing moves the terminal's cursor; it must come back
  vt.Feed(presenter.Present(frame));
  EXPECT_EQ(vt.CursorColumn(), 5);
  EXPECT_EQ(vt.CursorRow(), 20);
  EXPECT_EQ(presenter.Present(frame), "");
}

TEST(ScreenPresenter, OnlyTheChangedCellsAreSentAgain) {
  ScreenPresenter presenter(ColourMode::kTrueColour, CursorStyle::kDecscusr);
  Frame before = PatternFrame();
  before.cursorStart = 1;
  before.cursorEnd = 0;
  presenter.Present(before);
  Frame after = before;
  const struct {
    int column, row;
  } changed[] = {{1, 1}, {20, 10}, {21, 10}, {22, 10}, {30, 10}, {80, 10}, {70, 25}, {80, 25}};
  for (const auto& c : changed) after.cells[c.row - 1][c.column - 1] = Cell{'#', 14, 4};

  // on a screen of X the bytes sent must change exactly those cells
  VirtualTerminal vt(kColumns, kRows);
  for (int row = 1; row <= kRows; ++row) vt.Feed("\x1b[" + std::to_string(row) + "H" + std::string(80, 'X'));
  vt.Feed(presenter.Present(after));
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kColumns; ++col) {
      bool isChanged = false;
      for (const auto& c : changed) isChanged |= c.column == col && c.row == row;
      SCOPED_TRACE(testing::Message() << "column " << col << ", row " << row);
      ASSERT_EQ(vt.Glyph(col, row), isChanged ? U'#' : U'X');
    }
  EXPECT_EQ(presenter.Present(after), "");
}

TEST(ScreenPresenter, NearbyChangesShareOneRun) {
  ScreenPresenter presenter(ColourMode::kSixteenColours, CursorStyle::kDecscusr);
  Frame frame = BlankScreenWithoutCursor();
  presenter.Present(frame);
  frame.cells[4][10].ch = 'a';
  frame.cells[4][14].ch = 'b';  // three unchanged cells between: cheaper to send than a move
  EXPECT_EQ(presenter.Present(frame), "\x1b[5;11Ha   b");
  frame.cells[4][20].ch = 'c';
  frame.cells[4][25].ch = 'd';  // four between: as dear as a move, which goes ahead
  EXPECT_EQ(presenter.Present(frame), "\x1b[5Cc\x1b[4Cd");
}

TEST(ScreenPresenter, ASmallTerminalShowsANoticeUntilItIsLargeEnough) {
  ScreenPresenter presenter(ColourMode::kSixteenColours, CursorStyle::kDecscusr);
  const Frame frame = PatternFrame();
  VirtualTerminal vt(60, 20);
  presenter.Resize(60, 20);
  vt.Feed(presenter.Present(frame));
  const std::string first = "Vespra needs a terminal of at least 80 x 25 characters.";
  const std::string second = "This one is 60 x 20: please make it larger.";
  EXPECT_EQ(vt.Text(1, 1, 60), first + std::string(60 - first.size(), ' '));
  EXPECT_EQ(vt.Text(1, 2, 60), second + std::string(60 - second.size(), ' '));
  EXPECT_EQ(vt.Text(1, 3, 60), std::string(60, ' '));
  EXPECT_FALSE(vt.CursorVisible());
  EXPECT_EQ(presenter.Present(frame), "");  // shown once, not on every wait

  // made larger than needed: the screen stands at the top left, the rest is blank
  vt.Resize(100, 30);
  presenter.Resize(100, 30);
  vt.Feed(presenter.Present(frame));
  ExpectGlyphs(vt, frame);
  EXPECT_EQ(vt.Text(81, 1, 20), std::string(20, ' '));
  EXPECT_EQ(vt.Text(1, 26, 100), std::string(100, ' '));
  EXPECT_EQ(vt.Text(1, 30, 100), std::string(100, ' '));
}

TEST(ScreenPresenter, AResizeOrSuspensionRepaintsEverything) {
  ScreenPresenter presenter(ColourMode::k256Colours, CursorStyle::kDecscusr);
  const Frame frame = PatternFrame();
  presenter.Present(frame);
  presenter.Invalidate();
  VirtualTerminal fresh(kColumns, kRows);  // what the terminal shows is gone
  fresh.Feed(presenter.Present(frame));
  ExpectGlyphs(fresh, frame);
  presenter.Resize(kColumns, kRows);
  VirtualTerminal again(kColumns, kRows);
  again.Feed(presenter.Present(frame));
  ExpectGlyphs(again, frame);
}

TEST(ScreenPresenter, TheLinuxConsoleGetsItsOwnCursorShapes) {
  ScreenPresenter presenter(ColourMode::kEightColours, CursorStyle::kLinuxConsole);
  Frame frame = BlankFrame(7, 0);
  frame.cursorStart = 0;
  frame.cursorEnd = 7;
  EXPECT_NE(presenter.Present(frame).find("\x1b[?6c"), std::string::npos);
  frame.cursorStart = 6;
  EXPECT_EQ(presenter.Present(frame), "\x1b[?2c");
}

TEST(ScreenPresenter, CursorMovesTakeTheShortestWayValidFromWhereTheCursorStands) {
  struct Case {
    const char* what;
    CursorPlace from;
    int row, column;
    const char* bytes;
  };
  const Case cases[] = {
      {"nowhere known", {}, 5, 11, "\x1b[5;11H"},
      {"one to the right", {5, 10, true, true, 0}, 5, 11, "\x1b[C"},
      {"eight to the right", {5, 50, true, true, 0}, 5, 58, "\x1b[8C"},
      {"two to the left", {5, 10, true, true, 0}, 5, 8, "\b\b"},
      {"eight to the left", {5, 75, true, true, 0}, 5, 67, "\x1b[8D"},
      {"as far by CHA as by CUF: the absolute move", {5, 10, true, true, 0}, 5, 22, "\x1b[22G"},
      {"the row below", {5, 10, true, true, 0}, 6, 10, "\n"},
      {"the start of the row below", {5, 10, true, true, 0}, 6, 1, "\r\n"},
      {"three rows up", {9, 10, true, true, 0}, 6, 10, "\x1b[3A"},
      {"six rows down", {3, 10, true, true, 0}, 9, 10, "\x1b[6B"},
      {"after the last column, the next row's start", {5, 81, true, false, 0}, 6, 1, "\r\n"},
      {"after the last column, the next row's middle", {5, 81, true, false, 0}, 6, 44, "\x1b[44G\n"},
      {"after a glyph that may be wide", {5, 11, true, false, 1}, 5, 20, "\x1b[20G"},
      {"after a glyph that may have wrapped", {5, 81, false, false, 1}, 6, 1, "\x1b[6H"},
      {"far away", {2, 70, true, true, 0}, 20, 5, "\x1b[20;5H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes;
    AppendCursorMove(bytes, c.from, c.row, c.column);
    EXPECT_EQ(bytes, c.bytes);
  }
}

namespace {

// In sixteen colours: every cell's glyph, colours and blink as the frame has them.
void ExpectShownInSixteenColours(const VirtualTerminal& vt, const Frame& frame) {
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kColumns; ++col) {
      const Cell& want = frame.cells[row - 1][col - 1];
      const VTermScreenCell got = vt.Cell(col, row);
      if (vt.Glyph(col, row) != Cp437ToUnicode(want.ch) || got.fg.indexed.idx != kAnsiOfPc[want.fg & 15] ||
          got.bg.indexed.idx != kAnsiOfPc[want.bg & 7] || got.attrs.blink != ((want.fg & 0x80) != 0)) {
        ADD_FAILURE() << "column " << col << ", row " << row << " shows " << uint32_t(vt.Glyph(col, row))
                      << " in " << int(got.fg.indexed.idx) << " on " << int(got.bg.indexed.idx);
        return;
      }
    }
}

}  // namespace

// Screens after screens, each a few changes from the one before: scattered cells, runs
// ending in the last column, rows far apart, blinking and plain pens, PC glyphs among
// letters. Whatever move the presenter picks, the terminal ends up showing the frame.
TEST(ScreenPresenter, EveryMoveLandsWhereTheFrameSays) {
  VirtualTerminal vt(kColumns, kRows);
  ScreenPresenter presenter(ColourMode::kSixteenColours, CursorStyle::kDecscusr);
  Frame frame = BlankScreenWithoutCursor();
  vt.Feed(presenter.Present(frame));
  uint32_t seed = 12345;
  const auto random = [&seed](uint32_t below) {
    seed = seed * 1103515245 + 12345;
    return (seed >> 16) % below;
  };
  const uint8_t glyphs[] = {'a', 'b', ' ', '7', 0xBA, 0xC4, 0x1E, 0xFE, 0xB3, 0x18};
  for (int screen = 0; screen < 300; ++screen) {
    SCOPED_TRACE(testing::Message() << "screen " << screen);
    const int changes = 1 + static_cast<int>(random(40));
    for (int k = 0; k < changes; ++k) {
      const int row = static_cast<int>(random(kRows));
      const bool atTheEdge = random(4) == 0;  // a run that reaches the last column
      const int first = static_cast<int>(atTheEdge ? kColumns - 1 - random(3) : random(kColumns));
      const int length = 1 + static_cast<int>(random(6));
      const uint8_t fg = static_cast<uint8_t>(random(16) | (random(6) == 0 ? 0x80 : 0));
      const uint8_t bg = static_cast<uint8_t>(random(3) == 0 ? random(8) : 1);
      for (int col = first; col < first + length && col < kColumns; ++col)
        frame.cells[row][col] = Cell{glyphs[random(std::size(glyphs))], fg, bg};
    }
    if (screen % 7 == 0) {  // now and then an editing field's cursor
      frame.cursorStart = 6;
      frame.cursorEnd = 7;
      frame.cursorColumn = 1 + static_cast<int>(random(kColumns));
      frame.cursorRow = 1 + static_cast<int>(random(kRows));
    } else {
      frame.cursorStart = 1;
      frame.cursorEnd = 0;
    }
    vt.Feed(presenter.Present(frame));
    ExpectShownInSixteenColours(vt, frame);
    if (CursorVisible(frame)) {
      ASSERT_EQ(vt.CursorColumn(), frame.cursorColumn);
      ASSERT_EQ(vt.CursorRow(), frame.cursorRow);
    }
  }
}

// A terminal that draws the triangle (CP437 30) two cells wide, as some do with such glyphs:
// what it sends is fed to the emulator with a full-width letter in its place.
TEST(ScreenPresenter, AGlyphDrawnWideShiftsNothingAfterItsRun) {
  const auto drawnWide = [](std::string bytes) {
    const std::string triangle = "\xE2\x96\xB2", fullWidthW = "\xEF\xBC\xB7";
    for (size_t at; (at = bytes.find(triangle)) != std::string::npos;)
      bytes.replace(at, triangle.size(), fullWidthW);
    return bytes;
  };
  VirtualTerminal vt(kColumns, kRows);
  ScreenPresenter presenter(ColourMode::kSixteenColours, CursorStyle::kDecscusr);
  Frame frame = BlankScreenWithoutCursor();
  vt.Feed(presenter.Present(frame));
  frame.cells[4][9].ch = 0x1E;   // column 10 of row 5, then a letter further on the row
  frame.cells[4][19].ch = 'X';
  frame.cells[4][79].ch = 0x1E;  // the last column, then the start of the next row
  frame.cells[5][0].ch = 'Y';
  frame.cells[5][1].ch = 'Z';
  vt.Feed(drawnWide(presenter.Present(frame)));
  EXPECT_EQ(vt.Glyph(20, 5), U'X');
  EXPECT_EQ(vt.Glyph(21, 5), U' ');
  EXPECT_EQ(vt.Glyph(1, 6), U'Y') << "the wide glyph wrapped to the next row; the move did not follow it";
  EXPECT_EQ(vt.Glyph(2, 6), U'Z');
  EXPECT_EQ(vt.Glyph(1, 7), U' ');
}

TEST(ScreenPresenter, ACallerThatSaysNoCellChangedGetsOnlyTheCursor) {
  ScreenPresenter presenter(ColourMode::kSixteenColours, CursorStyle::kDecscusr);
  Frame frame = BlankFrame(15, 1);
  frame.cursorStart = 0;
  frame.cursorEnd = 7;
  frame.cursorColumn = 10;
  frame.cursorRow = 5;
  VirtualTerminal vt(kColumns, kRows);
  vt.Feed(presenter.Present(frame, false));  // the first frame is drawn whatever is said
  frame.cells[0][0].ch = 'x';
  frame.cursorColumn = 12;
  EXPECT_EQ(presenter.Present(frame, false), "\x1b[2C");
  vt.Feed(presenter.Present(frame));
  EXPECT_EQ(vt.Glyph(1, 1), U'x');
  EXPECT_EQ(vt.CursorColumn(), 12);
  EXPECT_EQ(vt.CursorRow(), 5);
}
