#include "lib/ics_zones.h"

#include <unistd.h>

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
