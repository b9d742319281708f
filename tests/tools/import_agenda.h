#pragma once
// A hand-written calendar imported into a small events file, and what vespra-agenda then
// lists of the user events: one "2021-03-01 09:00-10:00 Summary" line an occurrence ("2021-03-01 09:00 Summary" for an
// instant).

#include <string>
#include <vector>

#include "tools/tool_run.h"

namespace tooltest {

inline constexpr const char* kImportBase =
    "1 1994  9  6 1994  9  6  0  1  0  1 Base                            1  5  0\r\n"
    "2 1994  1  1 2099 12 31  0  1  0  1 Standard                       13  8  0\r\n";

inline std::string CalendarOf(const std::string& events) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + events + "END:VCALENDAR\r\n";
}

struct Imported {
  Outcome run;                      // the import
  std::vector<std::string> listed;  // the agenda's user events but the base one
  std::string file;                 // the events file after it
};

// Imports the VEVENTs with the arguments after the files ("--tz Europe/Berlin") and lists the
// months given ("2021-03 2021-04").
inline Imported ImportAndList(const std::string& events, const std::string& arguments, const std::string& months) {
  const std::string ics = TempPath("in.ics"), target = TempPath("target.EVT");
  Spit(ics, CalendarOf(events));
  Spit(target, kImportBase);
  Imported imported;
  imported.run = RunTool("ics", "import '" + ics + "' '" + target + "' " + arguments);
  imported.file = Slurp(target);
  const Outcome tsv = RunTool("agenda", "'" + target + "' " + months + " --format tsv");
  for (const std::string& line : Split(tsv.out, '\n')) {
    const std::vector<std::string> f = Split(line, '\t');
    if (f.size() != 10 || f[9] != "user" || f[3] == "Base") continue;
    imported.listed.push_back(f[0] + " " + (f[1].empty() ? "" : f[2].empty() ? f[1] + " " : f[1] + "-" + f[2] + " ") + f[3]);
  }
  return imported;
}

}  // namespace tooltest
