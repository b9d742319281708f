#pragma once
// The local time the import writes: the machine's zone or one named on the command line, as
// libical's time-zone support has it from the system's zone database, and every time of a
// calendar (in UTC, in a zone of the file or of the database) brought into it.

#include <libical/ical.h>

#include <string>

struct LocalZone {
  icaltimezone* zone = nullptr;  // nullptr: times are taken as they stand
  std::string name;              // "Europe/Berlin"
};

// The zone of an IANA name ("" for the machine's own): false, with the complaint, for a name
// the zone database does not hold.
bool FindLocalZone(const std::string& name, LocalZone& zone, std::string& complaint);

// The time in the local zone; a day without a time, or a time of no zone, as it stands.
icaltimetype LocalTimeOf(const icaltimetype& time, const LocalZone& local);

// Whether the time belongs to a zone whose times differ from the local ones.
bool NeedsConversion(const icaltimetype& time, const LocalZone& local);

// The time of a property with the zone its TZID names, from the calendar's VTIMEZONEs or the
// zone database, where libical left it without one.
icaltimetype ZonedTime(icalproperty* property, icaltimetype time, icalcomponent* event);

// The name a zone is known by: "America/New_York", "UTC".
std::string ZoneName(const icaltimezone* zone);

// LocalTimeOf for the times of a series in order: a zone keeps its offset for months, so an
// offset found the same four weeks apart holds for every time between, in each of the two zones.
class ZoneShift {
 public:
  explicit ZoneShift(const LocalZone& local) : local_(local) {}
  icaltimetype LocalOf(const icaltimetype& own);

 private:
  // The offset of a zone over a span of times, as seconds of a count that orders them.
  struct Steady {
    const icaltimezone* zone = nullptr;
    long long from = 1, to = 0;
    int offset = 0;
  };
  int OffsetOf(Steady& steady, const icaltimezone* zone, const icaltimetype& time, bool isUtc);

  const LocalZone& local_;
  Steady own_, local_steady_;
};
