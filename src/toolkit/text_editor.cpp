#include "toolkit/text_editor.h"

#include <algorithm>
#include <string_view>

#include "calendar/date_texts.h"
#include "platform/platform.h"

namespace {

constexpr uint8_t kAltS = 31, kAltU = 22, kAltD = 32, kAltN = 49, kAltR = 19, kAltK = 37,
                  kAltG = 34, kShiftF1 = 84, kShiftF3 = 86;

// The fixed texts of the note keys, each taken only in its own column.
struct FixedText {
  uint8_t code;
  int column;
  std::string_view text;
};
const std::string kRule(65, '\xC4');  // a single-line rule across the widest block
const FixedText kFixedTexts[] = {
    {kAltR, 1, kRule},
    {kAltK, 1, "TO DO: "},
    {kAltG, 36, "Signed: ______________________"},
};

int Width(const TextBlock& b) { return static_cast<int>(b.lines[0].size()); }
int Count(const TextBlock& b) { return static_cast<int>(b.lines.size()); }
std::string& Line(TextBlock& b, int k) { return b.lines[k - 1]; }

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// 1-based position of the first or last non-blank; 0 for a blank text.
int FirstNonBlank(const std::string& text) {
  const size_t at = text.find_first_not_of(' ');
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}
int LastNonBlank(const std::string& text) {
  const size_t at = text.find_last_not_of(' ');
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// Removes the character at a column; the rest moves left and a blank enters at the end.
void DeleteAt(std::string& text, int column) {
  text.erase(column - 1, 1);
  text.push_back(' ');
}

// A blank line after line k, refused unless the last line is blank (it is dropped).
[[nodiscard]] bool OpenLineAfter(TextBlock& b, int k) {
  const int n = Count(b);
  if (!IsBlank(Line(b, n))) return false;
  for (int i = n; i >= k + 2; --i) Line(b, i) = Line(b, i - 1);
  Line(b, k + 1).assign(Width(b), ' ');
  return true;
}

void CloseLine(TextBlock& b, int k) {
  const int n = Count(b);
  for (int i = k; i < n; ++i) Line(b, i) = Line(b, i + 1);
  Line(b, n).assign(Width(b), ' ');
}

// Makes room at the start of the line below for a carried word of the given length: the
// line's text moves right into its blanks, or a blank line is opened when they are too few.
[[nodiscard]] bool MakeRoomBelow(TextBlock& b, int length) {
  std::string& next = Line(b, b.line + 1);
  if (IsBlank(next)) return true;
  const int leading = FirstNonBlank(next) - 1;
  const int trailing = Width(b) - LastNonBlank(next);
  if (leading + trailing < length) return OpenLineAfter(b, b.line);
  const int shift = length - leading;
  if (shift > 0) {
    next.insert(0, shift, ' ');
    next.resize(Width(b));
  }
  return true;
}

// Carries the last word of the widened line s to the next line; the cursor follows it when
// it stood inside that word.
[[nodiscard]] bool WrapLine(TextBlock& b, std::string s) {
  const int w = Width(b);
  if (s[s.size() - 2] == '.') s.push_back(' ');  // a sentence keeps its two blanks
  const size_t lastBlank = s.find_last_of(' ', w - 1);
  const int breakPoint = lastBlank == std::string::npos ? 1 : static_cast<int>(lastBlank) + 2;
  const std::string tail = s.substr(breakPoint - 1);
  const int length = static_cast<int>(tail.size());
  if (length > w || b.line == Count(b)) return false;
  if (!MakeRoomBelow(b, length)) return false;
  Line(b, b.line + 1).replace(0, length, tail);
  std::string& current = Line(b, b.line);
  current = s.substr(0, w);
  std::fill(current.begin() + (breakPoint - 1), current.end(), ' ');
  ++b.column;
  if (b.column >= breakPoint) {
    b.column = b.column - breakPoint + 1;
    ++b.line;
  }
  return true;
}

[[nodiscard]] bool InsertCharacter(TextBlock& b, char ch) {
  std::string s = Line(b, b.line);
  s.insert(b.column - 1, 1, ch);
  if (s.back() == ' ' && (ch == ' ' || b.column != Width(b))) {
    s.pop_back();
    Line(b, b.line) = s;
    ++b.column;
    return true;
  }
  if (s.back() != ' ') s.push_back(' ');
  return WrapLine(b, std::move(s));
}

[[nodiscard]] bool TypeCharacter(TextBlock& b, char ch, bool insertMode) {
  const int w = Width(b);
  std::string& current = Line(b, b.line);
  if (b.column == w && b.line == Count(b)) {
    if (current[w - 1] != ' ') MiddleBeep();
    current[w - 1] = ch;
    b.column = w + 1;
    return true;
  }
  if (!insertMode) {
    current[b.column - 1] = ch;
    ++b.column;
    return true;
  }
  return InsertCharacter(b, ch);
}

// Insert mode splits the line at the cursor; both modes then go to the next line's text.
[[nodiscard]] bool PressEnter(TextBlock& b, bool insertMode) {
  const int n = Count(b);
  if (n == 1) return true;
  if (insertMode) {
    if (b.line == n || !OpenLineAfter(b, b.line)) return false;
    std::string& current = Line(b, b.line);
    const int rest = Width(b) - b.column + 1;
    Line(b, b.line + 1).replace(0, rest, current, b.column - 1, rest);
    current.replace(b.column - 1, rest, rest, ' ');
  }
  if (b.line < n) {
    int first = FirstNonBlank(Line(b, b.line + 1));
    if (first == 0) first = FirstNonBlank(Line(b, b.line));
    b.column = std::max(first, 1);
    ++b.line;
  }
  return true;
}

void PressEnd(TextBlock& b) {
  const int target = std::min(LastNonBlank(Line(b, b.line)) + 1, Width(b));
  b.column = b.column == target ? Width(b) : target;
}

// Pulls the start of the next line up behind the cursor: as many whole words as fit, three
// blanks apart when there is room; a next line left blank is closed.
void JoinNextLine(TextBlock& b) {
  const int w = Width(b);
  std::string& current = Line(b, b.line);
  std::string& next = Line(b, b.line + 1);
  const int room = w - b.column + 1;
  int cut = room;
  while (cut > 0 && cut < w && next[cut] != ' ') --cut;
  const int fit = LastNonBlank(next.substr(0, cut));
  const int gap = std::min(3, room - fit);
  current.replace(b.column - 1 + gap, fit, next, 0, fit);
  next.erase(0, fit);
  next.append(fit, ' ');
  if (IsBlank(next)) {
    CloseLine(b, b.line + 1);
  } else {
    next.erase(0, FirstNonBlank(next) - 1);
    next.resize(w, ' ');
  }
}

void PressDel(TextBlock& b) {
  std::string& current = Line(b, b.line);
  if (current.find_first_not_of(' ', b.column - 1) != std::string::npos || b.column == Width(b)) {
    DeleteAt(current, b.column);
  } else if (b.line < Count(b)) {
    JoinNextLine(b);
  }
}

void ExchangeWith(TextBlock& b, int other) {
  std::swap(Line(b, b.line), Line(b, other));
  b.line = other;
  HighBeep();
}

// The keys that are not typed text; false when an action was refused.
[[nodiscard]] bool DispatchKey(TextBlock& b, const LastKeyRecord& input, bool insertMode) {
  const int w = Width(b);
  if (input.code == key::kRight) {
    if (!input.fromMouse || b.column < w) ++b.column;
  } else if (input.code == key::kLeft) {
    if (!input.fromMouse || b.column > 1) --b.column;
  } else if (input.ch == key::kEnter) {
    return PressEnter(b, insertMode);
  } else if (input.ch == key::kTab) {
    b.column = b.column == w ? b.column + 8 : std::min(b.column + 8, w);
  } else if (input.code == key::kShiftTab) {
    b.column = b.column == 1 ? b.column - 8 : std::max(b.column - 8, 1);
  } else if (input.code == key::kHome) {
    b.column = 1;
  } else if (input.code == key::kEnd) {
    PressEnd(b);
  } else if (input.code == key::kPgUp) {
    b.line = 1;
  } else if (input.code == key::kPgDn) {
    b.line = Count(b);
  } else if (input.ch == key::kBackspace) {
    if (b.column == 1) {
      HighBeep();
    } else {
      --b.column;
      DeleteAt(Line(b, b.line), b.column);
    }
  } else if (input.code == key::kDelete) {
    PressDel(b);
  } else if (input.code == kAltU) {
    if (b.line > 1) ExchangeWith(b, b.line - 1);
  } else if (input.code == kAltD) {
    if (b.line < Count(b)) ExchangeWith(b, b.line + 1);
  } else if (input.code == key::kF6) {
    Line(b, b.line).replace(b.column - 1, std::string::npos, w - b.column + 1, ' ');
  }
  return true;
}

// Copies from the line above: one character, or the rest of the line.
void DittoKeys(TextBlock& b, uint8_t code) {
  if (b.line == 1 || b.column < 1 || b.column > Width(b)) return;
  const std::string& above = Line(b, b.line - 1);
  std::string& current = Line(b, b.line);
  if (code == kShiftF1 || code == kAltS) {
    current[b.column - 1] = above[b.column - 1];
    ++b.column;
  } else if (code == kShiftF3) {
    current.replace(b.column - 1, std::string::npos, above, b.column - 1);
    b.column = Width(b);
    PressEnd(b);
  }
}

void WriteOver(TextBlock& b, std::string_view text) {
  std::string& current = Line(b, b.line);
  for (char c : text) {
    if (b.column > Width(b)) break;
    current[b.column - 1] = c;
    ++b.column;
  }
}

void InsertionKeys(TextBlock& b, uint8_t code) {
  if (b.column < 1) return;
  if (code == kAltN) {
    WriteOver(b, NowText(platform::Sys().Now()));
    return;
  }
  for (const FixedText& fixed : kFixedTexts) {
    if (code == fixed.code && b.column == fixed.column) WriteOver(b, fixed.text);
  }
}

// A cursor beyond either end of a line continues on the neighbouring line.
void WrapCursor(TextBlock& b) {
  const int w = Width(b), n = Count(b);
  if (b.column > w && b.line < n) {
    b.column = 1;
    ++b.line;
  } else if (b.column > w) {
    b.column = w;
  } else if (b.column < 1 && b.line > 1) {
    b.column = w;
    --b.line;
  } else if (b.column < 1) {
    b.column = 1;
  }
  b.line = std::clamp(b.line, 1, n);
}

}  // namespace

void EditKey(TextBlock& block, const LastKeyRecord& input, bool insertMode) {
  if (block.lines.empty() || Width(block) == 0) return;
  const bool done = input.ch >= key::kBlank
                        ? TypeCharacter(block, static_cast<char>(input.ch), insertMode)
                        : DispatchKey(block, input, insertMode);
  DittoKeys(block, input.code);
  InsertionKeys(block, input.code);
  WrapCursor(block);
  if (!done) LowBeep();
}
