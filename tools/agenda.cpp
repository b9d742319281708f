// vespra-agenda FILE.EVT [YYYY-MM [YYYY-MM]] | --days N [--from YYYY-MM-DD] [--format F]: the
// event list of each month or day of the range, as the month printout has it, or one record
// per occurrence in TSV or JSON; read through the program's own loader and month builder.

#include <cstdio>
#include <string>
#include <vector>

#include "calendar/calendar_build.h"
#include "calendar/event_table.h"
#include "lib/agenda_records.h"
#include "lib/tool_arguments.h"
#include "lib/tool_events.h"
#include "lib/tool_output.h"

namespace {

constexpr const char* kTool = "vespra-agenda";
constexpr const char* kUsage =
    "usage: vespra-agenda FILE.EVT [YYYY-MM [YYYY-MM]] [--format text|tsv|json]\n"
    "       vespra-agenda FILE.EVT --days N [--from YYYY-MM-DD] [--format text|tsv|json]\n";
constexpr const char* kHelp =
    "The events of each day of the months given (the current month by default), or of the N\n"
    "days from today or from the date given, in the order of the month printout.\n"
    "  --format text  the month printout's event list (the default)\n"
    "  --format tsv   one line per occurrence: date, start, end, description, category,\n"
    "                 category name, frequency, frequency name, row, user or standard\n"
    "  --format json  an array of one object per occurrence with the same fields\n"
    "Options may stand anywhere (--days=7 too); put -- before a file name that starts with -.\n"
    "Exit codes: 0 listed, 1 the file cannot be read or used or the output not written,\n"
    "2 bad arguments.\n";
constexpr const char* kNoMonth = ": not a month from 1800-01 to 2099-12 (YYYY-MM)";

enum class Format { kText, kTsv, kJson };

struct Request {
  std::string file;
  int32_t firstKey = 0, lastKey = 0;  // the days listed
  bool byDays = false;
  Format format = Format::kText;
  bool help = false;
};

bool Digits(const std::string& text, std::initializer_list<size_t> at) {
  for (size_t i : at)
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  return true;
}

bool ParseMonth(const std::string& text, CalendarDate& month) {
  if (text.size() != 7 || text[4] != '-' || !Digits(text, {0, 1, 2, 3, 5, 6})) return false;
  month = {static_cast<int16_t>(std::stoi(text.substr(0, 4))), static_cast<uint8_t>(std::stoi(text.substr(5, 2))), 1};
  return month.year >= kFirstYear && month.year <= kLastYear && month.month >= 1 && month.month <= 12;
}

bool ParseDay(const std::string& text, CalendarDate& day) {
  CalendarDate month;
  if (text.size() != 10 || text[7] != '-' || !Digits(text, {8, 9}) || !ParseMonth(text.substr(0, 7), month))
    return false;
  day = {month.year, month.month, static_cast<uint8_t>(std::stoi(text.substr(8, 2)))};
  return IsRealDate(day.year, day.month, day.day);
}

bool ParseCount(const std::string& text, int& count) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  count = std::stoi(text);
  return count >= 1;
}

bool ParseFormat(const std::string& name, Format& format) {
  if (name == "text") format = Format::kText;
  else if (name == "tsv") format = Format::kTsv;
  else if (name == "json") format = Format::kJson;
  else return false;
  return true;
}

struct Options {
  int days = 0;
  CalendarDate from;  // today unless --from gives the day
  bool fromGiven = false;
};

// The options, or the complaint that names the one that is wrong.
bool ParseOptions(int argc, char** argv, Options& options, Request& request, std::string& complaint) {
  enum { kDays = kHelpOption + 1, kFrom, kFormat };
  const option longOptions[] = {{"days", required_argument, nullptr, kDays},
                                {"from", required_argument, nullptr, kFrom},
                                {"format", required_argument, nullptr, kFormat},
                                {"help", no_argument, nullptr, kHelpOption},
                                {}};
  opterr = 0;
  for (int answer; (answer = getopt_long(argc, argv, ":", longOptions, nullptr)) != -1;) {
    const std::string value = optarg != nullptr ? optarg : "";
    if (answer == kHelpOption) request.help = true;
    else if (answer == kDays && !ParseCount(value, options.days))
      complaint = "--days " + value + ": not a number of days from 1 to 999999";
    else if (answer == kFrom && !ParseDay(value, options.from))
      complaint = "--from " + value + ": not a day from 1800-01-01 to 2099-12-31 (YYYY-MM-DD)";
    else if (answer == kFormat && !ParseFormat(value, request.format))
      complaint = "--format " + value + ": not text, tsv or json";
    else if (answer == ':' || answer == '?')
      complaint = OptionComplaint(answer, argv);
    options.fromGiven |= answer == kFrom;
    if (!complaint.empty()) return false;
  }
  return true;
}

// The arguments, or the complaint that names the one that is wrong.
bool ParseRequest(int argc, char** argv, const Today& today, Request& request, std::string& complaint) {
  const auto refuse = [&complaint](const std::string& text) {
    complaint = text;
    return false;
  };
  Options options;
  options.from = {today.year, today.month, today.day};
  if (!ParseOptions(argc, argv, options, request, complaint) || request.help) return request.help;
  const std::vector<std::string> positional(argv + optind, argv + argc);
  if (positional.empty()) return refuse("no events file given");
  request.file = positional[0];
  request.byDays = options.days > 0 || options.fromGiven;
  if (request.byDays) {
    if (positional.size() > 1) return refuse(positional[1] + ": no months with --days or --from");
    request.firstKey = DateKeyOf(options.from);
    CalendarDate last = options.from;
    const CalendarDate& from = options.from;
    if (!DateOfDayNumber(DayNumberOf(from.year, from.month, from.day) + std::max(options.days, 1) - 1, last))
      last = {kLastYear, 12, 31};  // the calendar ends with 2099
    request.lastKey = DateKeyOf(last);
    return true;
  }
  if (positional.size() > 3) return refuse(positional[3] + ": one argument too many");
  CalendarDate first{today.year, today.month, 1}, last = first;
  if (positional.size() >= 2 && !ParseMonth(positional[1], first)) return refuse(positional[1] + kNoMonth);
  last = first;
  if (positional.size() == 3 && !ParseMonth(positional[2], last)) return refuse(positional[2] + kNoMonth);
  request.firstKey = DateKeyOf(first);
  request.lastKey = DateKeyOf(last.year, last.month, MonthLength(last.year, last.month));
  if (request.firstKey > request.lastKey) return refuse(positional[2] + ": lies before " + positional[1]);
  return true;
}

CalendarDate MonthOfKey(int32_t key) {
  return {static_cast<int16_t>(key / 10000), static_cast<uint8_t>(key / 100 % 100), 1};
}

class AgendaWriter {
 public:
  AgendaWriter(const EventTable& table, Format format) : table_(table), format_(format) {
    if (format_ == Format::kTsv) out_.Write(TsvHeader());
    if (format_ == Format::kJson) out_.Write("[");
  }

  // The days of the month just built that lie inside the range; false once the output failed.
  bool WriteMonth(const MonthCalendar& m, int32_t firstKey, int32_t lastKey) {
    for (int day = 1; day <= m.monthLength; ++day) {
      const int32_t key = m.monthStartKey + day - 1;
      if (key < firstKey || key > lastKey || m.dayCount[day] == 0) continue;
      text_.clear();
      if (format_ == Format::kText) text_.append("\r\n").append(ListHeading(m, day)).append("\r\n");
      else date_ = IsoDate({m.year, m.month, static_cast<uint8_t>(day)});
      for (int entry = 1; entry <= m.dayCount[day]; ++entry) AppendEntry(m, day, entry);
      if (!out_.Write(text_)) return false;
    }
    return true;
  }
  bool EndMonth() { return format_ != Format::kText || out_.Write(kEndOfList); }
  // The exit code: 0, or 1 when the output could not be written.
  int End() {
    if (format_ == Format::kJson) out_.Write(recordCount_ == 0 ? "]\n" : "\n]\n");
    return out_.Finish();
  }

 private:
  void AppendEntry(const MonthCalendar& m, int day, int entry) {
    const int row = m.dayEvents[day][entry];
    if (format_ == Format::kText) {
      if (lines_[row].empty()) lines_[row] = ListEntry(table_, m, day, entry) + "\r\n";  // the same for every occurrence
      text_ += lines_[row];
      return;
    }
    if (format_ == Format::kJson) text_ += recordCount_++ == 0 ? std::string_view("\n") : std::string_view(",\n");
    records_.Append(text_, date_, table_, row);
  }

  const EventTable& table_;
  Format format_;
  ToolOutput out_{kTool};
  std::string lines_[kMaxEvents + 1];
  AgendaRecords records_{format_ == Format::kTsv ? RecordFormat::kTsv : RecordFormat::kJson};
  int recordCount_ = 0;
  std::string text_, date_;  // the day's output and date, kept for their room
};

// Names each active row that is never listed because its date or time does not exist (the
// month build files no occurrence of such a row).
void NameRowsThatDoNotExist(const EventTable& table, const std::string& file) {
  for (int row = 1; row <= table.count; ++row)
    if (table.kind[row] != kInactiveStandard && !DatesAndTimesExist(table, row))
      std::fprintf(stderr, "%s: %s: %s, never listed\n", kTool, file.c_str(), NonexistentRowNote(table, row).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const ToolStart start = StartTool();
  Request request;
  std::string complaint;
  if (!ParseRequest(argc, argv, start.today, request, complaint)) return BadArguments(kTool, complaint, kUsage);
  if (request.help) return PrintHelp(kTool, kUsage, kHelp);
  std::string error;
  EventTable table;
  if (!LoadToolEvents(kTool, request.file, start.today, table, error)) {
    std::fputs(error.c_str(), stderr);
    return 1;
  }
  NameRowsThatDoNotExist(table, request.file);
  AgendaWriter writer(table, request.format);
  bool written = true;
  // one walk per row for the whole range, not one per row and month: BM_AgendaFormat/text
  MonthRun run = StartMonthRun(table, MonthOfKey(request.firstKey), MonthOfKey(request.lastKey));
  MonthCalendar month;
  while (written && DateKeyOf(run.year, run.month, 1) <= request.lastKey) {
    FillNextMonth(table, run, month);
    written = writer.WriteMonth(month, request.firstKey, request.lastKey);
    if (written && !request.byDays) written = writer.EndMonth();  // each month's list ends as its printout does
  }
  if (written && request.byDays) writer.EndMonth();
  return writer.End();
}
