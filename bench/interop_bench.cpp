// The agenda against remind on the same 500 events, both as whole processes, for 1, 12 and
// 120 months; the import of the mix's own export by vespra-ics against calcurse and khal, as
// whole processes too, each into an empty calendar; and the month's occurrences by the month
// build against libical's expansion of the same events exported, started at each event's first
// occurrence in the month.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calendar/calendar_build.h"
#include "files/program_table.h"
#include "lib/event_occurrences.h"
#ifdef VESPRA_HAVE_LIBICAL
#include <libical/ical.h>

#include "lib/ics_calendar.h"
#include "views/month_calendar.h"
#endif

extern char** environ;

namespace {

CalendarDate Date(int year, int month, int day) {
  return {static_cast<int16_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day)};
}

// The first `count` events of a mix over every rule: daily and weekly ones from the first
// years of the calendar, monthly and yearly rules, the observed days and the feasts, some with
// times.
std::vector<std::string> MixLines(size_t count = kMaxEvents) {
  std::vector<std::string> lines;
  for (int i = 0; lines.size() < count; ++i) {
    const int frequency = i % 38 + 1;
    CalendarDate date = Date(1800 + (i * 7) % 190, 1 + i % 12, 1 + i % 28);
    const DateInfo info = DescribeDate(date);
    if (frequency >= 7 && frequency <= 10) date.day = static_cast<uint8_t>(info.monthLength - (frequency - 7));
    if (frequency == 12 || frequency == 18) date.day = static_cast<uint8_t>(date.day + 7 * ((info.monthLength - date.day) / 7));
    if (frequency == 21 && date.day < 8) date.day = 8;
    if (frequency >= 25) date = Date(1980, 1 + i % 12, 1);
    const CalendarDate close = frequency == 1 ? date : Date(2099, 12, 31);
    const bool timed = i % 3 == 0;
    char line[96];
    std::snprintf(line, sizeof line, "%d %4d %2d %2d %4d %2d %2d %2d %2d %2d %2d Event %-24d %2d %2d %2d",
                  frequency >= 25 ? 2 : 1, date.year, date.month, date.day, close.year, close.month, close.day,
                  timed ? 9 + i % 8 : 0, timed ? (i * 7) % 60 : 1, timed ? 10 + i % 8 : 0, timed ? (i * 11) % 60 : 1,
                  i + 1, frequency, i % 36 + 1 == 16 ? 17 : i % 36 + 1, frequency == 17 && info.weekOfMonth <= 3 ? i % 3 : 0);
    lines.push_back(line);
  }
  std::stable_partition(lines.begin(), lines.end(), [](const std::string& l) { return l[0] == '1'; });
  return lines;
}

const char* const kMonths[] = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kDays[] = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

std::string IsoDate(const CalendarDate& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

std::string RemindDate(const CalendarDate& d) {
  return std::to_string(d.day) + " " + kMonths[d.month] + " " + std::to_string(d.year);
}

// One row as remind says it: its own words for the daily, weekly, monthly and yearly rules,
// the dates themselves for the observed days and the feasts, which it has no words for.
std::string RemindLines(int row) {
  const EventTable& t = eventTable;
  const CalendarDate date = EventDateOf(row);
  const int f = t.frequency[row], n = t.weekOfMonth[row];
  const std::string weekday = kDays[t.weekday[row]], month = kMonths[date.month], day = std::to_string(date.day);
  std::string at;
  if (TimeKindOf(StartOf(row), EndOf(row)) != TimeKind::kNoTime) {
    char text[40];
    std::snprintf(text, sizeof text, " AT %d:%02d", t.startHour[row], t.startMinute[row]);
    at = text;
    const int minutes = (t.endHour[row] - t.startHour[row]) * 60 + t.endMinute[row] - t.startMinute[row];
    std::snprintf(text, sizeof text, " DURATION %d:%02d", minutes / 60, minutes % 60);
    if (minutes > 0) at += text;
  }
  const std::string message = " MSG " + std::string(DescriptionOf(row).substr(0, DescriptionOf(row).find_last_not_of(' ') + 1)) + "\n";
  // remind knows the years 1990 to 2075: the rules start at their first date in 1990 or later
  const std::vector<CalendarDate> inReach = OccurrencesOfRow(eventTable, row, 19900101, 20741231);
  if (inReach.empty()) return "";
  const CalendarDate close = DateKeyOf(CloseDateOf(row)) > 20741231 ? Date(2074, 12, 31) : CloseDateOf(row);
  const std::string until = " UNTIL " + IsoDate(close) + at;
  const std::string from = " FROM " + IsoDate(inReach.front());
  switch (f) {
    case 1: return "REM " + RemindDate(date) + at + message;
    case 2: case 3: case 4: case 5: return "REM " + RemindDate(inReach.front()) + " *" + std::to_string(StepOf(f)) + until + message;
    case 6: return "REM " + day + from + until + message;
    case 7: case 8: case 9: case 10: return "REM 1 --" + std::to_string(StepOf(f) + 1) + from + until + message;
    case 11: return "REM " + weekday + " " + std::to_string(1 + 7 * (n - 1)) + from + until + message;
    case 12: return "REM " + weekday + " 1 --7" + from + until + message;
    // remind takes no FROM nor UNTIL beside a day and month; every yearly event of the mix
    // starts before 1990 and runs to 2099, so none is needed
    case 13: return "REM " + day + " " + month + at + message;
    case 14: case 15: case 16:
      return "REM " + day + " " + month + at + " SATISFY [(year(trigdate()) - " + std::to_string(date.year) + ") % " +
             std::to_string(StepOf(f)) + " == 0]" + message;
    case 17:
      return "REM " + std::string(kDays[(t.weekday[row] - 1 + t.plusDays[row]) % 7 + 1]) + " " +
             std::to_string(1 + 7 * (n - 1) + t.plusDays[row]) + " " + month + at + message;
    case 18: return "REM " + weekday + " 1 " + kMonths[date.month % 12 + 1] + " --7" + at + message;
    default: {  // the dates of the longest span measured
      std::string out;
      for (const CalendarDate& d : OccurrencesOfRow(eventTable, row, 19900101, 19991231)) out += "REM " + RemindDate(d) + at + message;
      return out;
    }
  }
}

struct Files {
  std::string events, reminders;
};

const Files& MixFiles() {
  static const Files files = [] {
    const std::string folder = std::filesystem::temp_directory_path() / "vespra_interop_bench";
    std::filesystem::create_directories(folder);
    Files made{folder + "/MIX.EVT", folder + "/mix.rem"};
    std::ofstream events(made.events, std::ios::binary), reminders(made.reminders, std::ios::binary);
    const std::vector<std::string> lines = MixLines();
    for (const std::string& line : lines) events << line << "\r\n";
    if (ParseEventLines(lines).check != EventsFileCheck::kUsable) std::abort();
    for (int row = 1; row <= eventTable.count; ++row) reminders << RemindLines(row);
    return made;
  }();
  return files;
}

// The program as a whole process, reading nothing and its output thrown away; its exit status.
int RunProcess(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
  int status = 0;
  waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Span { int months; const char* first; const char* last; const char* remindMonth; const char* remindYear; };
constexpr Span kSpans[] = {{1, "1994-09", "1994-09", "Sep", "1994"}, {12, "1994-01", "1994-12", "Jan", "1994"},
                           {120, "1990-01", "1999-12", "Jan", "1990"}};

void BM_AgendaProcess(benchmark::State& state) {
  const Span& span = kSpans[state.range(0)];
  const Files& files = MixFiles();
  for (auto _ : state) RunProcess({VESPRA_BINARY_DIR "/tools/vespra-agenda", files.events, span.first, span.last});
  state.counters["months"] = span.months;
}
BENCHMARK(BM_AgendaProcess)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 120 months in each output format: a record of TSV or JSON per occurrence against the
// text of the month printout's list.
void BM_AgendaFormat(benchmark::State& state, const char* format) {
  const Span& span = kSpans[2];
  const Files& files = MixFiles();
  for (auto _ : state)
    RunProcess({VESPRA_BINARY_DIR "/tools/vespra-agenda", files.events, span.first, span.last, "--format", format});
  state.counters["months"] = span.months;
}
BENCHMARK_CAPTURE(BM_AgendaFormat, text, "text")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_AgendaFormat, tsv, "tsv")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_AgendaFormat, json, "json")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RemindProcess(benchmark::State& state) {
  if (std::system("command -v remind >/dev/null 2>&1") != 0) {
    state.SkipWithError("remind is not installed (Debian: apt-get install remind)");
    return;
  }
  const Span& span = kSpans[state.range(0)];
  const Files& files = MixFiles();
  const std::string months = "-s" + std::to_string(span.months);
  for (auto _ : state) RunProcess({"remind", months, files.reminders, "1", span.remindMonth, span.remindYear});
  state.counters["months"] = span.months;
}
BENCHMARK(BM_RemindProcess)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef VESPRA_HAVE_LIBICAL
const std::string kIcs = VESPRA_BINARY_DIR "/tools/vespra-ics";

// The first `count` events of the mix exported by vespra-ics: the calendar every importer takes.
std::string MixCalendar(int count) {
  const std::string folder = std::filesystem::temp_directory_path() / "vespra_interop_bench";
  const std::string events = folder + "/MIX" + std::to_string(count) + ".EVT", calendar = events + ".ics";
  std::filesystem::create_directories(folder);
  std::ofstream out(events, std::ios::binary);
  for (const std::string& line : MixLines(static_cast<size_t>(count))) out << line << "\r\n";
  out.close();
  if (RunProcess({kIcs, "export", events, "-o", calendar}) != 0) std::abort();
  return calendar;
}

// One importer of the mix's calendar as a whole process, each run into a folder made empty
// again (with the folder `inside` it where one is named) outside the time measured.
using ImportCommand = std::vector<std::string> (*)(const std::string& calendar, const std::string& folder);
void ImportProcess(benchmark::State& state, const std::string& program, ImportCommand command,
                   const std::string& inside = "") {
  if (program != kIcs && std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) != 0)
    return state.SkipWithError((program + " is not installed (Debian: apt-get install " + program + ")").c_str());
  const std::string calendar = MixCalendar(static_cast<int>(state.range(0)));
  const std::string folder = calendar + "." + std::filesystem::path(program).filename().string();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + inside);
    state.ResumeTiming();
    if (RunProcess(command(calendar, folder)) != 0) return state.SkipWithError((program + " failed").c_str());
  }
  state.counters["events"] = static_cast<double>(state.range(0));
}

// Each run makes a new events file, with the standard events a new file starts with.
void BM_IcsImportProcess(benchmark::State& state) {
  ImportProcess(state, kIcs, [](const std::string& calendar, const std::string& folder) {
    return std::vector<std::string>{kIcs, "import", calendar, folder + "/NEW.EVT"};
  });
}
BENCHMARK(BM_IcsImportProcess)->Arg(319)->Arg(kMaxEvents)->Unit(benchmark::kMillisecond)->UseRealTime();

// calcurse in command-line mode, on an empty data folder of its own.
void BM_CalcurseImportProcess(benchmark::State& state) {
  ImportProcess(state, "calcurse", [](const std::string& calendar, const std::string& folder) {
    return std::vector<std::string>{"calcurse", "-D", folder, "-q", "-i", calendar};
  });
}
BENCHMARK(BM_CalcurseImportProcess)->Arg(319)->Arg(kMaxEvents)->Unit(benchmark::kMillisecond)->UseRealTime();

// khal into an empty calendar and database of a configuration of its own, written with each run
// (microseconds against its seconds a run, so it runs once).
void BM_KhalImportProcess(benchmark::State& state) {
  ImportProcess(state, "khal", [](const std::string& calendar, const std::string& folder) {
    std::ofstream(folder + "/config") << "[calendars]\n[[mix]]\npath = " << folder << "/calendar\ntype = calendar\n"
                                      << "[sqlite]\npath = " << folder << "/khal.db\n";
    return std::vector<std::string>{"khal", "-c", folder + "/config", "import", "--batch", "-a", "mix", calendar};
  }, "/calendar");
}
BENCHMARK(BM_KhalImportProcess)->Arg(319)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The month build of the mix, for the month libical expands below.
void BM_BuildMonth(benchmark::State& state) {
  (void)MixFiles();
  const int year = static_cast<int>(state.range(0)), month = static_cast<int>(state.range(1));
  for (auto _ : state) {
    FillMonthCalendar(eventTable, year, month, monthCalendar);
    benchmark::DoNotOptimize(monthCalendar.dayCount[1]);
  }
}
BENCHMARK(BM_BuildMonth)->Args({1994, 9})->Args({2099, 6})->Unit(benchmark::kMicrosecond);

icaltimetype Day(int year, int month, int day, bool date) {
  icaltimetype t = icaltime_null_time();
  t.year = year, t.month = month, t.day = day, t.is_date = date;
  return t;
}

// The exported mix expanded by libical for the month: each RRULE walked from the event's
// first occurrence in the month (found beforehand, so nothing before the month is walked:
// libical at its best), each RDATE list looked through.
void BM_LibicalMonthSeeded(benchmark::State& state) {
  (void)MixFiles();
  std::vector<std::string> notes;
  icalcomponent* calendar = icalparser_parse_string(ExportCalendar(eventTable, notes).c_str());
  const int year = static_cast<int>(state.range(0)), month = static_cast<int>(state.range(1));
  struct Rule { icalrecurrencetype rule; icaltimetype start; };
  std::vector<Rule> rules;
  std::vector<icaltimetype> dates;  // every RDATE and every start without a rule
  int length = DescribeDate(year, month, 1).monthLength;
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
       e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    const icaltimetype start = icalcomponent_get_dtstart(e);
    const icaltimetype first = Day(year, month, 1, start.is_date);
    icalproperty* rrule = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY);
    if (!rrule) dates.push_back(start);
    for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(e, ICAL_RDATE_PROPERTY))
      dates.push_back(icalproperty_get_rdate(p).time);
    if (!rrule) continue;
    const icalrecurrencetype rule = icalproperty_get_rrule(rrule);
    icalrecur_iterator* walk = icalrecur_iterator_new(rule, start);
    if (icaltime_compare(start, first) < 0) (void)icalrecur_iterator_set_start(walk, first);
    const icaltimetype seed = icalrecur_iterator_next(walk);
    icalrecur_iterator_free(walk);
    if (!icaltime_is_null_time(seed) && seed.year == year && seed.month == month) rules.push_back({rule, seed});
  }
  int occurrences = 0;
  for (auto _ : state) {
    occurrences = 0;
    for (const Rule& r : rules) {
      icalrecur_iterator* walk = icalrecur_iterator_new(r.rule, r.start);
      for (icaltimetype t = icalrecur_iterator_next(walk);
           !icaltime_is_null_time(t) && t.year == year && t.month == month && t.day <= length; t = icalrecur_iterator_next(walk))
        ++occurrences;
      icalrecur_iterator_free(walk);
    }
    for (const icaltimetype& t : dates) occurrences += t.year == year && t.month == month;
    benchmark::DoNotOptimize(occurrences);
  }
  state.counters["occurrences"] = occurrences;
  icalcomponent_free(calendar);
}
BENCHMARK(BM_LibicalMonthSeeded)->Args({1994, 9})->Args({2099, 6})->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

// Which libical this measures: Debian's is built with ICU (it then knows RSCALE), which makes
// its recurrence walk many times slower than a build without it.
int main(int argc, char** argv) {
#ifdef VESPRA_HAVE_LIBICAL
  benchmark::AddCustomContext("libical", std::string(ICAL_VERSION) +
                                             (icalrecurrencetype_rscale_is_supported() ? ", built with ICU" : ", without ICU"));
#endif
  benchmark::AddCustomContext("events", std::to_string(kMaxEvents));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
