#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/input_stream.h"
#include "platform/terminal/pc_key_table.h"
#include "platform/terminal/terminal_kind.h"

using namespace platform;
using namespace platform::terminal;

namespace {

const KeyVariants kXterm{};
const KeyVariants kVt220Shifted{true, false};  // the Linux console and rxvt
const KeyVariants kPutty{true, true};

struct KeyCase {
  const char* bytes;
  const KeyVariants* variants;
  uint8_t ch, code, modifiers;
};

std::string Printable(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 0x1B) out += "ESC ";
    else if (c < 0x20 || c >= 0x7F) out += "\\x" + std::to_string(c) + " ";
    else out += static_cast<char>(c);
  }
  return out;
}

// Everything the bytes decode to once the escape delay has passed, fed whole or one byte
// per read.
std::vector<InputEvent> Decode(const std::string& bytes, const KeyVariants& variants, bool bytewise) {
  InputStream stream(variants, 25);
  if (bytewise) {
    for (char c : bytes) stream.Arrive(std::string(1, c), 0);
  } else {
    stream.Arrive(bytes, 0);
  }
  stream.Settle(1000);
  std::vector<InputEvent> events;
  while (stream.HasEvent()) events.push_back(stream.TakeEvent());
  return events;
}

void ExpectKeys(const KeyCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const KeyCase& c = cases[i];
    for (bool bytewise : {false, true}) {
      SCOPED_TRACE(testing::Message() << Printable(c.bytes) << (bytewise ? " byte by byte" : " whole"));
      const std::vector<InputEvent> events = Decode(c.bytes, *c.variants, bytewise);
      ASSERT_EQ(events.size(), 1u);
      EXPECT_EQ(events[0].kind, InputEvent::kKey);
      EXPECT_EQ(events[0].key.ch, c.ch);
      EXPECT_EQ(events[0].key.code, c.code);
      EXPECT_EQ(events[0].modifiers, c.modifiers);
    }
  }
}

constexpr uint8_t S = kModShift, A = kModAlt, C = kModCtrl;

}  // namespace

TEST(KeyDecoder, PlainKeys) {
  const KeyCase cases[] = {
      {"a", &kXterm, 'a', 0, 0},         {"Z", &kXterm, 'Z', 0, 0},
      {"7", &kXterm, '7', 0, 0},         {" ", &kXterm, ' ', 0, 0},
      {"\r", &kXterm, 13, 0, 0},         {"\t", &kXterm, 9, 0, 0},
      {"\x1b", &kXterm, 27, 0, 0},       {"\x7f", &kXterm, 8, 0, 0},
      {"\x08", &kXterm, 8, 0, 0},        {"\x01", &kXterm, 1, 0, C},
      {"\x1a", &kXterm, 26, 0, C},       {"\xc3\xa9", &kXterm, 0x82, 0, 0},  // é
      {"\xc3\xbc", &kXterm, 0x81, 0, 0},  // ü
      {"\xc2\xbd", &kXterm, 0xAB, 0, 0},  // ½
      {"\x1bOM", &kXterm, 13, 0, 0},     // keypad Enter in application mode
  };
  ExpectKeys(cases, std::size(cases));
}

TEST(KeyDecoder, CursorAndEditingKeys) {
  const KeyCase cases[] = {
      {"\x1b[A", &kXterm, 0, 72, 0},  {"\x1b[B", &kXterm, 0, 80, 0},  {"\x1b[C", &kXterm, 0, 77, 0},
      {"\x1b[D", &kXterm, 0, 75, 0},  {"\x1bOA", &kXterm, 0, 72, 0},  {"\x1bOD", &kXterm, 0, 75, 0},
      {"\x1b[H", &kXterm, 0, 71, 0},  {"\x1b[F", &kXterm, 0, 79, 0},  {"\x1bOH", &kXterm, 0, 71, 0},
      {"\x1bOF", &kXterm, 0, 79, 0},  {"\x1b[1~", &kXterm, 0, 71, 0}, {"\x1b[4~", &kXterm, 0, 79, 0},
      {"\x1b[2~", &kXterm, 0, 82, 0}, {"\x1b[3~", &kXterm, 0, 83, 0}, {"\x1b[5~", &kXterm, 0, 73, 0},
      {"\x1b[6~", &kXterm, 0, 81, 0}, {"\x1b[E", &kXterm, 0, 76, 0},
      // Ctrl forms, xterm and tmux
      {"\x1b[1;5H", &kXterm, 0, 119, C}, {"\x1b[1;5F", &kXterm, 0, 117, C},
      {"\x1b[1;5D", &kXterm, 0, 115, C}, {"\x1b[1;5C", &kXterm, 0, 116, C},
      {"\x1b[5;5~", &kXterm, 0, 132, C}, {"\x1b[6;5~", &kXterm, 0, 118, C},
      {"\x1b[1;2A", &kXterm, 0, 72, S},  // Shift+Up is Up
      // Shift+Tab: CSI Z, tmux's CSI 9;2u, xterm's modifyOtherKeys form
      {"\x1b[Z", &kXterm, 0, 15, S}, {"\x1b[9;2u", &kXterm, 0, 15, S}, {"\x1b[27;2;9~", &kXterm, 0, 15, S},
  };
  ExpectKeys(cases, std::size(cases));
}

TEST(KeyDecoder, FunctionKeysWithShiftCtrlAndAlt) {
  const KeyCase cases[] = {
      {"\x1bOP", &kXterm, 0, 59, 0},      {"\x1bOQ", &kXterm, 0, 60, 0},
      {"\x1bOR", &kXterm, 0, 61, 0},      {"\x1bOS", &kXterm, 0, 62, 0},
      {"\x1b[15~", &kXterm, 0, 63, 0},    {"\x1b[17~", &kXterm, 0, 64, 0},
      {"\x1b[18~", &kXterm, 0, 65, 0},    {"\x1b[19~", &kXterm, 0, 66, 0},
      {"\x1b[20~", &kXterm, 0, 67, 0},    {"\x1b[21~", &kXterm, 0, 68, 0},
      {"\x1b[23~", &kXterm, 0, 133, 0},   {"\x1b[24~", &kXterm, 0, 134, 0},
      {"\x1b[1;2P", &kXterm, 0, 84, S},   {"\x1b[1;2S", &kXterm, 0, 87, S},
      {"\x1b[15;2~", &kXterm, 0, 88, S},  {"\x1b[21;2~", &kXterm, 0, 93, S},
      {"\x1b[1;5P", &kXterm, 0, 94, C},   {"\x1b[21;5~", &kXterm, 0, 103, C},
      {"\x1b[1;3P", &kXterm, 0, 104, A},  {"\x1b[18;3~", &kXterm, 0, 110, A},
      {"\x1b[21;3~", &kXterm, 0, 113, A}, {"\x1bO2P", &kXterm, 0, 84, S},  // old SS3 modifier
      {"\x1b[25~", &kXterm, 0, 86, S},    // the vt220's F13 is Shift+F3
      {"\x1b[1;7P", &kXterm, 0, 104, A | C},  // Alt wins over Ctrl, as on the PC
      {"\x1b\x1b[A", &kXterm, 0, 152, A}, {"\x1b\x1bOP", &kXterm, 0, 104, A},  // ESC + a sequence
  };
  ExpectKeys(cases, std::size(cases));
}

TEST(KeyDecoder, AltAndCtrlWithLettersAndDigits) {
  const KeyCase cases[] = {
      {"\x1bu", &kXterm, 0, 22, A},        {"\x1bU", &kXterm, 0, 22, A},
      {"\x1bx", &kXterm, 0, 45, A},        {"\x1b" "1", &kXterm, 0, 120, A},
      {"\x1b" "9", &kXterm, 0, 128, A},    {"\x1b" "0", &kXterm, 0, 129, A},
      {"\x1b-", &kXterm, 0, 130, A},       {"\x1b[117;3u", &kXterm, 0, 22, A},
      {"\x1b[27;3;49~", &kXterm, 0, 120, A}, {"\x1b[97;5u", &kXterm, 1, 0, C},
      {"\x1b[97;2u", &kXterm, 'A', 0, S},  {"\x1b\r", &kXterm, 0, 28, A},
      {"\x1b[13;5u", &kXterm, 10, 0, C},
  };
  ExpectKeys(cases, std::size(cases));
}

TEST(KeyDecoder, LinuxConsoleRxvtAndPuttyForms) {
  const KeyCase cases[] = {
      // Linux console
      {"\x1b[[A", &kVt220Shifted, 0, 59, 0},  {"\x1b[[E", &kVt220Shifted, 0, 63, 0},
      {"\x1b[17~", &kVt220Shifted, 0, 64, 0}, {"\x1b[23~", &kVt220Shifted, 0, 84, S},
      {"\x1b[24~", &kVt220Shifted, 0, 85, S}, {"\x1b[26~", &kVt220Shifted, 0, 87, S},
      {"\x1b[28~", &kVt220Shifted, 0, 88, S}, {"\x1b[31~", &kVt220Shifted, 0, 90, S},
      {"\x1b[34~", &kVt220Shifted, 0, 93, S}, {"\x1b[G", &kVt220Shifted, 0, 76, 0},
      {"\x1b[1~", &kVt220Shifted, 0, 71, 0},  {"\x1b[4~", &kVt220Shifted, 0, 79, 0},
      // rxvt
      {"\x1b[11~", &kVt220Shifted, 0, 59, 0}, {"\x1b[14~", &kVt220Shifted, 0, 62, 0},
      {"\x1b[7~", &kVt220Shifted, 0, 71, 0},  {"\x1b[8~", &kVt220Shifted, 0, 79, 0},
      {"\x1b[5^", &kVt220Shifted, 0, 132, C}, {"\x1b[6^", &kVt220Shifted, 0, 118, C},
      {"\x1b[7^", &kVt220Shifted, 0, 119, C}, {"\x1b[8^", &kVt220Shifted, 0, 117, C},
      {"\x1bOd", &kVt220Shifted, 0, 115, C},  {"\x1bOc", &kVt220Shifted, 0, 116, C},
      {"\x1b[11^", &kVt220Shifted, 0, 94, C}, {"\x1b[21^", &kVt220Shifted, 0, 103, C},
      {"\x1b[a", &kVt220Shifted, 0, 72, S},   {"\x1b[2$", &kVt220Shifted, 0, 82, S},
      {"\x1b\x1b[11~", &kVt220Shifted, 0, 104, A},
      // PuTTY
      {"\x1b[11~", &kPutty, 0, 59, 0},        {"\x1bOD", &kPutty, 0, 115, C},
      {"\x1bOC", &kPutty, 0, 116, C},         {"\x1b[23~", &kPutty, 0, 84, S},
      {"\x1b[1~", &kPutty, 0, 71, 0},         {"\x1b[4~", &kPutty, 0, 79, 0},
  };
  ExpectKeys(cases, std::size(cases));
}

TEST(KeyDecoder, ReportsAndUnknownSequencesMakeNoKeys) {
  for (const char* bytes : {"\x1b[?1;2c", "\x1b[I", "\x1b[O", "\x1b[200~", "\x1b[99~", "\xe2\x82\xac" /* € */,
                            "\x1b[97;5:3u" /* a key's release */, "\x1b[<66;3;3M" /* sideways wheel */,
                            "\x1b[201~" /* a paste's end with no start */,
                            // the terminal's answers to the start-up questions, even late ones
                            "\x1b[?1036;1$y", "\x1b[?2004;2$y", "\x1b[?1006;0$y", "\x1b[?64;1;2;6;9;15;22c"}) {
    for (bool bytewise : {false, true}) {
      SCOPED_TRACE(testing::Message() << Printable(bytes) << (bytewise ? " byte by byte" : " whole"));
      EXPECT_TRUE(Decode(bytes, kXterm, bytewise).empty());
    }
  }
}

TEST(KeyDecoder, SeveralKeysInOneReadAndANoisyRemnant) {
  const std::vector<InputEvent> events = Decode("ab\x1b[Ac\x1b[1;\x01" "d", kXterm, false);
  std::vector<uint8_t> chars, codes;
  for (const InputEvent& e : events) {
    chars.push_back(e.key.ch);
    codes.push_back(e.key.code);
  }
  // a sequence broken by a control byte is dropped; the byte itself still counts
  EXPECT_EQ(chars, (std::vector<uint8_t>{'a', 'b', 0, 'c', 1, 'd'}));
  EXPECT_EQ(codes, (std::vector<uint8_t>{0, 0, 72, 0, 0, 0}));
}

TEST(KeyDecoder, MouseReports) {
  struct Case {
    const char* bytes;
    MouseReport::Action action;
    uint8_t button;
    int column, row;
  };
  const Case cases[] = {
      {"\x1b[<0;10;5M", MouseReport::kPress, 0, 10, 5},
      {"\x1b[<2;80;25M", MouseReport::kPress, 2, 80, 25},
      {"\x1b[<0;10;5m", MouseReport::kRelease, 0, 10, 5},
      {"\x1b[<32;11;5M", MouseReport::kMotion, 0, 11, 5},
      {"\x1b[<35;12;6M", MouseReport::kMotion, 3, 12, 6},
      {"\x1b[<64;1;1M", MouseReport::kWheelUp, 0, 1, 1},
      {"\x1b[<65;1;1M", MouseReport::kWheelDown, 1, 1, 1},
      {"\x1b[M *%", MouseReport::kPress, 0, 10, 5},    // the old form: 32 + each value
      {"\x1b[M#*%", MouseReport::kRelease, 3, 10, 5},
  };
  for (const Case& c : cases) {
    for (bool bytewise : {false, true}) {
      SCOPED_TRACE(testing::Message() << Printable(c.bytes) << (bytewise ? " byte by byte" : " whole"));
      const std::vector<InputEvent> events = Decode(c.bytes, kXterm, bytewise);
      ASSERT_EQ(events.size(), 1u);
      ASSERT_EQ(events[0].kind, InputEvent::kMouse);
      EXPECT_EQ(events[0].mouse.action, c.action);
      EXPECT_EQ(events[0].mouse.button, c.button);
      EXPECT_EQ(events[0].mouse.column, c.column);
      EXPECT_EQ(events[0].mouse.row, c.row);
    }
  }
}

TEST(KeyDecoder, ALoneEscapeWaitsForTheEscapeDelay) {
  struct Case {
    int delay;
    int64_t settleAt;
    bool escape;
  };
  const Case cases[] = {{25, 24, false}, {25, 25, true}, {100, 99, false}, {100, 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << ", settled at " << c.settleAt);
    InputStream stream(kXterm, c.delay);
    stream.Arrive("\x1b", 0);
    EXPECT_EQ(stream.SettleTime(), c.delay);
    stream.Settle(c.settleAt);
    ASSERT_EQ(stream.HasEvent(), c.escape);
    if (c.escape) {
      EXPECT_EQ(stream.TakeEvent().key.ch, 27);
    }
  }
}

TEST(KeyDecoder, TheRestOfASequenceWithinTheDelayCompletesIt) {
  InputStream stream(kXterm, 25);
  stream.Arrive("\x1b", 0);
  stream.Settle(20);
  stream.Arrive("[1;5", 20);
  stream.Settle(40);  // 20 ms after the last byte: still waiting
  EXPECT_FALSE(stream.HasEvent());
  stream.Arrive("D", 40);
  ASSERT_TRUE(stream.HasEvent());
  EXPECT_EQ(stream.TakeEvent().key.code, 115);  // Ctrl+Left, not Escape and some letters
  EXPECT_EQ(stream.SettleTime(), -1);
}

TEST(KeyDecoder, EscapeThenKeysAfterTheDelayAreSeparateKeys) {
  InputStream stream(kXterm, 25);
  stream.Arrive("\x1b\x1b", 0);
  stream.Settle(30);
  stream.Arrive("\x1b[", 40);
  stream.Settle(70);  // ESC [ alone was Alt+[, which the PC delivers as "["
  std::vector<uint8_t> chars;
  while (stream.HasEvent()) chars.push_back(stream.TakeEvent().key.ch);
  EXPECT_EQ(chars, (std::vector<uint8_t>{27, 27, '['}));
}

// The keys in order, each as "c" (its character, or "\xNN") with "*" after a pasted one.
std::string KeyTexts(const std::vector<InputEvent>& events) {
  std::string text;
  for (const InputEvent& e : events) {
    if (e.kind != InputEvent::kKey) text += "<mouse>";
    else if (e.key.ch >= 0x20 && e.key.ch < 0x7F) text += static_cast<char>(e.key.ch);
    else text += "<" + std::to_string(e.key.ch) + "/" + std::to_string(e.key.code) + ">";
    if (e.kind == InputEvent::kKey && e.key.pasted) text += '*';
  }
  return text;
}

TEST(KeyDecoder, APasteIsTextWholeOrSplitAnywhere) {
  struct Case {
    const char* bytes;
    const char* keys;
  };
  const Case cases[] = {
      {"\x1b[200~Ann's birthday\x1b[201~", "A*n*n*'*s* *b*i*r*t*h*d*a*y*"},
      // line ends and tabs are one blank each, so a paste neither ends nor leaves a field
      {"\x1b[200~a\r\nb\rc\nd\te\r\x1b[201~", "a* *b* *c* *d* *e* *"},
      // control bytes and sequences other than the end mark are no text: the ESC is dropped
      {"\x1b[200~\x01x\x7f\x1b[A\x1b\x1b[200~y\x1b[201~", "x*[*A*[*2*0*0*~*y*"},
      {"\x1b[200~caf\xc3\xa9 \xe2\x82\xac!\x1b[201~", "c*a*f*<130/0>* *!*"},  // é is 130, € no PC glyph
      // after the end mark the keys are typed ones again
      {"\x1b[200~ab\x1b[201~\r\x1b[A\x1b[200~\x1b[201~c", "a*b*<13/0><0/72>c"},
  };
  for (const Case& c : cases) {
    for (bool bytewise : {false, true}) {
      SCOPED_TRACE(testing::Message() << Printable(c.bytes) << (bytewise ? " byte by byte" : " whole"));
      EXPECT_EQ(KeyTexts(Decode(c.bytes, kXterm, bytewise)), c.keys);
    }
  }
}

TEST(KeyDecoder, APasteWaitsForItsEndMarkButNotForEver) {
  InputStream stream(kXterm, 25);
  stream.Arrive("\x1b[200~ab\x1b[2", 0);
  stream.Settle(100);  // inside a paste an ESC is no key of its own: no escape delay
  EXPECT_EQ(stream.SettleTime(), 1000);
  stream.Arrive("01~\x1b", 100);
  stream.Settle(110);
  std::vector<InputEvent> events;
  while (stream.HasEvent()) events.push_back(stream.TakeEvent());
  EXPECT_EQ(KeyTexts(events), "a*b*");
  stream.Settle(125);
  events.clear();
  while (stream.HasEvent()) events.push_back(stream.TakeEvent());
  EXPECT_EQ(KeyTexts(events), "<27/0>") << "after the paste the escape delay counts again";

  // a terminal that never sends the end mark: after a second of silence typing is keys again
  stream.Arrive("\x1b[200~x\x1b[20", 1000);
  stream.Settle(1999);
  stream.Arrive("0", 1999);
  EXPECT_EQ(stream.SettleTime(), 2999);
  stream.Settle(2999);
  stream.Arrive("\x1b[A", 3000);
  events.clear();
  while (stream.HasEvent()) events.push_back(stream.TakeEvent());
  EXPECT_EQ(KeyTexts(events), "x*[*2*0*0*<0/72>");
}

TEST(TerminalKind, KeysColoursAndModesFollowTheEnvironment) {
  struct Case {
    const char* term;
    const char* colorterm;
    bool noColor, ssh;
    ColourMode colours;
    int videoMode;
    bool shiftedFunctionKeys, xtermModes;
    int escapeDelay;
  };
  const Case cases[] = {
      {"xterm-256color", "truecolor", false, false, ColourMode::kTrueColour, 3, false, true, 25},
      {"xterm-256color", "24bit", false, true, ColourMode::kTrueColour, 3, false, true, 100},
      {"xterm-256color", "", false, false, ColourMode::k256Colours, 3, false, true, 25},
      {"screen", "", false, false, ColourMode::kSixteenColours, 3, false, true, 25},
      {"tmux-256color", "", false, false, ColourMode::k256Colours, 3, false, true, 25},
      {"rxvt-unicode-256color", "", false, false, ColourMode::k256Colours, 3, true, true, 25},
      {"putty", "", false, false, ColourMode::kSixteenColours, 3, true, true, 25},
      {"linux", "", false, false, ColourMode::kEightColours, 3, true, false, 25},
      {"xterm", "truecolor", true, false, ColourMode::kMonochrome, 7, false, true, 25},
      {"vt100", "", false, false, ColourMode::kMonochrome, 7, false, false, 25},
      {"xterm-mono", "", false, false, ColourMode::kMonochrome, 7, false, true, 25},
      {"dumb", "", false, false, ColourMode::kMonochrome, 7, false, false, 25},
      {"", "", false, false, ColourMode::kMonochrome, 7, false, false, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "TERM=" << c.term << " COLORTERM=" << c.colorterm
                                    << (c.noColor ? " NO_COLOR" : ""));
    const TerminalKind kind = DescribeTerminal(TerminalEnvironment{c.term, c.colorterm, c.noColor, c.ssh});
    EXPECT_EQ(kind.colours, c.colours);
    EXPECT_EQ(VideoModeOf(kind), c.videoMode);
    EXPECT_EQ(kind.keys.shiftedFunctionKeys, c.shiftedFunctionKeys);
    EXPECT_EQ(kind.xtermModes, c.xtermModes);
    EXPECT_EQ(kind.escapeDelayMs, c.escapeDelay);
  }
}
