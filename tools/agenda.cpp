// vespra-agenda FILE.EVT [YYYY-MM [YYYY-MM]] | --days N [--from YYYY-MM-DD] [--format F]: the
// event list of each month or day of the range, as the month printout has it, or one record
// per occurrence in TSV or JSON; read through the program's own loader and month builder.

#include <cstdio>
#include <string>
#include <vector>

#include "events/event_table.h"
#include "lib/agenda_records.h"
#include "lib/tool_events.h"
#include "views/calendar_build.h"

namespace {

constexpr const char* kUsage = "usage: vespra-agenda FILE.EVT [YYYY-MM [YYYY-MM]]\n";
constexpr const char* kHelp =
    "usage: vespra-agenda FILE.EVT [YYYY-MM [YYYY-MM]] [--format text|tsv|json]\n"
    "       vespra-agenda FILE.EVT --days N [--from YYYY-MM-DD] [--format text|tsv|json]\n"
    "The events of each day of the months given (the current month by default), or of the N\n"
    "days from today or from the date given, in the order of the month printout.\n"
    "  --format text  the month printout's event list (the default)\n"
    "  --format tsv   one line per occurrence: date, start, end, description, category,\n"
    "                 category name, frequency, frequency name, row, user or standard\n"
    "  --format json  an array of one object per occurrence with the same fields\n"
    "Exit codes: 0 listed, 1 the file cannot be read or used, 2 bad arguments.\n";

enum class Format { kText, kTsv, kJson };

struct Request {
  std::string file;
  int32_t firstKey = 0, lastKey = 0;  // the days listed
  bool byDays = false;
  Format format = Format::kText;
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

// The arguments, or false for the usage line. Options may stand before or after the file.
bool ParseRequest(const std::vector<std::string>& args, Request& request) {
  std::vector<std::string> positional;
  int days = 0;
  CalendarDate from{today.year, today.month, today.day};
  bool fromGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--days" && hasValue) {
      if (!ParseCount(args[++i], days)) return false;
    } else if (arg == "--from" && hasValue) {
      if (!ParseDay(args[++i], from)) return false;
      fromGiven = true;
    } else if (arg == "--format" && hasValue) {
      const std::string& name = args[++i];
      if (name == "text") request.format = Format::kText;
      else if (name == "tsv") request.format = Format::kTsv;
      else if (name == "json") request.format = Format::kJson;
      else return false;
    } else if (arg.rfind('-', 0) == 0) {
      return false;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.empty() || positional.size() > 3) return false;
  request.file = positional[0];
  request.byDays = days > 0 || fromGiven;
  if (request.byDays) {
    if (positional.size() > 1) return false;
    request.firstKey = DateKeyOf(from);
    CalendarDate last = from;
    if (!DateOfDayNumber(DayNumberOf(from.year, from.month, from.day) + std::max(days, 1) - 1, last))
      last = {kLastYear, 12, 31};  // the calendar ends with 2099
    request.lastKey = DateKeyOf(last);
    return true;
  }
  CalendarDate first{today.year, today.month, 1}, last = first;
  if (positional.size() >= 2 && !ParseMonth(positional[1], first)) return false;
  last = first;
  if (positional.size() == 3 && !ParseMonth(positional[2], last)) return false;
  request.firstKey = DateKeyOf(first);
  request.lastKey = DateKeyOf(last.year, last.month, MonthLength(last.year, last.month));
  return request.firstKey <= request.lastKey;
}

class AgendaWriter {
 public:
  explicit AgendaWriter(Format format) : format_(format) {
    if (format_ == Format::kTsv) out_ = TsvHeader();
    if (format_ == Format::kJson) out_ = "[";
  }

  // The days of the month just built that lie inside the range.
  void WriteMonth(int32_t firstKey, int32_t lastKey) {
    const MonthCalendar& m = monthCalendar;
    for (int day = 1; day <= m.monthLength; ++day) {
      const int32_t key = m.monthStartKey + day - 1;
      if (key < firstKey || key > lastKey || m.dayCount[day] == 0) continue;
      if (format_ == Format::kText) out_ += "\r\n" + ListHeading(day) + "\r\n";
      for (int entry = 1; entry <= m.dayCount[day]; ++entry) WriteEntry(day, entry);
    }
    Flush();
  }
  void EndMonth() {
    if (format_ == Format::kText) out_ += kEndOfList;
    Flush();
  }
  void End() {
    if (format_ == Format::kJson) out_ += records_ == 0 ? "]\n" : "\n]\n";
    Flush();
  }

 private:
  static constexpr const char* kEndOfList = "\r\n     *** end of list ***\r\n";

  void WriteEntry(int day, int entry) {
    const int row = monthCalendar.dayEvents[day][entry];
    if (format_ == Format::kText) {
      if (lines_.size() <= static_cast<size_t>(row)) lines_.resize(row + 1);
      if (lines_[row].empty()) lines_[row] = ListEntry(day, entry);  // the same for every occurrence
      out_ += lines_[row];
      out_ += "\r\n";
      return;
    }
    const MonthCalendar& m = monthCalendar;
    const CalendarDate date{m.year, m.month, static_cast<uint8_t>(day)};
    if (format_ == Format::kTsv) {
      out_ += TsvRecord(date, row, texts_.Of(row));
    } else {
      out_ += records_++ == 0 ? "\n" : ",\n";
      out_ += JsonRecord(date, row, texts_.Of(row));
    }
  }
  void Flush() {
    std::fwrite(out_.data(), 1, out_.size(), stdout);
    out_.clear();
  }

  Format format_;
  std::string out_;
  std::vector<std::string> lines_;
  AgendaTexts texts_;
  int records_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto backend = StartTool();
  if (PrintedHelp(args, kHelp)) return 0;
  Request request;
  if (!ParseRequest(args, request)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string error;
  if (!LoadToolEvents("vespra-agenda", request.file, error)) {
    std::fputs(error.c_str(), stderr);
    return 1;
  }
  AgendaWriter writer(request.format);
  for (int year = request.firstKey / 10000, month = request.firstKey / 100 % 100;
       DateKeyOf(year, month, 1) <= request.lastKey; year += month / 12, month = month % 12 + 1) {
    FillMonthCalendar(year, month);
    writer.WriteMonth(request.firstKey, request.lastKey);
    if (!request.byDays) writer.EndMonth();  // each month's list ends as its printout does
  }
  if (request.byDays) writer.EndMonth();
  writer.End();
  return 0;
}
