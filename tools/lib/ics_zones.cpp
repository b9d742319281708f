#include "lib/ics_zones.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view kZoneFolder = "zoneinfo/";
constexpr std::string_view kLibicalPrefix = "/freeassociation.sourceforge.net/";  // before the TZIDs it makes

// The machine's zone as TZ names it, or as /etc/localtime links to it; "UTC" without either.
std::string MachineZoneName() {
  std::string name;
  if (const char* tz = std::getenv("TZ"); tz && *tz) {
    name = tz[0] == ':' ? tz + 1 : tz;
  } else {
    char link[512];
    const ssize_t length = readlink("/etc/localtime", link, sizeof link - 1);
    name = length > 0 ? std::string(link, static_cast<size_t>(length)) : "UTC";
  }
  if (const size_t at = name.rfind(kZoneFolder); at != std::string::npos) name.erase(0, at + kZoneFolder.size());
  return name;
}

constexpr int kSteadyDays = 28;  // less than any zone keeps an offset, bar history's oddities

// The seconds of a wall time from 1970, for any year (libical's own stop at 1902).
long long SecondsOf(const icaltimetype& t) {
  const std::chrono::sys_days day = std::chrono::year_month_day(std::chrono::year(t.year), std::chrono::month(t.month),
                                                                 std::chrono::day(t.day));
  return day.time_since_epoch().count() * 86400LL + t.hour * 3600 + t.minute * 60 + t.second;
}

// The wall time some seconds on, by the civil calendar alone.
icaltimetype SecondsOn(icaltimetype t, int seconds) {
  const long long total = SecondsOf(t) + seconds;
  const long long days = total >= 0 ? total / 86400 : (total - 86399) / 86400, rest = total - days * 86400;
  const std::chrono::year_month_day day{std::chrono::sys_days(std::chrono::days(days))};
  t.year = static_cast<int>(day.year());
  t.month = static_cast<int>(static_cast<unsigned>(day.month()));
  t.day = static_cast<int>(static_cast<unsigned>(day.day()));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

bool IsUtcName(std::string_view name) {
  for (std::string_view utc : {"UTC", "Etc/UTC", "Etc/UCT", "UCT", "GMT", "Etc/GMT", "Etc/GMT0", "Etc/Universal",
                               "Universal", "Etc/Zulu", "Zulu"})
    if (name == utc) return true;
  return false;
}

}  // namespace

bool FindLocalZone(const std::string& name, LocalZone& zone, std::string& complaint) {
  const std::string wanted = name.empty() ? MachineZoneName() : name;
  if (IsUtcName(wanted)) {
    zone = {icaltimezone_get_utc_timezone(), "UTC"};
    return true;
  }
  icaltimezone* found = icaltimezone_get_builtin_timezone(wanted.c_str());
  if (!found && !name.empty()) {
    complaint = name + ": not a time zone of the zone database (an IANA name such as Europe/Berlin)";
    return false;
  }
  zone = {found, wanted};  // a machine zone the database lacks: times are taken as they stand
  return true;
}

std::string ZoneName(const icaltimezone* zone) {
  icaltimezone* z = const_cast<icaltimezone*>(zone);
  if (!z || z == icaltimezone_get_utc_timezone()) return "UTC";
  if (const char* location = icaltimezone_get_location(z); location && *location) return location;
  const char* tzid = icaltimezone_get_tzid(z);
  std::string_view id = tzid ? tzid : "";
  if (id.starts_with(kLibicalPrefix)) id.remove_prefix(kLibicalPrefix.size());
  return std::string(id);
}

bool NeedsConversion(const icaltimetype& time, const LocalZone& local) {
  if (time.is_date || !local.zone || (!time.zone && !icaltime_is_utc(time))) return false;
  return ZoneName(icaltime_is_utc(time) ? icaltimezone_get_utc_timezone() : time.zone) != local.name;
}

icaltimetype LocalTimeOf(const icaltimetype& time, const LocalZone& local) {
  if (!NeedsConversion(time, local)) return time;
  return icaltime_convert_to_zone(time, local.zone);
}

int ZoneShift::OffsetOf(Steady& steady, const icaltimezone* zone, const icaltimetype& time, bool isUtc) {
  const long long key = SecondsOf(time);
  if (zone == steady.zone && key >= steady.from && key <= steady.to) return steady.offset;
  const auto offsetAt = [zone, isUtc](icaltimetype t) {
    t.zone = nullptr;
    icaltimezone* z = const_cast<icaltimezone*>(zone);
    return isUtc ? icaltimezone_get_utc_offset_of_utc_time(z, &t, nullptr) : icaltimezone_get_utc_offset(z, &t, nullptr);
  };
  const icaltimetype later = SecondsOn(time, kSteadyDays * 86400);
  steady.zone = zone;
  steady.offset = offsetAt(time);
  steady.from = key;
  steady.to = offsetAt(later) == steady.offset ? SecondsOf(later) : key;
  return steady.offset;
}

icaltimetype ZoneShift::LocalOf(const icaltimetype& own) {
  if (!NeedsConversion(own, local_)) return own;
  const icaltimezone* zone = icaltime_is_utc(own) ? icaltimezone_get_utc_timezone() : own.zone;
  const icaltimetype utc = SecondsOn(own, -OffsetOf(own_, zone, own, false));
  icaltimetype local = SecondsOn(utc, OffsetOf(local_steady_, local_.zone, utc, true));
  local.zone = local_.zone;
  return local;
}

icaltimetype ZonedTime(icalproperty* property, icaltimetype time, icalcomponent* event) {
  if (time.zone || time.is_date || icaltime_is_utc(time)) return time;
  icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
  const char* name = tzid ? icalparameter_get_tzid(tzid) : nullptr;
  if (!name) return time;
  icalcomponent* root = icalcomponent_get_parent(event);
  const icaltimezone* zone = root ? icalcomponent_get_timezone(root, name) : nullptr;
  if (!zone) zone = icaltimezone_get_builtin_timezone(name);
  if (!zone) zone = icaltimezone_get_builtin_timezone_from_tzid(name);
  time.zone = zone;
  return time;
}
