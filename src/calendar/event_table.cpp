#include "calendar/event_table.h"

#include <algorithm>

#include "calendar/date_texts.h"
#include "calendar/field_reader.h"

namespace {

static_assert(LineCanHold(WritableDescriptionByte('\0')) && LineCanHold(WritableDescriptionByte('\r')) &&
                  LineCanHold(WritableDescriptionByte('\n')) && LineCanHold(WritableDescriptionByte('\x1A')),
              "every stand-in is a byte a line can hold");

// One line into row `row`; false when a field cannot be read. Values are not range-checked
// beyond what their columns can hold, so every value is saved back as it came; only a byte no
// line may hold takes its stand-in in a description (from a file, a NUL or a lone CR).
bool ReadRow(EventTable& t, std::string_view line, int row) {
  FieldReader in(line);
  int v[14];
  constexpr int kYearLow = -32768, kYearHigh = 32767;
  const bool leading = in.Number(0, 255, v[0]) && in.Number(kYearLow, kYearHigh, v[1]) &&
                       in.Number(0, 255, v[2]) && in.Number(0, 255, v[3]) &&
                       in.Number(kYearLow, kYearHigh, v[4]) && in.Number(0, 255, v[5]) &&
                       in.Number(0, 255, v[6]) && in.Number(0, 255, v[7]) &&
                       in.Number(0, 255, v[8]) && in.Number(0, 255, v[9]) &&
                       in.Number(0, 255, v[10]) && in.Skip();
  if (!leading) return false;
  const std::string_view description = in.Text(kDescriptionWidth);
  if (!in.Number(0, 255, v[11]) || !in.Number(0, 255, v[12]) || !in.Number(0, 255, v[13]))
    return false;
  t.kind[row] = static_cast<uint8_t>(v[0]);
  t.eventYear[row] = static_cast<int16_t>(v[1]);
  t.eventMonth[row] = static_cast<uint8_t>(v[2]);
  t.eventDay[row] = static_cast<uint8_t>(v[3]);
  t.closeYear[row] = static_cast<int16_t>(v[4]);
  t.closeMonth[row] = static_cast<uint8_t>(v[5]);
  t.closeDay[row] = static_cast<uint8_t>(v[6]);
  t.startHour[row] = static_cast<uint8_t>(v[7]);
  t.startMinute[row] = static_cast<uint8_t>(v[8]);
  t.endHour[row] = static_cast<uint8_t>(v[9]);
  t.endMinute[row] = static_cast<uint8_t>(v[10]);
  std::fill(std::begin(t.description[row]), std::end(t.description[row]), ' ');
  std::transform(description.begin(), description.end(), t.description[row], WritableDescriptionByte);
  t.frequency[row] = static_cast<uint8_t>(v[11]);
  t.category[row] = static_cast<uint8_t>(v[12]);
  t.plusDays[row] = static_cast<uint8_t>(v[13]);
  return true;
}

// The user events must form one block that ends right before the first standard event.
EventsFileCheck CheckBlocks(const EventTable& t) {
  if (t.userCount == 0) return EventsFileCheck::kNoUserEvents;
  if (t.firstStandard == 0) return EventsFileCheck::kNoStandardEvents;
  if (t.firstUser + t.userCount != t.firstStandard) return EventsFileCheck::kMixedBlocks;
  return EventsFileCheck::kUsable;
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

std::string_view CheckMessage(EventsFileCheck check) {
  switch (check) {
    case EventsFileCheck::kTooManyEvents: return "   Too many events on file.";
    case EventsFileCheck::kIncompatibleFormat: return "   Incompatible file format.";
    case EventsFileCheck::kNoUserEvents: return "   No User Events found.";
    case EventsFileCheck::kNoStandardEvents: return "   No Standard Events found.";
    case EventsFileCheck::kMixedBlocks: return "   User and Standard Events are mixed.";
    case EventsFileCheck::kUsable: break;
  }
  return "";
}

EventsParseResult ParseEventLines(EventTable& table, const std::vector<std::string>& lines, const Today& today,
                                  bool cut) {
  table = EventTable{};
  EventsParseResult result;
  for (size_t i = 0; i < lines.size() && result.check == EventsFileCheck::kUsable; ++i) {
    if (IsBlank(lines[i])) continue;  // line ends between records are skipped like blanks
    const int row = table.count + 1;
    if (row > kMaxEvents) {
      result = {EventsFileCheck::kTooManyEvents, static_cast<int>(i + 1)};
    } else if (!ReadRow(table, lines[i], row)) {
      result = {EventsFileCheck::kIncompatibleFormat, static_cast<int>(i + 1)};
    } else {
      table.count = static_cast<int16_t>(row);
      DeriveColumns(table, row, today);
      if (table.kind[row] == kUserEvent) {
        if (table.firstUser == 0) table.firstUser = static_cast<int16_t>(row);
        ++table.userCount;
      } else if (table.firstStandard == 0) {
        table.firstStandard = static_cast<int16_t>(row);
      }
    }
  }
  const bool readWell = result.check == EventsFileCheck::kUsable;
  if (readWell && cut) result = {EventsFileCheck::kIncompatibleFormat, static_cast<int>(lines.size())};
  if (readWell && !cut) result.check = CheckBlocks(table);
  if (result.check != EventsFileCheck::kUsable) table = EventTable{};  // nothing is used
  return result;
}

namespace {

// The number right-aligned in a field of the width, wider if need be, as RightAligned writes
// it, added to the line without a string of its own: every writer of an events file makes each
// row's line this way (a third of vespra-ics import's own work was these strings, interop_bench).
void AppendRightAligned(std::string& line, int value, int width) {
  if (value < 0) {
    line += RightAligned(value, width);
    return;
  }
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  if (width > count) line.append(static_cast<size_t>(width - count), ' ');
  while (count > 0) line += digits[--count];
}

}  // namespace

std::string EventLine(const EventTable& t, int row) {
  std::string line;
  line.reserve(kEventLineLength);
  AppendRightAligned(line, t.kind[row], 1);
  const std::pair<int, int> leading[] = {
      {t.eventYear[row], 4}, {t.eventMonth[row], 2},  {t.eventDay[row], 2},
      {t.closeYear[row], 4}, {t.closeMonth[row], 2},  {t.closeDay[row], 2},
      {t.startHour[row], 2}, {t.startMinute[row], 2}, {t.endHour[row], 2},
      {t.endMinute[row], 2},
  };
  for (const auto& [value, width] : leading) {
    line += ' ';
    AppendRightAligned(line, value, width);
  }
  line += ' ';
  line.append(t.description[row], kDescriptionWidth);
  for (int value : {t.frequency[row], t.category[row], t.plusDays[row]}) {
    line += ' ';
    AppendRightAligned(line, value, 2);
  }
  return line;
}

EventFileText EventFileLines(const EventTable& t) {
  EventFileText text;
  for (int row = 1; row <= t.count; ++row) {
    text.lines.push_back(EventLine(t, row));
    if (!std::ranges::all_of(text.lines.back(), LineCanHold)) return {{}, row};
  }
  return text;
}

void CopyRow(EventTable& t, int from, int to) {
  t.kind[to] = t.kind[from];
  t.eventYear[to] = t.eventYear[from];
  t.eventMonth[to] = t.eventMonth[from];
  t.eventDay[to] = t.eventDay[from];
  t.closeYear[to] = t.closeYear[from];
  t.closeMonth[to] = t.closeMonth[from];
  t.closeDay[to] = t.closeDay[from];
  t.startHour[to] = t.startHour[from];
  t.startMinute[to] = t.startMinute[from];
  t.endHour[to] = t.endHour[from];
  t.endMinute[to] = t.endMinute[from];
  std::copy_n(t.description[from], kDescriptionWidth, t.description[to]);
  t.frequency[to] = t.frequency[from];
  t.category[to] = t.category[from];
  t.plusDays[to] = t.plusDays[from];
  t.weekday[to] = t.weekday[from];
  t.weekOfMonth[to] = t.weekOfMonth[from];
}

void RefreshPester(EventTable& t, int row, const Today& today) {
  if (t.category[row] != kPesterCategory) return;
  t.eventYear[row] = t.closeYear[row] = today.year;
  t.eventMonth[row] = t.closeMonth[row] = today.month;
  t.eventDay[row] = t.closeDay[row] = today.day;
  t.weekday[row] = today.weekday;
  t.weekOfMonth[row] = today.weekOfMonth;
}

void DeriveColumns(EventTable& t, int row, const Today& today) {
  RefreshPester(t, row, today);
  const DateInfo info = DescribeDate(EventDateOf(t, row));
  t.weekday[row] = info.weekday;
  t.weekOfMonth[row] = WeekOfMonthOf(t.frequency[row], info.weekOfMonth);
}
