#pragma once
// An events file with every one of the 38 rules on dates that try them: month ends, the 29th
// of February, fifth weekdays, plus days, close dates inside and past 1980-2021, with and
// without times. Each description names its line, so a test finds the event again.

#include <cstdio>
#include <string>
#include <vector>

namespace tooltest {

struct RuleDate { int year, month, day; };

inline std::vector<std::string> EveryRuleLines() {
  const RuleDate dates[] = {{1980, 1, 31}, {1984, 2, 29}, {1994, 9, 6}, {1996, 3, 31}, {1999, 11, 29},
                            {2000, 2, 28}, {2011, 5, 30}, {1979, 12, 30}, {2020, 12, 31}};
  struct Time { int sh, sm, eh, em; };
  const Time times[] = {{0, 1, 0, 1}, {9, 30, 10, 15}, {12, 0, 12, 0}, {0, 0, 0, 0}};
  std::vector<std::string> lines;
  const auto add = [&lines](int kind, const RuleDate& d, int frequency, int plus, const Time& t, RuleDate close) {
    char description[40];
    std::snprintf(description, sizeof description, "F%d %04d-%02d-%02d +%d #%zu", frequency, d.year, d.month, d.day,
                  plus, lines.size() + 1);
    char line[96];
    std::snprintf(line, sizeof line, "%d %4d %2d %2d %4d %2d %2d %2d %2d %2d %2d %-30s %2d %2d %2d", kind, d.year, d.month,
                  d.day, close.year, close.month, close.day, t.sh, t.sm, t.eh, t.em, description, frequency,
                  static_cast<int>(lines.size() % 36 + 1) == 16 ? 17 : static_cast<int>(lines.size() % 36 + 1), plus);
    lines.push_back(line);
  };
  int n = 0;
  for (int frequency = 1; frequency <= 38; ++frequency) {
    for (const RuleDate& d : dates) {
      const Time& t = times[n++ % 4];
      // the daily and weekly rules for a few years, the others on and on or closing in 2005
      RuleDate close = frequency == 1 ? d : frequency <= 5 ? RuleDate{d.year + 2, 6, 30}
                                        : n % 3 == 0 ? RuleDate{2005, 6, 15} : RuleDate{2099, 12, 31};
      add(1, d, frequency, 0, t, close);
      if (frequency == 17 || frequency == 18)
        for (int plus : {1, 3, 6}) add(1, d, frequency, plus, t, close);
    }
  }
  add(2, {1980, 1, 1}, 25, 0, times[0], {2099, 12, 31});  // the standard block the loader asks for
  return lines;
}

inline std::string EveryRuleFile() {
  std::string text;
  for (const std::string& line : EveryRuleLines()) text += line + "\r\n";
  return text;
}

}  // namespace tooltest
