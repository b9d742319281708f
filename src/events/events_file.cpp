#include "events/events_file.h"

#include <algorithm>
#include <vector>

#include "files/current_file.h"
#include "files/loaded_file.h"
#include "files/update_log.h"
#include "platform/dos_files.h"
#include "platform/program_state.h"
#include "toolkit/input.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/today.h"
#include "toolkit/working_record.h"

EventsFileState eventsFile;
VESPRA_STATE(eventsFile);

namespace {

constexpr int kInvalidNumericFormat = 106;  // the runtime's result for a field that is no number

}  // namespace

bool LoadEventsFile(std::string_view fullName) {
  eventsFile.changed = false;
  updateLog = UpdateLog{};
  eventsFile.fullName = fullName;
  messages.unusableFile = false;
  std::vector<std::string> lines;
  const int read = ReadDataFile(fullName, lines, platform::TextKind::kEvents);
  const bool cut = read == platform::kDosInvalidData;  // a file larger than any events file
  messages.lastIoResult = static_cast<int16_t>(cut ? platform::kDosOk : read);
  if (messages.lastIoResult != platform::kDosOk)
    ReportReadFailure(messages.lastIoResult, eventsFile.fullName);
  GotoXY(1, 7);
  WriteText("  Loading events from ");
  ShowFileName();
  TwoNewLines();
  Pause(300);
  const EventsParseResult result = ParseEventLines(lines, cut);
  if (result.check == EventsFileCheck::kIncompatibleFormat) {
    messages.lastIoResult = kInvalidNumericFormat;
    ReportIncompatibleFile();
  } else if (result.check != EventsFileCheck::kUsable) {
    MessageLine(CheckMessage(result.check));
    ReportUnusableFile();
  }
  return result.check == EventsFileCheck::kUsable;
}

void ShowFileName() { WriteText(ShownFileNameOf(eventsFile.fullName)); }

void CopyRowToWorking(int row) {
  EventRecord& w = working;
  w.kind = eventTable.kind[row];
  w.eventDate = EventDateOf(row);
  w.closeDate = CloseDateOf(row);
  w.start = StartOf(row);
  w.end = EndOf(row);
  w.description = std::string(DescriptionOf(row));
  w.frequency = eventTable.frequency[row];
  w.category = eventTable.category[row];
  w.plusDays = eventTable.plusDays[row];
  w.weekday = eventTable.weekday[row];
  w.weekOfMonth = eventTable.weekOfMonth[row];
}

void StoreWorkingToRow(int row) {
  EventRecord& w = working;
  if (w.category == kPesterCategory) {
    w.eventDate = w.closeDate = CalendarDate{today.year, today.month, today.day};
    w.weekday = today.weekday;
    w.weekOfMonth = today.weekOfMonth;
    w.plusDays = 0;
    w.frequency = kOnce;
  }
  EventTable& t = eventTable;
  t.kind[row] = w.kind;
  t.eventYear[row] = w.eventDate.year;
  t.eventMonth[row] = w.eventDate.month;
  t.eventDay[row] = w.eventDate.day;
  t.closeYear[row] = w.closeDate.year;
  t.closeMonth[row] = w.closeDate.month;
  t.closeDay[row] = w.closeDate.day;
  t.startHour[row] = w.start.hour;
  t.startMinute[row] = w.start.minute;
  t.endHour[row] = w.end.hour;
  t.endMinute[row] = w.end.minute;
  const std::string description = w.description + std::string(kDescriptionWidth, ' ');
  std::copy_n(description.begin(), kDescriptionWidth, t.description[row]);
  t.frequency[row] = w.frequency;
  t.category[row] = w.category;
  t.plusDays[row] = w.plusDays;
  t.weekday[row] = w.weekday;
  t.weekOfMonth[row] = w.weekOfMonth;
}
