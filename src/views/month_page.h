#pragma once
// The calendar page of the month printout: the month's title letter-spaced, the weekday
// line, and a box of ten characters by eight lines for every day, its first entries
// word-wrapped into the box. Values in, text out: the printout sends it line by line.

#include <array>
#include <string>
#include <string_view>
#include <vector>

constexpr int kCellWidth = 10;
constexpr int kCellLines = 5;

using CellLines = std::array<std::string, kCellLines>;

// The five text lines of a day's box from its entries' descriptions, in list order: each
// entry starts on a new line, its words follow one another with one blank between them, a
// word that does not fit goes on to the next line, one too long for any line is cut; what
// does not fit in the five lines is dropped. Every line is padded to ten characters.
CellLines CellLinesOf(const std::vector<std::string_view>& descriptions);

// "                         J A N U A R Y   1994": the title without its line ends.
std::string MonthTitleLine(int year, int month);
// The seven weekday names, each over its box of the grid below.
std::string WeekdayLine();

// The page's lines after the page header, each ending in CR LF: the title, the weekday line
// and a week row for every week that starts in the month, closed by a rule. cellTexts[d]
// holds day d's descriptions (index 0 unused).
std::vector<std::string> MonthPageLines(int year, int month,
                                        const std::vector<std::vector<std::string_view>>& cellTexts);
