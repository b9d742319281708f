// vespra-conflicts FILE.EVT ROW [--time] [FROM [TO]]: the other events that fall on the dates
// of one event (and, with --time, at hours that meet its own), by the same walk as the events
// list's overlap check; the span defaults to the event's own first and close dates.

#include <cstdio>
#include <string>
#include <vector>

#include "calendar/overlap_walk.h"
#include "calendar/event_table.h"
#include "lib/agenda_records.h"
#include "lib/tool_arguments.h"
#include "lib/tool_events.h"
#include "lib/tool_output.h"

namespace {

constexpr const char* kTool = "vespra-conflicts";
constexpr const char* kUsage = "usage: vespra-conflicts FILE.EVT ROW [--time] [FROM [TO]]  (dates as YYYY-MM-DD)\n";
constexpr const char* kHelp =
    "The other events that fall on the dates of the event in row ROW (rows count from 1, user\n"
    "events first), between FROM and TO (by default its own first and close dates), by the\n"
    "events list's overlap check: one tab-separated line per overlap, then a closing line.\n"
    "  --time  only the events whose hours meet its own\n"
    "Options may stand anywhere; put -- before a file name that starts with -.\n"
    "Exit codes: 0 checked, 1 the file cannot be read or used, no such row, the check refused\n"
    "or the output not written, 2 bad arguments.\n";

struct Arguments {
  std::string file;
  int row = 0;
  OverlapMode mode = OverlapMode::kDate;
  std::vector<int32_t> span;  // the keys given: none, FROM, or FROM and TO
  bool help = false;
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

// The arguments, or the complaint that names the one that is wrong.
bool ParseArguments(int argc, char** argv, Arguments& parsed, std::string& complaint) {
  const option longOptions[] = {{"time", no_argument, nullptr, 't'}, {"help", no_argument, nullptr, kHelpOption}, {}};
  opterr = 0;
  for (int answer; (answer = getopt_long(argc, argv, ":", longOptions, nullptr)) != -1;) {
    if (answer == 't') parsed.mode = OverlapMode::kDateTime;
    else if (answer == kHelpOption) parsed.help = true;
    else complaint = OptionComplaint(answer, argv);
    if (!complaint.empty()) return false;
  }
  if (parsed.help) return true;
  const std::vector<std::string> positional(argv + optind, argv + argc);
  if (positional.size() < 2) complaint = positional.empty() ? "no events file and row given" : "no row given";
  else if (!ParseRow(positional[1], parsed.row)) complaint = positional[1] + ": not a row number";
  else if (positional.size() > 4) complaint = positional[4] + ": one argument too many";
  for (size_t i = 2; complaint.empty() && i < positional.size(); ++i) {
    int32_t key = 0;
    if (!ParseDate(positional[i], key))
      complaint = positional[i] + ": not a day from 1800-01-01 to 2099-12-31 (YYYY-MM-DD)";
    parsed.span.push_back(key);
  }
  if (!complaint.empty()) return false;
  parsed.file = positional[0];
  return true;
}

// One line per overlap: number, row, description, date, time, separated by tabs.
class LinePrinter final : public OverlapVisitor {
 public:
  LinePrinter(const EventTable& table, ToolOutput& out) : table_(table), out_(out) {}
  void YearReached(int) override {}
  bool Overlap(int row, const CalendarDate& date) override {
    return out_.Write(std::to_string(++found_) + "\t" + std::to_string(row) + "\t" + TrimmedText(DescriptionOf(table_, row)) +
                      "\t" + IsoDate(date) + "\t" + Trimmed(EventTimeText(table_, row).longForm) + "\n");
  }
  bool Cancelled() override { return false; }

 private:
  // The time text without the blanks that pad it on both sides.
  static std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? "" : TrimmedText(text.substr(first));
  }

  const EventTable& table_;
  ToolOutput& out_;
  int found_ = 0;
};

std::string ClosingLine(OverlapMode mode, int found) {
  if (found == 0)
    return mode == OverlapMode::kDateTime ? "** No date/time overlaps found **" : "** No date overlaps found **";
  return "** Overlap checking is complete: " + std::to_string(found) + (found == 1 ? " overlap" : " overlaps") +
         " found.";
}

// Why the check of the row does not start, or "" when it may.
std::string RefusalOf(OverlapRefusal refusal) {
  switch (refusal) {
    case OverlapRefusal::kNone: break;
    case OverlapRefusal::kNoTime: return "has no time to compare";
    case OverlapRefusal::kDoesNotExist: return "does not occur: its date or time does not exist";
    case OverlapRefusal::kStartsAfter: return "does not occur: its first date lies after its close date or 2099";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  const ToolStart start = StartTool();
  Arguments args;
  std::string complaint;
  if (!ParseArguments(argc, argv, args, complaint)) return BadArguments(kTool, complaint, kUsage);
  if (args.help) return PrintHelp(kTool, kUsage, kHelp);
  std::string error;
  EventTable table;
  if (!LoadToolEvents(kTool, args.file, start.today, table, error)) {
    std::fputs(error.c_str(), stderr);
    return 1;
  }
  if (args.row < 1 || args.row > table.count) {
    std::fprintf(stderr, "%s: %s: no row %d (the file has %d)\n", kTool, args.file.c_str(), args.row,
                 table.count);
    return 1;
  }
  RecurrenceCursor primary, secondary;
  if (const std::string refusal = RefusalOf(PrepareOverlapSubject(table, args.row, args.mode, primary, secondary));
      !refusal.empty()) {
    std::fprintf(stderr, "%s: row %d %s\n", kTool, args.row, refusal.c_str());
    return 1;
  }
  OverlapQuery query{args.row, args.mode, DateKeyOf(secondary.date), DateKeyOf(secondary.close)};
  if (!args.span.empty()) query.spanFromKey = args.span[0];
  if (args.span.size() == 2) query.spanToKey = args.span[1];
  ToolOutput out(kTool);
  LinePrinter printer(table, out);
  const OverlapResult result = WalkOverlaps(table, query, primary, secondary, printer);
  out.Write(ClosingLine(args.mode, result.found) + "\n");
  return out.Finish();
}
