#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <optional>

#include "platform/cp437.h"
#include "platform/pc_keys.h"
#include "platform/terminal/pc_key_table.h"

namespace platform::terminal {

namespace {

constexpr char kEsc = 0x1B;
constexpr std::string_view kPasteEndMarker = "\x1b[201~";
constexpr size_t kLongestSequence = 64;  // anything longer is noise, not a key
constexpr int kMaxParams = 8;

// A key as the terminal named it, before the PC table gives its codes.
struct NamedKey {
  bool special = false;  // `key` names it; otherwise the character `cp`
  TermKey key = TermKey::kEscape;
  char32_t cp = 0;
  uint8_t mods = 0;
};

// One decoding step: a key still to be looked up, a mouse report, or nothing.
struct Step {
  Decoded::Status status = Decoded::kIgnored;
  size_t length = 0;
  bool isMouse = false;
  NamedKey key;
  MouseReport mouse;
};

Step Incomplete() { return Step{Decoded::kIncomplete, 0, false, {}, {}}; }
Step Ignored(size_t length) { return Step{Decoded::kIgnored, length, false, {}, {}}; }
Step PasteMark(Decoded::Status mark, size_t length) { return Step{mark, length, false, {}, {}}; }
Step KeyStep(size_t length, NamedKey key) { return Step{Decoded::kEvent, length, false, key, {}}; }
Step MouseStep(size_t length, MouseReport report) {
  return Step{Decoded::kEvent, length, true, {}, report};
}
NamedKey Special(TermKey key, uint8_t mods = 0) { return NamedKey{true, key, 0, mods}; }
NamedKey Character(char32_t cp, uint8_t mods = 0) { return NamedKey{false, TermKey::kEscape, cp, mods}; }

bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::optional<KeyStroke> CharacterKey(char32_t cp, uint8_t mods) {
  if (cp == 0) return KeyStroke{0, 3};  // Ctrl+@ as the BIOS gives it
  if (cp >= 0x80) {
    const int pc = UnicodeToCp437(cp);
    if (pc < 0) return std::nullopt;
    return KeyStroke{static_cast<uint8_t>(pc), 0};
  }
  if (mods & (kModAlt | kModMeta)) {
    const uint8_t code = AltCode(static_cast<char>(cp));
    if (code != 0) return KeyStroke{0, code};
  }
  if ((mods & kModCtrl) && (IsLetter(cp) || (cp >= '@' && cp <= '_')))
    return KeyStroke{static_cast<uint8_t>(cp & 0x1F), 0};
  if ((mods & kModShift) && cp >= 'a' && cp <= 'z') cp -= 'a' - 'A';
  return KeyStroke{static_cast<uint8_t>(cp), 0};
}

// The codes keys carry in the CSI u and modifyOtherKeys forms.
NamedKey CodePointKey(char32_t cp, uint8_t mods) {
  switch (cp) {
    case 9: return Special(TermKey::kTab, mods);
    case 13: return Special(TermKey::kEnter, mods);
    case 27: return Special(TermKey::kEscape, mods);
    case 8:
    case 127: return Special(TermKey::kBackspace, mods);
    default: return Character(cp, mods);
  }
}

NamedKey ControlByteKey(uint8_t byte) {
  if (byte == 0x7F || byte == 0x08) return Special(TermKey::kBackspace);
  if (byte == 0x09) return Special(TermKey::kTab);
  if (byte == 0x0D) return Special(TermKey::kEnter);
  return Character(byte, (byte >= 1 && byte <= 26) ? kModCtrl : 0);
}

// Bytes that do not form UTF-8 are taken as Latin-1.
Step DecodeUtf8(std::string_view s, bool more, uint8_t mods) {
  const uint8_t lead = static_cast<uint8_t>(s[0]);
  const size_t length = lead >= 0xF8 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
  char32_t cp = length == 4 ? lead & 0x07 : length == 3 ? lead & 0x0F : lead & 0x1F;
  if (length == 1) return KeyStep(1, Character(lead, mods));
  for (size_t i = 1; i < length; ++i) {
    if (i >= s.size()) return more ? Incomplete() : Ignored(s.size());
    const uint8_t next = static_cast<uint8_t>(s[i]);
    if ((next & 0xC0) != 0x80) return KeyStep(1, Character(lead, mods));
    cp = (cp << 6) | (next & 0x3F);
  }
  return KeyStep(length, Character(cp, mods));
}

Step DecodePlain(std::string_view s, bool more, uint8_t mods) {
  const uint8_t byte = static_cast<uint8_t>(s[0]);
  if (byte >= 0x80) return DecodeUtf8(s, more, mods);
  NamedKey key = (byte < 0x20 || byte == 0x7F) ? ControlByteKey(byte) : Character(byte);
  key.mods |= mods;
  return KeyStep(1, key);
}

struct Sequence {
  char marker = 0;  // '<', '=', '>' or '?' before the parameters
  int params[kMaxParams] = {-1, -1, -1, -1, -1, -1, -1, -1};  // -1: not given
  int count = 0;
  bool released = false;  // a key-release report (the third sub-parameter form)
  char final = 0;
  size_t length = 0;
};

enum class Scan { kDone, kIncomplete, kBroken };

void AddDigit(int& param, char c) {
  if (param < 0) param = 0;
  if (param < 100000) param = param * 10 + (c - '0');
}

// Reads parameters and the final byte from s[start]. rxvt ends its Shift forms with '$'.
Scan ScanSequence(std::string_view s, size_t start, bool allowMarker, Sequence& seq) {
  bool inSub = false;
  int sub = -1;
  // kitty reports a key's release as the sub-parameter 3 of its modifiers
  const auto endSub = [&] {
    if (inSub && seq.count == 2 && sub == 3) seq.released = true;
    inSub = false;
    sub = -1;
  };
  seq.count = 1;
  for (size_t i = start; i < s.size() && i < kLongestSequence; ++i) {
    const char c = s[i];
    if (i == start && allowMarker && (c == '<' || c == '=' || c == '>' || c == '?')) {
      seq.marker = c;
    } else if (c >= '0' && c <= '9') {
      if (inSub) AddDigit(sub, c);
      else if (seq.count <= kMaxParams) AddDigit(seq.params[seq.count - 1], c);
    } else if (c == ';') {
      endSub();
      ++seq.count;
    } else if (c == ':') {
      endSub();
      inSub = true;
    } else if ((c >= 0x40 && c <= 0x7E) || (c == '$' && seq.marker == 0)) {
      endSub();
      seq.final = c;
      seq.length = i + 1;
      return Scan::kDone;
    } else if (c < 0x20 || c > 0x7E) {
      seq.length = i;
      return Scan::kBroken;
    }
  }
  if (s.size() >= kLongestSequence) {
    seq.length = kLongestSequence;
    return Scan::kBroken;
  }
  return Scan::kIncomplete;
}

uint8_t XtermModifiers(int param) { return param > 1 ? static_cast<uint8_t>(param - 1) : 0; }

// The keys that end in a letter: CSI A, CSI 1;5H, SS3 P, ...
std::optional<TermKey> LetterKey(char final) {
  switch (final) {
    case 'A': return TermKey::kUp;
    case 'B': return TermKey::kDown;
    case 'C': return TermKey::kRight;
    case 'D': return TermKey::kLeft;
    case 'H': return TermKey::kHome;
    case 'F': return TermKey::kEnd;
    case 'E':
    case 'G': return TermKey::kCentre;
    case 'P': return TermKey::kF1;
    case 'Q': return TermKey::kF2;
    case 'R': return TermKey::kF3;
    case 'S': return TermKey::kF4;
    default: return std::nullopt;
  }
}

// CSI n~ (and rxvt's n^ n$ n@): the editing keys and the function keys by number.
std::optional<NamedKey> NumberedKey(int n, const KeyVariants& variants) {
  switch (n) {
    case 1:
    case 7: return Special(TermKey::kHome);
    case 2: return Special(TermKey::kInsert);
    case 3: return Special(TermKey::kDelete);
    case 4:
    case 8: return Special(TermKey::kEnd);
    case 5: return Special(TermKey::kPgUp);
    case 6: return Special(TermKey::kPgDn);
    default: break;
  }
  if (n >= 11 && n <= 15) return Special(FunctionKey(n - 10));
  if (n >= 17 && n <= 21) return Special(FunctionKey(n - 11));
  if (n == 23 || n == 24) {
    if (variants.shiftedFunctionKeys) return Special(FunctionKey(n - 22), kModShift);
    return Special(FunctionKey(n - 12));
  }
  // the vt220 convention: F13-F20 are Shift+F3 to Shift+F10
  constexpr int kShiftedNumbers[] = {25, 26, 28, 29, 31, 32, 33, 34};
  for (int i = 0; i < 8; ++i)
    if (kShiftedNumbers[i] == n) return Special(FunctionKey(3 + i), kModShift);
  return std::nullopt;
}

uint8_t SuffixModifiers(char final) {
  switch (final) {
    case '^': return kModCtrl;
    case '$': return kModShift;
    case '@': return kModCtrl | kModShift;
    default: return 0;
  }
}

MouseReport ReportOf(int b, int column, int row, bool released) {
  MouseReport r;
  r.column = std::max(column, 1);
  r.row = std::max(row, 1);
  r.button = static_cast<uint8_t>(b & 3);
  if (b & 64) r.action = (b & 1) ? MouseReport::kWheelDown : MouseReport::kWheelUp;
  else if (released || (!(b & 32) && r.button == 3)) r.action = MouseReport::kRelease;
  else if (b & 32) r.action = MouseReport::kMotion;
  else r.action = MouseReport::kPress;
  return r;
}

Step InterpretCsi(const Sequence& seq, const KeyVariants& variants) {
  const size_t n = seq.length;
  const int* p = seq.params;
  if (seq.marker == '<' && (seq.final == 'M' || seq.final == 'm') && seq.count >= 3) {
    if ((p[0] & 64) && (p[0] & 2)) return Ignored(n);  // sideways wheel
    return MouseStep(n, ReportOf(p[0] < 0 ? 0 : p[0], p[1], p[2], seq.final == 'm'));
  }
  if (seq.marker != 0 || seq.released) return Ignored(n);
  const uint8_t mods = XtermModifiers(p[1]);
  switch (seq.final) {
    case '~':
    case '^':
    case '$':
    case '@': {
      if (p[0] == 200 && seq.final == '~') return PasteMark(Decoded::kPasteStart, n);
      if (p[0] == 27 && seq.count >= 3 && seq.final == '~') return KeyStep(n, CodePointKey(p[2], mods));
      std::optional<NamedKey> key = NumberedKey(p[0], variants);
      if (!key) return Ignored(n);
      key->mods |= mods | SuffixModifiers(seq.final);
      return KeyStep(n, *key);
    }
    case 'u':
      if (p[0] < 0 || p[0] >= 0xE000) return Ignored(n);  // kitty's private-use keys
      return KeyStep(n, CodePointKey(p[0], mods));
    case 'Z': return KeyStep(n, Special(TermKey::kTab, kModShift | mods));
    case 'a': return KeyStep(n, Special(TermKey::kUp, kModShift));  // rxvt's Shift+arrows
    case 'b': return KeyStep(n, Special(TermKey::kDown, kModShift));
    case 'c': return KeyStep(n, Special(TermKey::kRight, kModShift));
    case 'd': return KeyStep(n, Special(TermKey::kLeft, kModShift));
    default: break;
  }
  const std::optional<TermKey> key = LetterKey(seq.final);
  if (!key) return Ignored(n);
  return KeyStep(n, Special(*key, mods));
}

// SS3: ESC O with an optional modifier, then a letter (application keys, F1-F4).
Step InterpretSs3(const Sequence& seq, const KeyVariants& variants) {
  const size_t n = seq.length;
  const uint8_t mods = XtermModifiers(seq.count >= 2 ? seq.params[1] : seq.params[0]);
  const char f = seq.final;
  if (f >= 'a' && f <= 'd') {  // rxvt's Ctrl+arrows
    constexpr TermKey arrows[] = {TermKey::kUp, TermKey::kDown, TermKey::kRight, TermKey::kLeft};
    return KeyStep(n, Special(arrows[f - 'a'], kModCtrl));
  }
  if (f == 'M') return KeyStep(n, Special(TermKey::kEnter, mods));
  if (f >= 'j' && f <= 'y') {  // the keypad in application mode: * + , - . / 0-9
    constexpr char keypad[] = "*+,-./0123456789";
    return KeyStep(n, Character(static_cast<char32_t>(keypad[f - 'j']), mods));
  }
  const std::optional<TermKey> key = LetterKey(f);
  if (!key) return Ignored(n);
  const bool arrow = f >= 'A' && f <= 'D';
  return KeyStep(n, Special(*key, mods | (arrow && variants.ss3ArrowsAreCtrl ? kModCtrl : 0)));
}

// CSI M followed by three bytes: the old mouse report, for terminals without SGR reports.
Step DecodeLegacyMouse(std::string_view s, bool more) {
  if (s.size() < 6) return more ? Incomplete() : Ignored(s.size());
  const auto at = [&](int i) { return static_cast<uint8_t>(s[i]) - 32; };
  return MouseStep(6, ReportOf(at(3), at(4), at(5), false));
}

Step DecodeSequence(std::string_view s, bool more, const KeyVariants& variants) {
  const bool csi = s[1] == '[';
  if (csi && s.size() >= 3 && s[2] == '[') {  // the Linux console's F1-F5: ESC [ [ A-E
    if (s.size() < 4) return more ? Incomplete() : Ignored(3);
    if (s[3] >= 'A' && s[3] <= 'E') return KeyStep(4, Special(FunctionKey(s[3] - 'A' + 1)));
    return Ignored(4);
  }
  if (csi && s.size() >= 3 && s[2] == 'M') return DecodeLegacyMouse(s, more);
  Sequence seq;
  switch (ScanSequence(s, 2, csi, seq)) {
    case Scan::kIncomplete:
      if (more) return Incomplete();
      // cut short: ESC [ and ESC O alone were Alt+[ and Alt+O, a longer remnant is noise
      if (s.size() == 2) return KeyStep(2, Character(static_cast<uint8_t>(s[1]), kModAlt));
      return Ignored(s.size());
    case Scan::kBroken: return Ignored(seq.length);
    case Scan::kDone: break;
  }
  return csi ? InterpretCsi(seq, variants) : InterpretSs3(seq, variants);
}

bool StartsSequence(std::string_view s) { return s.size() >= 2 && (s[1] == '[' || s[1] == 'O'); }

// ESC, ESC + a key (its Alt form), ESC + a sequence, or ESC ESC + a sequence (Alt again).
Step DecodeEscape(std::string_view s, bool more, const KeyVariants& variants) {
  if (s.size() == 1) return more ? Incomplete() : KeyStep(1, Special(TermKey::kEscape));
  if (StartsSequence(s)) return DecodeSequence(s, more, variants);
  if (s[1] == kEsc) {
    if (s.size() == 2 && more) return Incomplete();
    if (!StartsSequence(s.substr(1))) return KeyStep(1, Special(TermKey::kEscape));
    Step inner = DecodeSequence(s.substr(1), more, variants);
    if (inner.status == Decoded::kIncomplete) return inner;
    inner.length += 1;
    inner.key.mods |= kModAlt;
    return inner;
  }
  Step step = DecodePlain(s.substr(1), more, kModAlt);
  if (step.status != Decoded::kIncomplete) step.length += 1;
  return step;
}

// Inside a paste only its end marker is a sequence; an ESC that may begin it waits for it.
Step DecodePastedStep(std::string_view s, bool more) {
  const uint8_t byte = static_cast<uint8_t>(s[0]);
  if (byte == kEsc) {
    const size_t n = std::min(s.size(), kPasteEndMarker.size());
    if (s.substr(0, n) != kPasteEndMarker.substr(0, n)) return Ignored(1);
    if (n == kPasteEndMarker.size()) return PasteMark(Decoded::kPasteEnd, n);
    return more ? Incomplete() : Ignored(1);
  }
  if (byte == '\r' && s.size() == 1 && more) return Incomplete();  // perhaps CR LF
  if (byte == '\r' || byte == '\n' || byte == '\t') {
    const bool crLf = byte == '\r' && s.size() >= 2 && s[1] == '\n';
    return KeyStep(crLf ? 2 : 1, Character(' '));
  }
  if (byte < 0x20 || byte == 0x7F) return Ignored(1);
  return DecodePlain(s, more, 0);
}

Decoded Finish(const Step& step) {
  Decoded result;
  result.status = step.status;
  result.length = step.length;
  if (step.status != Decoded::kEvent) return result;
  if (step.isMouse) {
    result.event.kind = InputEvent::kMouse;
    result.event.mouse = step.mouse;
    return result;
  }
  const NamedKey& key = step.key;
  const std::optional<KeyStroke> pc =
      key.special ? std::optional<KeyStroke>(PcKeyOf(key.key, key.mods)) : CharacterKey(key.cp, key.mods);
  if (!pc) {
    result.status = Decoded::kIgnored;
    return result;
  }
  result.event.key = *pc;
  result.event.modifiers = key.mods & (kModShift | kModAlt | kModCtrl);
  if (key.mods & kModMeta) result.event.modifiers |= kModAlt;
  return result;
}

}  // namespace

Decoded DecodeInput(std::string_view bytes, const KeyVariants& variants, bool more) {
  return Finish(bytes[0] == kEsc ? DecodeEscape(bytes, more, variants) : DecodePlain(bytes, more, 0));
}

Decoded DecodePasted(std::string_view bytes, bool more) {
  Decoded result = Finish(DecodePastedStep(bytes, more));
  result.event.key.pasted = result.status == Decoded::kEvent;
  return result;
}

}  // namespace platform::terminal
