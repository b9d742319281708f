// Turns the lines of MACRO.CAL into the records, idents and message pool of the tables.

#include "scripts/macro_records.h"

#include <string>

#include "calendar/field_reader.h"
#include "toolkit/widgets.h"

namespace {

constexpr char kEndMark = static_cast<char>(254);
constexpr int kMaxMessage = 252;

constexpr std::string_view kForegroundNames[16] = {
    "bla", "blu", "gre", "cya", "red", "mag", "bro", "lgy",
    "dgy", "lbl", "lgr", "lcy", "lre", "lma", "yel", "whi"};
constexpr int kBackgroundNames = 8;  // only the first eight are backgrounds
constexpr std::string_view kNoColour = "   ";

// A record with a and b at 0, attached to the latest ident; nullptr when the table is full.
MacroRecord* AddRecord(MacroTables& tables) {
  if (tables.recordsUsed >= kMaxMacroRecords) return nullptr;
  const int number = ++tables.recordsUsed;
  MacroRecord& record = tables.records[number - 1];
  record = MacroRecord{};
  if (tables.identsUsed > 0) {
    MacroIdent& ident = tables.idents[tables.identsUsed - 1];
    if (ident.first == 0) ident.first = static_cast<int16_t>(number);
    ident.last = static_cast<int16_t>(number);
  }
  return &record;
}

MacroLineError AddIdent(std::string_view name, MacroTables& tables) {
  if (name.size() > kMaxMacroIdentLength) return MacroLineError::kIdentTooLong;
  if (tables.identsUsed >= kMaxMacroIdents) return MacroLineError::kTooManyIdents;
  MacroIdent& ident = tables.idents[tables.identsUsed++];
  ident = MacroIdent{};
  name.copy(ident.name.data(), name.size());
  ident.length = static_cast<uint8_t>(name.size());
  return MacroLineError::kNone;
}

MacroLineError AddSimple(MacroOperation operation, MacroTables& tables) {
  MacroRecord* record = AddRecord(tables);
  if (record == nullptr) return MacroLineError::kTooManyRecords;
  record->operation = operation;
  return MacroLineError::kNone;
}

// The end mark keeps trailing blanks visible in an editor; the arrows cannot be stored as
// themselves in a text file.
std::string PreparedText(std::string_view operand) {
  std::string text(operand.substr(0, kMaxMessage));
  if (!text.empty() && text.back() == kEndMark) text.pop_back();
  ArrowGlyphs(text);
  return text;
}

MacroLineError AddMessage(std::string_view kind, std::string_view operand, MacroTables& tables) {
  const std::string text = PreparedText(operand);
  MacroRecord* record = AddRecord(tables);
  if (record == nullptr) return MacroLineError::kTooManyRecords;
  const int length = static_cast<int>(text.size());
  if (tables.poolUsed + length > kMacroPoolSize) return MacroLineError::kMessageOverflow;
  record->a = static_cast<int16_t>(tables.poolUsed + 1);
  record->b = static_cast<uint8_t>(length);
  text.copy(tables.pool.data() + tables.poolUsed, text.size());
  tables.poolUsed += length;
  if (kind == "wr") record->operation = kMacroWrite;
  else if (kind == "wc") record->operation = kMacroWriteClear;
  else if (kind == "wl") record->operation = kMacroWriteLine;
  else return MacroLineError::kInvalidMessage;
  return MacroLineError::kNone;
}

MacroLineError AddSound(std::string_view kind, MacroTables& tables) {
  MacroOperation operation;
  if (kind == "se") operation = kMacroLowBeep;
  else if (kind == "sw") operation = kMacroMiddleBeep;
  else if (kind == "sb") operation = kMacroHighBeep;
  else operation = kMacroNothing;
  MacroRecord* record = AddRecord(tables);
  if (record == nullptr) return MacroLineError::kTooManyRecords;
  if (operation == kMacroNothing) return MacroLineError::kInvalidSound;
  record->operation = operation;
  return MacroLineError::kNone;
}

MacroLineError AddPosition(std::string_view kind, std::string_view operand,
                           MacroTables& tables) {
  int column = 0, row = 0;
  if (operand.size() != 5 || !WholeNumber(operand.substr(0, 2), 1, 80, column) ||
      !WholeNumber(operand.substr(3, 2), 1, 25, row))
    return MacroLineError::kInvalidGoto;
  MacroRecord* record = AddRecord(tables);
  if (record == nullptr) return MacroLineError::kTooManyRecords;
  record->a = static_cast<int16_t>(column);
  record->b = static_cast<uint8_t>(row);
  if (kind == "bo") record->operation = kMacroClearFromRow;
  else if (kind == "go") record->operation = kMacroGoto;
  else if (kind == "gc") record->operation = kMacroClearLineFrom;
  else if (kind == "gs") record->operation = kMacroBlankTo;
  return MacroLineError::kNone;
}

// The colour number of a name among the first `count` names; -1 when it is none of them.
int ColourOfName(std::string_view name, int count) {
  for (int i = 0; i < count; ++i)
    if (kForegroundNames[i] == name) return i;
  return -1;
}

MacroLineError AddColour(std::string_view kind, std::string_view operand, MacroTables& tables) {
  const std::string_view fore = operand.size() >= 3 ? operand.substr(0, 3) : kNoColour;
  const std::string_view back = operand.size() == 7 ? operand.substr(4, 3) : kNoColour;
  const int foreground = fore == kNoColour ? -1 : ColourOfName(fore, 16);
  const int background = back == kNoColour ? -1 : ColourOfName(back, kBackgroundNames);
  if ((fore != kNoColour && foreground < 0) || (back != kNoColour && background < 0))
    return MacroLineError::kInvalidColour;
  if (fore == kNoColour && back == kNoColour) return MacroLineError::kInvalidColour;
  MacroRecord* record = AddRecord(tables);
  if (record == nullptr) return MacroLineError::kTooManyRecords;
  record->operation = kind == "co" ? kMacroColour : kMacroColourBlink;
  record->a = static_cast<int16_t>(foreground);
  record->b = static_cast<uint8_t>(background < 0 ? 255 : background);
  if (operand.size() != 3 && operand.size() != 7) return MacroLineError::kInvalidColour;
  return MacroLineError::kNone;
}

}  // namespace

std::string_view MacroTables::MessageOf(const MacroRecord& record) const {
  const int start = record.a - 1;
  if (start < 0 || start + record.b > kMacroPoolSize) return {};
  return {pool.data() + start, record.b};
}

MacroLineError ParseMacroLine(std::string_view line, MacroTables& tables) {
  if (line.size() < 3) return MacroLineError::kInvalidRecord;
  const std::string_view kind = line.substr(0, 2);
  const std::string_view operand = line.substr(3);
  if (kind == "id") return AddIdent(operand, tables);
  if (kind == "cs") return AddSimple(kMacroClearScreen, tables);
  switch (kind[0]) {
    case 'w': return AddMessage(kind, operand, tables);
    case 's': return AddSound(kind, tables);
    case 'g': return AddPosition(kind, operand, tables);
  }
  if (kind == "bo") return AddPosition(kind, operand, tables);
  if (kind == "co" || kind == "cb") return AddColour(kind, operand, tables);
  return MacroLineError::kNone;  // any other kind is a comment
}

MacroLineError ParseMacroLines(const std::vector<std::string>& lines, MacroTables& tables) {
  tables = MacroTables{};
  for (const std::string& line : lines) {
    const MacroLineError error =
        ParseMacroLine(std::string_view(line).substr(0, kMacroLineLength), tables);
    if (error != MacroLineError::kNone) return error;
  }
  return MacroLineError::kNone;
}

std::string_view MacroLineErrorText(MacroLineError error) {
  switch (error) {
    case MacroLineError::kNone: return "";
    case MacroLineError::kInvalidRecord: return "   Invalid MACRO record.";
    case MacroLineError::kIdentTooLong: return "   MACRO IDENT is too long.";
    case MacroLineError::kTooManyIdents: return "   Too many MACRO IDENT records.";
    case MacroLineError::kTooManyRecords: return "   Too many MACRO TABLE records.";
    case MacroLineError::kMessageOverflow: return "   MACRO MESSAGE table overflow.";
    case MacroLineError::kInvalidMessage: return "   Invalid MACRO MESSAGE record.";
    case MacroLineError::kInvalidSound: return "   Invalid MACRO SOUND record.";
    case MacroLineError::kInvalidGoto: return "   Invalid MACRO GOTO record.";
    case MacroLineError::kInvalidColour: return "   Invalid MACRO COLOR record.";
  }
  return "";
}
