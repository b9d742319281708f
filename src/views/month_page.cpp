#include "views/month_page.h"

#include <algorithm>

#include "calendar/calendar_tables.h"
#include "calendar/date_texts.h"
#include "toolkit/widgets.h"

namespace {

constexpr std::string_view kCrLf = "\r\n";

std::vector<std::string_view> WordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    const size_t end = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

std::string RuleLine() {
  std::string line;
  for (int column = 0; column < 7; ++column) line += " " + std::string(kCellWidth, '-');
  return line;
}

}  // namespace

CellLines CellLinesOf(const std::vector<std::string_view>& descriptions) {
  CellLines lines;
  int line = 0;  // the next free line
  for (size_t entry = 0; entry < descriptions.size() && entry < kCellLines && line < kCellLines;
       ++entry) {
    const std::vector<std::string_view> words = WordsOf(descriptions[entry]);
    int current = line++;  // the entry's first line
    for (size_t w = 0; w < words.size(); ++w) {
      // every word after the entry's first carries its one leading blank, on a new line too
      const std::string word = (w == 0 ? "" : " ") + std::string(words[w]);
      std::string& text = lines[current];
      if (text.size() + word.size() <= kCellWidth) {
        text += word;
        continue;
      }
      if (!text.empty()) {
        if (line >= kCellLines) break;
        current = line++;
      }
      lines[current] = word.substr(0, kCellWidth);
    }
  }
  for (std::string& text : lines) text = PadRight(text, kCellWidth);
  return lines;
}

std::string MonthTitleLine(int year, int month) {
  std::string name(MonthName(month));
  UpperCase(name);
  std::string spaced;
  for (char c : name) spaced += std::string(1, c) + " ";
  return std::string(25, ' ') + spaced + " " + std::to_string(year);
}

// Each name stands one blank inside its box: a leading blank for the rule's first column,
// then seven fields as wide as a box with its left edge.
std::string WeekdayLine() {
  std::string line = " ";
  for (int weekday = 1; weekday <= 7; ++weekday)
    line += " " + PadRight(WeekdayName(weekday), kCellWidth);
  return line;
}

std::vector<std::string> MonthPageLines(int year, int month,
                                        const std::vector<std::vector<std::string_view>>& cellTexts) {
  std::vector<std::string> page;
  page.push_back(MonthTitleLine(year, month) + std::string(kCrLf) + std::string(kCrLf));
  page.push_back(WeekdayLine() + std::string(kCrLf) + std::string(kCrLf));
  const DateInfo first = DescribeDate(year, month, 1);
  const int length = first.monthLength;
  for (int week = 0; week < 6; ++week) {
    const int firstDay = 7 * week - first.monthStartWeekday + 2;
    if (firstDay > length) break;
    std::string numbers, blank;
    CellLines cells[7];
    for (int column = 0; column < 7; ++column) {
      const int day = firstDay + column;
      const bool inMonth = day >= 1 && day <= length;
      numbers += "|    " + (inMonth ? RightAligned(day, 2) : std::string("  ")) + "    ";
      blank += "|" + std::string(kCellWidth, ' ');
      static const std::vector<std::string_view> kNone;
      const bool listed = inMonth && static_cast<size_t>(day) < cellTexts.size();
      cells[column] = CellLinesOf(listed ? cellTexts[day] : kNone);
    }
    page.push_back(RuleLine() + std::string(kCrLf));
    page.push_back(numbers + "|" + std::string(kCrLf));
    page.push_back(blank + "|" + std::string(kCrLf));
    for (int line = 0; line < kCellLines; ++line) {
      std::string text;
      for (const CellLines& cell : cells) text += "|" + cell[line];
      page.push_back(text + "|" + std::string(kCrLf));
    }
  }
  page.push_back(RuleLine() + std::string(kCrLf));
  return page;
}
