#pragma once
// The screen scripts as tables: the records, the idents and the message pool, and the
// reading of the lines of MACRO.CAL into them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int kMaxMacroRecords = 565;
constexpr int kMaxMacroIdents = 80;
constexpr int kMaxMacroIdentLength = 10;
constexpr int kMacroPoolSize = 7300;
constexpr int kMacroLineLength = 255;  // a longer line is cut here when it is read
constexpr int kMacroMemory = 13320;    // what the tables and the read buffer need together

// The operation of a record; the screen-script runner performs them.
enum MacroOperation : uint8_t {
  kMacroNothing = 0,  // a "g" kind with a valid position that is none of the known ones
  kMacroGoto = 1,
  kMacroBlankTo = 2,
  kMacroClearLineFrom = 3,
  kMacroClearFromRow = 4,
  kMacroColour = 5,
  kMacroColourBlink = 6,
  kMacroClearScreen = 7,
  kMacroWrite = 8,
  kMacroWriteClear = 9,
  kMacroWriteLine = 10,
  kMacroLowBeep = 11,
  kMacroMiddleBeep = 12,
  kMacroHighBeep = 13,
};

// Position kinds: a column, b row. Colour kinds: a foreground or -1, b background or 255.
// Messages: a start in the pool (1-based), b length.
struct MacroRecord {
  uint8_t operation = kMacroNothing;
  int16_t a = 0;
  uint8_t b = 0;
};

struct MacroIdent {
  std::array<char, kMaxMacroIdentLength> name{};
  uint8_t length = 0;
  int16_t first = 0;  // record numbers, 0 while the ident has none
  int16_t last = 0;
  std::string_view Name() const { return {name.data(), length}; }
};

struct MacroTables {
  std::array<MacroRecord, kMaxMacroRecords> records{};  // record n at index n - 1
  std::array<MacroIdent, kMaxMacroIdents> idents{};
  std::array<char, kMacroPoolSize> pool{};
  int recordsUsed = 0;
  int identsUsed = 0;
  int poolUsed = 0;

  std::string_view MessageOf(const MacroRecord& record) const;
};

// What is wrong with a line; each stops the program with its message line.
enum class MacroLineError {
  kNone,
  kInvalidRecord,
  kIdentTooLong,
  kTooManyIdents,
  kTooManyRecords,
  kMessageOverflow,
  kInvalidMessage,
  kInvalidSound,
  kInvalidGoto,
  kInvalidColour,
};

// Adds one line of the file (already cut to kMacroLineLength) to the tables.
[[nodiscard]] MacroLineError ParseMacroLine(std::string_view line, MacroTables& tables);
std::string_view MacroLineErrorText(MacroLineError error);
// The loader's reading of the whole file: fresh tables, then each line cut to
// kMacroLineLength, up to the first line that is wrong.
[[nodiscard]] MacroLineError ParseMacroLines(const std::vector<std::string>& lines, MacroTables& tables);
