// vespra-conflicts FILE.EVT ROW [--time] [FROM [TO]]: the other events that fall on the dates
// of one event (and, with --time, at hours that meet its own), by the same walk as the events
// list's overlap check; the span defaults to the event's own first and close dates.

#include <cstdio>
#include <string>
#include <vector>

#include "events/event_table.h"
#include "lib/tool_events.h"
#include "overlap/overlap_walk.h"

namespace {

constexpr const char* kTool = "vespra-conflicts";
constexpr const char* kUsage = "usage: vespra-conflicts FILE.EVT ROW [--time] [FROM [TO]]  (dates as YYYY-MM-DD)\n";

struct Arguments {
  std::string file;
  int row = 0;
  OverlapMode mode = OverlapMode::kDate;
  std::vector<int32_t> span;  // the keys given: none, FROM, or FROM and TO
};

bool ParseRow(const std::string& text, int& row) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  row = std::stoi(text);
  return true;
}

bool ParseDate(const std::string& text, int32_t& key) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  const int year = std::stoi(text.substr(0, 4)), month = std::stoi(text.substr(5, 2));
  const int day = std::stoi(text.substr(8, 2));
  if (year < kFirstYear || year > kLastYear || !IsRealDate(year, month, day)) return false;
  key = DateKeyOf(year, month, day);
  return true;
}

bool ParseArguments(const std::vector<std::string>& args, Arguments& parsed) {
  if (args.size() < 2 || args[0].rfind('-', 0) == 0 || !ParseRow(args[1], parsed.row)) return false;
  parsed.file = args[0];
  for (size_t i = 2; i < args.size(); ++i) {
    int32_t key = 0;
    if (args[i] == "--time" && parsed.mode == OverlapMode::kDate && parsed.span.empty())
      parsed.mode = OverlapMode::kDateTime;
    else if (parsed.span.size() < 2 && ParseDate(args[i], key))
      parsed.span.push_back(key);
    else
      return false;
  }
  return true;
}

// A field without the blanks that pad it to its width.
std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') + 1 - first));
}

// One line per overlap: number, row, description, date, time, separated by tabs.
class LinePrinter final : public OverlapVisitor {
 public:
  void YearReached(int) override {}
  bool Overlap(int row, const CalendarDate& date) override {
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", date.year, date.month, date.day);
    const std::string line = std::to_string(++found_) + "\t" + std::to_string(row) + "\t" +
                             Trimmed(DescriptionOf(row)) + "\t" + day + "\t" +
                             Trimmed(EventTimeText(row).longForm) + "\n";
    std::fputs(line.c_str(), stdout);
    return true;
  }
  bool Cancelled() override { return false; }

 private:
  int found_ = 0;
};

std::string ClosingLine(OverlapMode mode, int found) {
  if (found == 0)
    return mode == OverlapMode::kDateTime ? "** No date/time overlaps found **" : "** No date overlaps found **";
  return "** Overlap checking is complete: " + std::to_string(found) + (found == 1 ? " overlap" : " overlaps") +
         " found.";
}

}  // namespace

int main(int argc, char** argv) {
  const auto backend = StartTool();
  Arguments args;
  if (!ParseArguments(std::vector<std::string>(argv + 1, argv + argc), args)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string error;
  if (!LoadToolEvents(kTool, args.file, error)) {
    std::fputs(error.c_str(), stderr);
    return 1;
  }
  if (args.row < 1 || args.row > eventTable.count) {
    std::fprintf(stderr, "%s: %s: no row %d (the file has %d)\n", kTool, args.file.c_str(), args.row,
                 eventTable.count);
    return 1;
  }
  RecurrenceCursor primary, secondary;
  switch (PrepareOverlapSubject(args.row, args.mode, primary, secondary)) {
    case OverlapRefusal::kNoTime:
      std::fprintf(stderr, "%s: row %d has no time to compare\n", kTool, args.row);
      return 1;
    case OverlapRefusal::kDoesNotExist:
    case OverlapRefusal::kStartsAfter:
      std::fprintf(stderr, "%s: row %d does not occur: its first date lies after its close date or 2099\n",
                   kTool, args.row);
      return 1;
    case OverlapRefusal::kNone: break;
  }
  OverlapQuery query{args.row, args.mode, DateKeyOf(secondary.date), DateKeyOf(secondary.close)};
  if (!args.span.empty()) query.spanFromKey = args.span[0];
  if (args.span.size() == 2) query.spanToKey = args.span[1];
  LinePrinter printer;
  const OverlapResult result = WalkOverlaps(query, primary, secondary, printer);
  std::printf("%s\n", ClosingLine(args.mode, result.found).c_str());
  return 0;
}
