#include "names/names_print.h"

#include <algorithm>

#include "files/print_channel.h"
#include "names/entry_table.h"
#include "toolkit/widgets.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kListedLines = 13;          // lines 14-17, the notes of an address, stay out
constexpr int kFirstTelephoneLine = 11;   // 11-13: the telephone and fax lines
constexpr int kLabelLines = 10;           // the name and the address
constexpr int kLabelMargin = 6;           // three blanks on each side of the text

bool IsBlank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

int TrimmedLength(const std::string& line) {
  const size_t last = line.find_last_not_of(' ');
  return last == std::string::npos ? 0 : static_cast<int>(last + 1);
}

std::string LabelRow(char fill, int width) {
  return "  |" + std::string(static_cast<size_t>(width + kLabelMargin), fill) + "|" +
         std::string(kLineEnd);
}

// The opening block of a whole-file printout.
void PrintOpening() {
  PrintHeader();
  PrintSourceLine();
  PrintText(kLineEnd);
}

}  // namespace

std::string PrintRule() { return std::string(55, '-') + std::string(kLineEnd); }

std::string NamesListEntryText(std::span<const std::string> lines) {
  std::string text = PrintRule() + std::string(kLineEnd);
  for (int n = 1; n <= kListedLines; ++n) {
    const std::string& line = lines[static_cast<size_t>(n - 1)];
    if (IsBlank(line)) continue;
    text += n >= kFirstTelephoneLine ? "       " : "  ";
    text += line;
    text += kLineEnd;
  }
  return text + std::string(kLineEnd);
}

std::string NameLabelText(std::span<const std::string> lines) {
  int width = 0;
  for (int n = 1; n <= kLabelLines; ++n)
    width = std::max(width, TrimmedLength(lines[static_cast<size_t>(n - 1)]));
  const std::string border = LabelRow('-', width), empty = LabelRow(' ', width);
  std::string text = border + empty + empty;
  for (int n = 1; n <= kLabelLines; ++n) {
    const std::string& line = lines[static_cast<size_t>(n - 1)];
    if (IsBlank(line)) continue;
    text += "  |   " + PadRight(line, width).substr(0, static_cast<size_t>(width)) + "   |";
    text += kLineEnd;
  }
  return text + empty + empty + border;
}

std::string NoteBlockText(std::span<const std::string> lines) {
  int last = 1;
  for (int n = 1; n <= static_cast<int>(lines.size()); ++n)
    if (!IsBlank(lines[static_cast<size_t>(n - 1)])) last = n;
  std::string text(kLineEnd);
  for (int n = 1; n <= last; ++n) text += "  " + lines[static_cast<size_t>(n - 1)] + std::string(kLineEnd);
  return text + std::string(kLineEnd);
}

void PrintNames() {
  OpenPrintChannel("CPNAM.PRT");
  if (printChannel.printScope == PrintScope::kCurrent) {
    PrintText(NameLabelText(entryTable.entries[static_cast<size_t>(entryTable.current)]));
  } else {
    PrintOpening();
    for (int i = 1; i <= entryTable.count && printChannel.printError == 0; ++i)
      PrintText(NamesListEntryText(entryTable.entries[static_cast<size_t>(i)]));
    PrintText(PrintRule());
  }
  ClosePrintChannel();
}

void PrintNotes() {
  OpenPrintChannel("CPNOT.PRT");
  if (printChannel.printScope == PrintScope::kCurrent) {
    PrintText(NoteBlockText(entryTable.entries[static_cast<size_t>(entryTable.current)]));
  } else {
    PrintOpening();
    for (int i = 1; i <= entryTable.count && printChannel.printError == 0; ++i)
      PrintText(PrintRule() + NoteBlockText(entryTable.entries[static_cast<size_t>(i)]));
    PrintText(PrintRule());
  }
  ClosePrintChannel();
}
