// vespra-ics export FILE.EVT [-o OUT.ics] | import IN.ics FILE.EVT: the events of a file as an
// iCalendar (RFC 5545) calendar through libical, and a calendar's events added to a file.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "events/event_table.h"
#include "lib/ics_calendar.h"
#include "lib/tool_events.h"
#include "platform/dos_files.h"

namespace {

constexpr const char* kUsage =
    "usage: vespra-ics export FILE.EVT [-o OUT.ics]\n"
    "       vespra-ics import IN.ics FILE.EVT\n";
constexpr const char* kHelp =
    "usage: vespra-ics export FILE.EVT [-o OUT.ics]\n"
    "       vespra-ics import IN.ics FILE.EVT\n"
    "export: one VEVENT per active event, on standard output or into OUT.ics; the rule as an\n"
    "        RRULE where one says it, else the dates up to the close date as RDATEs.\n"
    "import: the VEVENTs of IN.ics added to FILE.EVT as user events, each as one event where\n"
    "        one of the 38 frequencies gives exactly its dates, else as \"Once\" events; every\n"
    "        event or date not taken is reported. The file is saved as the program saves it.\n"
    "Exit codes: 0 done, 1 a file cannot be read, used or written, 2 bad arguments.\n";

// Writes the text as the program saves a file: a new file that replaces the old one whole.
[[nodiscard]] int SaveText(const std::string& path, const std::vector<std::string>& lines, const std::string& text) {
  platform::TextFileWriter writer;
  int result = writer.Create(ToolDosPath(path));
  for (const std::string& line : lines)
    if (result == platform::kDosOk) result = writer.WriteLine(line);
  if (result == platform::kDosOk && !text.empty()) result = writer.Write(text);
  if (result == platform::kDosOk) result = writer.Close();
  if (result != platform::kDosOk) writer.Abandon();
  return result;
}

// Only a regular file, and none larger than any calendar a phone keeps: a pipe or a device
// is never waited for.
bool ReadCalendar(const std::string& path, std::string& text) {
  constexpr std::uintmax_t kLargest = 64 << 20;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > kLargest || error)
    return false;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return static_cast<bool>(in);
}

int Export(const std::vector<std::string>& args) {
  const bool toFile = args.size() == 4 && args[2] == "-o";
  if (args.size() != 2 && !toFile) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string error;
  if (!LoadToolEvents("vespra-ics", args[1], error)) {
    std::fputs(error.c_str(), stderr);
    return 1;
  }
  std::vector<std::string> notes;
  const std::string calendar = ExportCalendar(notes);
  for (const std::string& note : notes) std::fprintf(stderr, "vespra-ics: %s: %s\n", args[1].c_str(), note.c_str());
  if (!toFile) {
    std::fwrite(calendar.data(), 1, calendar.size(), stdout);
    return 0;
  }
  if (const int result = SaveText(args[3], {}, calendar); result != platform::kDosOk) {
    std::fprintf(stderr, "vespra-ics: %s: cannot be written (error %d)\n", args[3].c_str(), result);
    return 1;
  }
  return 0;
}

int Import(const std::vector<std::string>& args) {
  if (args.size() != 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string& in = args[1];
  const std::string& file = args[2];
  std::string calendar;
  if (!ReadCalendar(in, calendar)) {
    std::fprintf(stderr, "vespra-ics: %s: cannot be read\n", in.c_str());
    return 1;
  }
  std::string error;
  if (!LoadToolEvents("vespra-ics", file, error)) {
    std::fputs(error.c_str(), stderr);
    return 1;
  }
  const ImportResult result = ImportCalendar(calendar);
  if (!result.calendar) {
    std::fprintf(stderr, "vespra-ics: %s: not an iCalendar file (it must begin with BEGIN:VCALENDAR)\n", in.c_str());
    return 1;
  }
  for (const std::string& note : result.notes) std::fprintf(stderr, "vespra-ics: %s: %s\n", in.c_str(), note.c_str());
  if (result.added > 0) {
    std::vector<std::string> lines;
    for (int row = 1; row <= eventTable.count; ++row) lines.push_back(EventLine(row));
    if (const int saved = SaveText(file, lines, ""); saved != platform::kDosOk) {
      std::fprintf(stderr, "vespra-ics: %s: cannot be written (error %d)\n", file.c_str(), saved);
      return 1;
    }
  }
  std::printf("vespra-ics: %d of the %d events of %s added to %s in %d rows\n", result.taken, result.events,
              in.c_str(), file.c_str(), result.added);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto backend = StartTool();
  if (PrintedHelp(args, kHelp)) return 0;
  if (!args.empty() && args[0] == "export") return Export(args);
  if (!args.empty() && args[0] == "import") return Import(args);
  std::fputs(kUsage, stderr);
  return 2;
}
