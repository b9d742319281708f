// vespra-remind FILE.EVT [--before MINUTES] [--all-day-at HH:MM|off] [--grace MINUTES]
// [--once [--within MINUTES]] [--command PROGRAM [ARG...]]: reminds of the events of the file
// before they start, in the foreground until stopped, or once for what is due now.

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "lib/agenda_records.h"
#include "lib/remind_command.h"
#include "lib/remind_run.h"
#include "lib/remind_waits.h"
#include "lib/tool_arguments.h"
#include "lib/tool_events.h"
#include "lib/tool_output.h"

namespace {

constexpr const char* kTool = "vespra-remind";
constexpr const char* kUsage =
    "usage: vespra-remind FILE.EVT [--before MINUTES] [--all-day-at HH:MM|off] [--grace MINUTES]\n"
    "                     [--command PROGRAM [ARG...]]\n"
    "       vespra-remind FILE.EVT --once [--within MINUTES] [--now 'YYYY-MM-DD HH:MM'] [...]\n";
constexpr const char* kHelp =
    "Reminds of the events of the file: runs until stopped, reads the file again whenever it\n"
    "changes, and sleeps in between. A timed event is reminded MINUTES before its start, an\n"
    "event without a time at the all-day time of each of its days, a PESTER event every day.\n"
    "  --before MINUTES    before a timed start, 0 to 10080 (the default 10)\n"
    "  --all-day-at HH:MM  the time of the events without a time (the default 08:00), or off\n"
    "  --grace MINUTES     after a suspend or a change of the clock, a reminder late by less\n"
    "                      is given at once, 1 to 1440 (the default 5); older ones are named\n"
    "                      in one line, \"missed while asleep: ...\", and not given\n"
    "  --command PROGRAM [ARG...]  (last) runs the program, without a shell, with the\n"
    "                      arguments, then the reminder's title and text as two more;\n"
    "                      without it each reminder is a line on standard output:\n"
    "                      date, time, description, category\n"
    "  --once              gives the reminders due in this minute and exits\n"
    "  --within MINUTES    with --once, also those due in the next minutes, 0 to 10080\n"
    "  --now 'YYYY-MM-DD HH:MM'  with --once, the local time taken as now (for tests, and\n"
    "                      to look at another day)\n"
    "Times are the local time of the zone the process runs in (TZ). A restart gives no\n"
    "reminder that was due before it. Put -- before a file name that starts with -.\n"
    "Exit codes: 0 given (or stopped by a signal), 1 the file cannot be read or used, a\n"
    "command cannot be started with --once, or the output not written, 2 bad arguments.\n";
constexpr int kWeekOfMinutes = 7 * 1440;

struct Request {
  std::string file;
  RemindSettings settings;
  std::vector<std::string> command;  // empty: the reminders are printed
  bool once = false, help = false, withinGiven = false;
  int within = 0;  // --within
  std::optional<Instant> now;  // --now
};

bool ParseMinutes(const std::string& text, int lowest, int highest, int& minutes) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  minutes = std::stoi(text);
  return minutes >= lowest && minutes <= highest;
}

// "08:00" as minute 480 of the day.
bool ParseClock(const std::string& text, int& minuteOfDay) {
  int hour = 0, minute = 0;
  if (text.size() != 5 || text[2] != ':' || !ParseMinutes(text.substr(0, 2), 0, 23, hour) ||
      !ParseMinutes(text.substr(3, 2), 0, 59, minute))
    return false;
  minuteOfDay = hour * 60 + minute;
  return true;
}

bool ParseAllDayAt(const std::string& text, int& minuteOfDay) {
  if (text != "off") return ParseClock(text, minuteOfDay);
  minuteOfDay = kAllDayOff;
  return true;
}

// "2027-01-04 09:30" (or with a T between) as the instant the local clock shows it.
bool ParseNow(const std::string& text, Instant& now) {
  int year = 0, month = 0, day = 0, minuteOfDay = 0;
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') ||
      !ParseMinutes(text.substr(0, 4), kFirstYear, kLastYear, year) || !ParseMinutes(text.substr(5, 2), 1, 12, month) ||
      !ParseMinutes(text.substr(8, 2), 1, 31, day) || !IsRealDate(year, month, day) ||
      !ParseClock(text.substr(11), minuteOfDay))
    return false;
  now = InstantOfWall({static_cast<int16_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day)}, minuteOfDay);
  return true;
}

// The command takes every argument after --command: they are its own, not the tool's.
bool SplitCommand(int& argc, char** argv, Request& request, std::string& complaint) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--") return true;
    if (word != "--command" && !word.starts_with("--command=")) continue;
    if (word != "--command") request.command.push_back(word.substr(10));
    request.command.insert(request.command.end(), argv + i + 1, argv + argc);
    argc = i;
    if (request.command.empty() || request.command[0].empty()) complaint = "--command: needs a program";
    return complaint.empty();
  }
  return true;
}

// The options, or the complaint that names the one that is wrong.
bool ParseOptions(int argc, char** argv, Request& request, std::string& complaint) {
  enum { kBefore = kHelpOption + 1, kAllDayAt, kGrace, kOnce, kWithin, kNow };
  const option longOptions[] = {{"before", required_argument, nullptr, kBefore},
                                {"all-day-at", required_argument, nullptr, kAllDayAt},
                                {"grace", required_argument, nullptr, kGrace},
                                {"once", no_argument, nullptr, kOnce},
                                {"within", required_argument, nullptr, kWithin},
                                {"now", required_argument, nullptr, kNow},
                                {"help", no_argument, nullptr, kHelpOption},
                                {}};
  RemindSettings& s = request.settings;
  Instant now = 0;
  opterr = 0;
  for (int answer; (answer = getopt_long(argc, argv, ":", longOptions, nullptr)) != -1;) {
    const std::string value = optarg != nullptr ? optarg : "";
    if (answer == kHelpOption) request.help = true;
    else if (answer == kOnce) request.once = true;
    else if (answer == kBefore && !ParseMinutes(value, 0, kWeekOfMinutes, s.before))
      complaint = "--before " + value + ": not a number of minutes from 0 to 10080";
    else if (answer == kAllDayAt && !ParseAllDayAt(value, s.allDayAt))
      complaint = "--all-day-at " + value + ": not a time from 00:00 to 23:59 (HH:MM) or off";
    else if (answer == kGrace && !ParseMinutes(value, 1, 1440, s.grace))
      complaint = "--grace " + value + ": not a number of minutes from 1 to 1440";
    else if (answer == kWithin && !ParseMinutes(value, 0, kWeekOfMinutes, request.within))
      complaint = "--within " + value + ": not a number of minutes from 0 to 10080";
    else if (answer == kNow && !ParseNow(value, now))
      complaint = "--now " + value + ": not a time from 1800-01-01 00:00 to 2099-12-31 23:59 (YYYY-MM-DD HH:MM)";
    else if (answer == ':' || answer == '?')
      complaint = OptionComplaint(answer, argv);
    if (answer == kNow) request.now = now;
    request.withinGiven |= answer == kWithin;
    if (!complaint.empty()) return false;
  }
  return true;
}

// The arguments, or the complaint that names the one that is wrong.
bool ParseRequest(int argc, char** argv, Request& request, std::string& complaint) {
  if (!SplitCommand(argc, argv, request, complaint) || !ParseOptions(argc, argv, request, complaint)) return false;
  if (request.help) return true;
  const std::vector<std::string> positional(argv + optind, argv + argc);
  if (positional.empty()) complaint = "no events file given";
  else if (positional.size() > 1) complaint = positional[1] + ": one argument too many";
  else if (!request.once && request.now) complaint = "--now: only with --once";
  else if (!request.once && request.withinGiven) complaint = "--within: only with --once";
  else request.file = positional[0];
  return complaint.empty();
}

// Gives the reminders: a line each on standard output, or the command run for each.
class Giver {
 public:
  explicit Giver(const std::vector<std::string>& command) {
    if (!command.empty()) command_.emplace(kTool, command);
  }

  // false once the output failed: the tool then ends.
  bool Give(const Reminder& reminder) { return Tell(reminder.title, reminder.text, reminder.label); }
  bool Missed(const std::vector<Reminder>& missed) {
    if (missed.empty()) return true;
    std::string names;
    for (const Reminder& reminder : missed) names += (names.empty() ? "" : "; ") + reminder.label;
    return Tell("missed while asleep", names, "missed while asleep: " + names);
  }
  void Collect(bool wait) {
    if (command_) std::fputs(command_->Collect(wait).c_str(), stderr);
  }
  bool CommandFailed() const { return commandFailed_; }
  int Finish() { return out_.Finish(); }

 private:
  bool Tell(const std::string& title, const std::string& text, const std::string& line) {
    if (!command_) return out_.Write(line + "\n") && out_.Flush();
    std::string error;
    if (!command_->Start(title, text, error)) {
      std::fputs(error.c_str(), stderr);
      commandFailed_ = true;
    }
    return true;
  }

  ToolOutput out_{kTool};
  std::optional<ReminderCommand> command_;
  bool commandFailed_ = false;
};

Instant ClockNow() { return std::time(nullptr); }

// --once: the reminders due in the minute of now, and in the next --within minutes.
int RemindOnce(const Request& request, Instant now) {
  std::string error;
  ReminderRun run(kTool, request.file, request.settings, now);
  if (!run.Read(now, error)) {
    std::fputs(error.c_str(), stderr);
    return 1;
  }
  const Instant minute = now - WallOfInstant(now).second;
  Giver giver(request.command);
  bool written = true;
  for (const Reminder& reminder : run.Between(minute, minute + int64_t{request.within} * 60 + 59))
    written = written && giver.Give(reminder);
  giver.Collect(true);
  const int code = giver.Finish();
  return code != 0 || giver.CommandFailed() ? 1 : 0;
}

// Runs until a signal ends it: each wake-up gives what is due, then sleeps to the next one.
int RemindForever(const Request& request) {
  std::string error;
  ReminderWaits waits;
  const Instant start = ClockNow();
  ReminderRun run(kTool, request.file, request.settings, start);
  if (!run.Read(start, error) || !waits.Open(kTool, request.file, error)) {
    std::fputs(error.c_str(), stderr);
    return 1;
  }
  Giver giver(request.command);
  for (;;) {
    const Wake wake = run.Step(ClockNow());
    bool written = giver.Missed(wake.missed);
    for (const Reminder& reminder : wake.given) written = written && giver.Give(reminder);
    if (!written) return giver.Finish();
    const Woken woken = waits.WaitUntil(wake.next);
    if (woken.file) std::fputs(run.ReadAgain(ClockNow()).c_str(), stderr);
    if (woken.commands) giver.Collect(false);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const ToolStart start = StartTool();
  Request request;
  std::string complaint;
  if (!ParseRequest(argc, argv, request, complaint)) return BadArguments(kTool, complaint, kUsage);
  if (request.help) return PrintHelp(kTool, kUsage, kHelp);
  if (request.once) return RemindOnce(request, request.now.value_or(ClockNow()));
  return RemindForever(request);
}
