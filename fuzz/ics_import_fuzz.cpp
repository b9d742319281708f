// The iCalendar import, the whole way a calendar comes in: the intake, libical and the
// mapping onto rows, into a table that holds a user event and a standard one. Whatever the
// calendar holds, the table keeps within its bounds and its lines read back as they are.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/event_table.h"
#include "fuzz_input.h"
#include "lib/ics_import.h"
#include "lib/ics_zones.h"

using fuzz::Check;

namespace {

const Today kToday{2024, 6, 15, 7, 3, 12, 0, 0};

// Two lines of a file the import adds to: the new rows go between them.
const std::vector<std::string> kBase = {
    "1 1994  9  6 1994  9  6  0  1  0  1 Base                            1  5  0",
    "2 1994  1  1 2099 12 31  0  1  0  1 Standard                       13  8  0",
};

// A zone with daylight saving, so that times of other zones are converted; without the zone
// database, times as they stand.
const LocalZone& Zone() {
  static const LocalZone zone = [] {
    LocalZone found;
    std::string complaint;
    return FindLocalZone("Europe/Berlin", found, complaint) ? found : LocalZone{};
  }();
  return zone;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static EventTable table, again;  // 500 rows each: too large for the stack of every run
  Check(ParseEventLines(table, kBase, kToday).check == EventsFileCheck::kUsable);
  const ImportResult result = ImportCalendar(table, std::string(reinterpret_cast<const char*>(data), size), kToday, Zone());
  Check(result.taken <= result.events && result.added >= result.taken && result.added <= kMaxEvents - 2);
  Check(table.count == 2 + result.added);
  std::vector<std::string> lines;
  for (int row = 1; row <= table.count; ++row) {
    lines.push_back(EventLine(table, row));
    Check(lines.back().size() == kEventLineLength);
    for (const char byte : lines.back()) Check(LineCanHold(byte));
  }
  Check(lines.front() == kBase.front() && lines.back() == kBase.back());
  Check(ParseEventLines(again, lines, kToday).check == EventsFileCheck::kUsable);
  for (int row = 1; row <= again.count; ++row) Check(EventLine(again, row) == lines[row - 1]);
  return 0;
}
