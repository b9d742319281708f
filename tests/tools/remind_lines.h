#pragma once
// Events files for the reminder tests: one line per event as the program writes it, and a
// zone set for one test and put back after it.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace remindtest {

struct Line {
  int kind = 1;  // 1 user, 2 active standard, 3 inactive standard
  int year, month, day, closeYear, closeMonth, closeDay;
  int startHour = 0, startMinute = 1, endHour = 0, endMinute = 1;  // 00:01: no time
  const char* description;
  int frequency = 1, category = 1;  // Once, Appointment
};

// The line of an events file, CR LF included.
inline std::string EventLine(const Line& l) {
  char text[100];
  std::snprintf(text, sizeof text, "%d %4d%3d%3d %4d%3d%3d%3d%3d%3d%3d %-30s%3d%3d%3d\r\n", l.kind, l.year, l.month,
                l.day, l.closeYear, l.closeMonth, l.closeDay, l.startHour, l.startMinute, l.endHour, l.endMinute,
                l.description, l.frequency, l.category, 0);
  return text;
}

// Every events file needs a standard event: Labour Day, on the first Monday of September.
inline const char* kStandardLine = "2 1900  9  3 2099 12 31  0  1  0  1 Labour Day                     17  8  0\r\n";

// Writes the file as a save does: a new file renamed over the old one.
inline void SaveEvents(const std::string& path, const std::string& userLines) {
  std::ofstream(path + ".new", std::ios::binary) << userLines << kStandardLine;
  std::rename((path + ".new").c_str(), path.c_str());
}

// The local zone of the process for one test: "Europe/Berlin".
class ZoneForTest {
 public:
  explicit ZoneForTest(const char* zone) {
    if (const char* was = std::getenv("TZ")) was_ = was, hadZone_ = true;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneForTest() {
    if (hadZone_) setenv("TZ", was_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string was_;
  bool hadZone_ = false;
};

}  // namespace remindtest
