#include "toolkit/widgets.h"

#include <algorithm>

#include "platform/dos_files.h"

namespace {

constexpr char kDownArrow = 25, kUpArrow = 24, kDownTriangle = 31;

// A "," before every group of three digits counted from the right.
std::string WithSeparators(const std::string& digits) {
  std::string grouped;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

std::string TrimRight(std::string_view text) {
  text = text.substr(0, 80);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

std::string PadRight(std::string_view text, int n) {
  std::string padded(text);
  if (static_cast<int>(padded.size()) < n) padded.resize(n, ' ');
  return padded;
}

std::string PathToFit(std::string_view path, size_t width) {
  if (path.size() <= width) return std::string(path);
  constexpr std::string_view kLeftOut = "...";
  const std::string_view drive = path.substr(0, path.size() >= 2 && path[1] == ':' ? 2 : 0);
  if (width < drive.size() + kLeftOut.size() + 1) return std::string(path.substr(path.size() - width));
  std::string_view end = path.substr(path.size() - (width - drive.size() - kLeftOut.size()));
  // whole folders read better than the end of one, while a whole folder still fits
  const size_t slash = end.find('\\');
  if (slash != std::string_view::npos && end.find('\\', slash + 1) != std::string_view::npos)
    end.remove_prefix(slash);
  return std::string(drive) + std::string(kLeftOut) + std::string(end);
}

void UpperCase(std::string& text) {
  for (char& c : text) c = platform::UpperAscii(c);
}

void ArrowGlyphs(std::string& text) {
  constexpr char arrows[4] = {27, 26, 24, 25};
  for (char& c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 156 && code <= 159) c = arrows[code - 156];
  }
}

TextMatch FindText(std::string_view needle, std::string_view haystack, int start) {
  if (needle.empty()) return {};
  const int lastStart = static_cast<int>(haystack.size()) - static_cast<int>(needle.size()) + 1;
  for (int first = std::max(start, 1); first <= lastStart; ++first) {
    bool matches = true;
    for (size_t k = 0; k < needle.size() && matches; ++k)
      matches = platform::UpperAscii(haystack[first - 1 + k]) == needle[k];
    if (matches) return {true, first, first + static_cast<int>(needle.size()) - 1};
  }
  return {};
}

std::string GroupDigits(std::string_view number) {
  constexpr size_t kPartLimit = 30;
  std::string sign, whole, fraction;
  bool point = false;
  for (char c : number) {
    if (c == ' ') continue;
    if (c == '+' || c == '-') {
      sign = c;
    } else if (c == '.') {
      point = true;
    } else {
      std::string& part = point ? fraction : whole;
      if (part.size() < kPartLimit) part += c;
    }
  }
  return sign + WithSeparators(whole) + (point ? "." + fraction : "");
}

std::string CleanNumberInput(std::string_view text) {
  std::string clean = TrimRight(text);
  std::erase(clean, ',');
  if (clean.empty() || clean == "-" || clean == "+") clean += '0';
  return clean;
}

bool IsArrowKey(uint8_t code) {
  return code == key::kUp || code == key::kLeft || code == key::kRight || code == key::kDown;
}

bool IsPrintKey(uint8_t code) {
  constexpr uint8_t printKeys[] = {104, 105, 106, 110, 120, 121, 122, 126};
  return std::find(std::begin(printKeys), std::end(printKeys), code) != std::end(printKeys);
}

void DropSideKeys(uint8_t& code) {
  if (code == key::kLeft || code == key::kRight) code = 0;
}

bool KeypadDigit(uint8_t& ch, uint8_t& code) {
  if (ch < '1' || ch > '9') return false;
  constexpr uint8_t keypad[9] = {key::kEnd,   key::kDown, key::kPgDn, key::kLeft, 0,
                                 key::kRight, key::kHome, key::kUp,   key::kPgUp};
  code = keypad[ch - '1'];
  ch = 0;
  return true;
}

void Toggle(bool& flag) { flag = !flag; }

void SideSwitch(uint8_t ch, uint8_t code, Side& side) {
  constexpr uint8_t kDragLeft = 85, kDragRight = 87;
  if (ch == key::kTab || code == key::kShiftTab)
    side = side == Side::kLeft ? Side::kRight : Side::kLeft;
  else if (code == kDragLeft)
    side = Side::kLeft;
  else if (code == kDragRight)
    side = Side::kRight;
}

void StepField(uint8_t code, int& value, int low, int high) {
  if (code == key::kUp && value > low) --value;
  if (code == key::kDown && value < high) ++value;
}

void TwoButtonBar(uint8_t& ch, uint8_t& code, int& selected, Direction direction) {
  if (code == key::kLeft) selected = 1;
  if (code == key::kRight) selected = 2;
  if (ch == key::kEnter && selected == 1) {
    ch = 0;
    code = direction == Direction::kDown ? key::kDown : key::kUp;
  }
}

void GridCursor(uint8_t ch, uint8_t code, int& cell, int width, int height, GridLayout layout) {
  const int last = width * height;
  if (ch == ' ') {
    if (!ShiftHeld())
      cell = cell >= last ? 1 : cell + 1;
    else
      cell = cell <= 1 ? last : cell - 1;
    return;
  }
  // in the down layout the arrows are turned: Left and Right move between rows of width
  const bool across = layout == GridLayout::kAcross;
  const uint8_t back = across ? key::kUp : key::kLeft, forth = across ? key::kDown : key::kRight;
  const uint8_t before = across ? key::kLeft : key::kUp, after = across ? key::kRight : key::kDown;
  if (code == back && cell > width) cell -= width;
  if (code == forth && cell + width <= last) cell += width;
  // a row of one cell has no neighbours, so 1 % width rather than 1
  if (code == before && cell % width != 1 % width) cell -= 1;
  if (code == after && cell % width != 0) cell += 1;
}

std::string InsertIndicatorText(bool insert, bool upper) {
  if (upper) return insert ? " /INSERT\\ " : " TYPEOVER ";
  return insert ? " /insert\\ " : " typeover ";
}

std::string MoreIndicatorText(int position, int count) {
  if (count == 0) return std::string(10, ' ');
  if (position < count) return std::string("   more ") + kDownTriangle + ' ';
  return " - end -  ";
}

std::string EntryCounterText(int position, int count, int limit) {
  if (count <= 0) return "";
  return " " + RightAligned(position, 4) + " of " + std::to_string(count) + " (max " +
         std::to_string(limit) + ")";
}

void InsertIndicator(bool insert, bool upper) {
  WriteText(InsertIndicatorText(insert, upper));
  Normal();
}

void MoreIndicator(int position, int count) { WriteText(MoreIndicatorText(position, count)); }

void EntryCounter(int position, int count, int limit) {
  WriteText(EntryCounterText(position, count, limit));
}

void DirectionMark(int kind, Direction direction, int current, int entry) {
  Dim();
  if (entry != current) {
    WriteText(" \xF9 \xF9 ");
  } else {
    const char arrow = direction == Direction::kDown ? kDownArrow : kUpArrow;
    // the blinking half points at the selected button: the arrow for 1, the "/" for 2
    if (kind == 1) BannerBlink();
    WriteText(std::string(" ") + arrow);
    if (kind != 1) BannerBlink();
    WriteText(" ");
    if (kind == 1) Dim();
    WriteText("/ ");
  }
  Normal();
}

void FieldBracket(std::string_view text) {
  Dim();
  WriteText("\xDD");
  Normal();
  WriteText(text.substr(0, 80));
  Dim();
  WriteText("\xDE");
  Title();
}

namespace {

std::string_view LabelOf(EntryKind kind, int line) {
  if (line == 0 || line == 18) return "Action:";
  if (kind == EntryKind::kNotes) {
    if (line == 1) return "Title: ";
    if (line == 3) return " Text: ";
    return "";
  }
  switch (line) {
    case 1: return " Name: ";
    case 3: return " Addr: ";
    case 11: return "Tel#1: ";
    case 12: return "   #2: ";
    case 13: return " Fax : ";
    case 14: return "Notes: ";
    default: return "";
  }
}

}  // namespace

void EditorLineLabel(EntryKind kind, int line, int current, bool upper) {
  std::string label = PadRight(LabelOf(kind, line), 7);
  if (upper) UpperCase(label);
  if (line == current)
    Selected();
  else
    Normal();
  WriteText(label);
  Normal();
}
