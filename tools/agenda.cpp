// vespra-agenda FILE.EVT [YYYY-MM [YYYY-MM]]: the event list of each month of the range, as
// the month printout has it, read through the program's own loader and month builder.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "events/event_table.h"
#include "platform/batch/batch_backend.h"
#include "platform/dos_files.h"
#include "views/calendar_build.h"

namespace {

constexpr const char* kUsage = "usage: vespra-agenda FILE.EVT [YYYY-MM [YYYY-MM]]\n";

struct Month {
  int year = 0, month = 0;
  int Index() const { return year * 12 + month - 1; }
};

bool ParseMonth(const std::string& text, Month& month) {
  if (text.size() != 7 || text[4] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6})
    if (text[i] < '0' || text[i] > '9') return false;
  month.year = std::stoi(text.substr(0, 4));
  month.month = std::stoi(text.substr(5, 2));
  return month.year >= kFirstYear && month.year <= kLastYear && month.month >= 1 && month.month <= 12;
}

void PrintMonth(const Month& month) {
  FillMonthCalendar(month.year, month.month);
  std::string out;
  for (int day = 1; day <= monthCalendar.monthLength; ++day) {
    if (monthCalendar.dayCount[day] == 0) continue;
    out += "\r\n" + ListHeading(day) + "\r\n";
    for (int entry = 1; entry <= monthCalendar.dayCount[day]; ++entry)
      out += ListEntry(day, entry) + "\r\n";
  }
  out += "\r\n     *** end of list ***\r\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::unique_ptr<platform::Backend> backend = platform::MakeBatchBackend();
  platform::InstallBackend(backend.get());
  ReadToday();

  Month first{today.year, today.month}, last = first;
  const bool argumentsOk = !args.empty() && args.size() <= 3 && args[0].rfind('-', 0) != 0 &&
                           (args.size() < 2 || ParseMonth(args[1], first)) &&
                           (args.size() < 3 || ParseMonth(args[2], last));
  if (args.size() == 2) last = first;
  if (!argumentsOk || last.Index() < first.Index()) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  std::error_code ignored;
  const std::string host = std::filesystem::absolute(args[0], ignored).lexically_normal().string();
  std::vector<std::string> lines;
  const int read = platform::ReadTextLines(platform::DosPathOf(host), lines, platform::TextKind::kEvents);
  const bool cut = read == platform::kDosInvalidData;  // larger than any events file
  if (read != platform::kDosOk && !cut) {
    std::fprintf(stderr, "vespra-agenda: %s: cannot be read (error %d)\n", args[0].c_str(), read);
    return 1;
  }
  const EventsParseResult parsed = ParseEventLines(lines, cut);
  if (parsed.check != EventsFileCheck::kUsable) {
    std::string message(CheckMessage(parsed.check));
    message.erase(0, message.find_first_not_of(' '));
    if (parsed.line > 0) message += " (line " + std::to_string(parsed.line) + ")";
    std::fprintf(stderr, "vespra-agenda: %s: %s\n", args[0].c_str(), message.c_str());
    return 1;
  }
  for (Month month = first; month.Index() <= last.Index();
       month = {month.month == 12 ? month.year + 1 : month.year, month.month % 12 + 1})
    PrintMonth(month);
  return 0;
}
