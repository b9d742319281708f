// vespra-ics export FILE.EVT [-o OUT.ics] | import IN.ics FILE.EVT [--tz ZONE]: the events of a
// file as an iCalendar (RFC 5545) calendar through libical, and a calendar's events added to a file.

#include <cstdio>
#include <string>
#include <vector>

#include "calendar/event_table.h"
#include "lib/ics_calendar.h"
#include "lib/ics_import.h"
#include "lib/tool_arguments.h"
#include "lib/tool_events.h"
#include "lib/tool_output.h"
#include "platform/dos_files.h"

namespace {

constexpr const char* kTool = "vespra-ics";
constexpr const char* kUsage =
    "usage: vespra-ics export FILE.EVT [-o OUT.ics]\n"
    "       vespra-ics import IN.ics FILE.EVT [--tz ZONE]\n";
constexpr const char* kHelp =
    "export: one VEVENT per active event, on standard output or into OUT.ics; the rule as an\n"
    "        RRULE where one says it, else the dates up to the close date as RDATEs.\n"
    "import: the VEVENTs of IN.ics added to FILE.EVT as user events, each as one event where\n"
    "        one of the 38 frequencies gives exactly its dates, else as one for each run of\n"
    "        dates a frequency gives and \"Once\" events for the rest; every event or date not\n"
    "        taken is reported. The file is saved as the program saves it.\n"
    "        Times in UTC or in a zone become the local time of the machine's zone, or of\n"
    "        --tz ZONE (an IANA name such as Europe/Berlin). A FILE.EVT that does not exist\n"
    "        yet starts as a new events file, with the shipped standard events; a file Vespra\n"
    "        has open is refused.\n"
    "Options may stand anywhere after the command (--output=OUT.ics too); put -- before a\n"
    "file name that starts with -.\n"
    "Exit codes: 0 done, 1 a file cannot be read, used or written, 2 bad arguments.\n";
// Larger than any calendar a phone keeps: what is larger is no calendar to take in.
constexpr int64_t kLargestCalendar = 64 << 20;

struct Command {
  bool help = false;
  std::string output;  // export: the OUT.ics given, "" for standard output
  std::string zone;    // import: the --tz given, "" for the machine's zone
  std::vector<std::string> files;
};

// The command's options and names after its word, or the complaint that names the wrong one.
bool ParseCommand(int argc, char** argv, bool isExport, Command& command, std::string& complaint) {
  constexpr int kZoneOption = kHelpOption + 1;
  const option exportOptions[] = {{"output", required_argument, nullptr, 'o'}, {"help", no_argument, nullptr, kHelpOption}, {}};
  const option importOptions[] = {{"tz", required_argument, nullptr, kZoneOption}, {"help", no_argument, nullptr, kHelpOption}, {}};
  opterr = 0;
  for (int answer; (answer = getopt_long(argc, argv, isExport ? ":o:" : ":", isExport ? exportOptions : importOptions,
                                         nullptr)) != -1;) {
    if (answer == kHelpOption) command.help = true;
    else if (answer == 'o') command.output = optarg;
    else if (answer == kZoneOption) command.zone = optarg;
    else complaint = OptionComplaint(answer, argv);
    if (!complaint.empty()) return false;
  }
  command.files.assign(argv + optind, argv + argc);
  const size_t wanted = isExport ? 1 : 2;
  if (command.help || command.files.size() == wanted) return true;
  if (command.files.size() > wanted) complaint = command.files[wanted] + ": one argument too many";
  else if (isExport) complaint = "export: no events file given";
  else complaint = command.files.empty() ? "import: no calendar and events file given" : "import: no events file given";
  return false;
}

int CannotBeWritten(const std::string& path, int result) {
  std::fprintf(stderr, "%s: %s: cannot be written (error %d)\n", kTool, path.c_str(), result);
  return 1;
}

int Export(const Command& command, const Today& today) {
  const std::string& file = command.files[0];
  std::string error;
  EventTable table;
  if (!LoadToolEvents(kTool, file, today, table, error)) {
    std::fputs(error.c_str(), stderr);
    return 1;
  }
  std::vector<std::string> notes;
  const std::string calendar = ExportCalendar(table, notes);
  for (const std::string& note : notes) std::fprintf(stderr, "%s: %s: %s\n", kTool, file.c_str(), note.c_str());
  ToolOutput out(kTool);
  if (command.output.empty()) out.Write(calendar);
  else if (const int result = SaveToolFile(command.output, calendar); result != platform::kDosOk)
    return CannotBeWritten(command.output, result);
  return out.Finish();
}

int Import(const Command& command, const Today& today, const LocalZone& zone) {
  const std::string& in = command.files[0];
  const std::string& file = command.files[1];
  std::string calendar;
  if (const int read = platform::ReadHostFile(in, kLargestCalendar, calendar); read != platform::kDosOk) {
    std::fputs(CannotBeRead(kTool, in, read).c_str(), stderr);
    return 1;
  }
  std::string error;
  platform::FileLock held;  // kept to the end: the program and a second tool stay off the file
  if (!HoldToolFile(kTool, file, held, error)) {
    std::fputs(error.c_str(), stderr);
    return 1;
  }
  EventTable table;
  if (!LoadImportTarget(kTool, file, today, table, error)) {
    std::fputs(error.c_str(), stderr);
    return 1;
  }
  const ImportResult result = ImportCalendar(table, calendar, today, zone);
  if (!result.calendar) {
    std::fprintf(stderr, "%s: %s: not an iCalendar file (it must begin with BEGIN:VCALENDAR)\n", kTool, in.c_str());
    return 1;
  }
  for (const std::string& note : result.notes) std::fprintf(stderr, "%s: %s: %s\n", kTool, in.c_str(), note.c_str());
  if (result.added > 0) {
    const EventFileText text = EventFileLines(table);
    if (text.refusedRow != 0) {
      std::fprintf(stderr, "%s: %s: row %d holds a byte that no events file can hold: nothing written\n", kTool,
                   file.c_str(), text.refusedRow);
      return 1;
    }
    if (const int saved = SaveToolLines(file, text.lines, &held); saved != platform::kDosOk) return CannotBeWritten(file, saved);
  }
  ToolOutput out(kTool);
  out.Write("vespra-ics: " + std::to_string(result.taken) + " of the " + std::to_string(result.events) +
            " events of " + in + " added to " + file + " in " + std::to_string(result.added) + " rows\n");
  return out.Finish();
}

}  // namespace

int main(int argc, char** argv) {
  const ToolStart start = StartTool();
  const std::string word = argc > 1 ? argv[1] : "";
  if (word == "--help") return PrintHelp(kTool, kUsage, kHelp);
  if (word != "export" && word != "import")
    return BadArguments(kTool, word.empty() ? "no command given (export or import)" : word + ": not a command (export or import)",
                        kUsage);
  Command command;
  std::string complaint;
  if (!ParseCommand(argc - 1, argv + 1, word == "export", command, complaint)) return BadArguments(kTool, complaint, kUsage);
  if (command.help) return PrintHelp(kTool, kUsage, kHelp);
  if (word == "export") return Export(command, start.today);
  LocalZone zone;
  if (!FindLocalZone(command.zone, zone, complaint)) return BadArguments(kTool, complaint, kUsage);
  return Import(command, start.today, zone);
}
