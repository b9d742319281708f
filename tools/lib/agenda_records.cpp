#include "lib/agenda_records.h"

#include <cstdio>

#include "calendar/event_table.h"
#include "platform/cp437.h"

namespace {

std::string Clock(ClockTime time) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", time.hour, time.minute);
  return text;
}

}  // namespace

std::string TrimmedText(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

std::string CategoryName(int code) {
  const std::string_view text = CategoryText(code);  // "A  Appointment"
  return GlyphText(TrimmedText(text.substr(std::min<size_t>(3, text.size()))));
}

std::string GlyphText(std::string_view cp437) {
  std::string out;
  for (const char c : cp437)
    platform::AppendUtf8(out, c == '\0' ? U' ' : platform::Cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

EventTexts TextsOfRow(const EventTable& t, int row) {
  EventTexts texts;
  texts.description = GlyphText(TrimmedText(DescriptionOf(t, row)));
  texts.category = t.category[row];
  texts.frequency = t.frequency[row];
  texts.categoryName = CategoryName(t.category[row]);
  texts.frequencyName = GlyphText(TrimmedText(FilledFrequencyName(t.frequency[row], EventDateOf(t, row), t.plusDays[row])));
  const TimeKind kind = TimeKindOf(StartOf(t, row), EndOf(t, row));
  if (kind != TimeKind::kNoTime) texts.start = Clock(StartOf(t, row));
  if (kind == TimeKind::kSpan) texts.end = Clock(EndOf(t, row));
  texts.user = t.kind[row] == kUserEvent;
  return texts;
}

std::string IsoDate(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string RowName(const EventTable& t, int row) {
  return "row " + std::to_string(row) + " (" + GlyphText(TrimmedText(DescriptionOf(t, row))) + ")";
}

std::string NonexistentRowNote(const EventTable& t, int row) {
  return RowName(t, row) + ": its date or time does not exist";
}

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string TsvField(std::string_view utf8) {
  std::string out;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\\') out += "\\\\";
    else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out;
}

std::string TsvHeader() {
  return "date\tstart\tend\tdescription\tcategory\tcategory_name\tfrequency\tfrequency_name\trow\tkind\n";
}

namespace {

std::string TsvAfterDate(int row, const EventTexts& texts) {
  return '\t' + texts.start + '\t' + texts.end + '\t' + TsvField(texts.description) + '\t' +
         std::to_string(texts.category) + '\t' + TsvField(texts.categoryName) + '\t' +
         std::to_string(texts.frequency) + '\t' + TsvField(texts.frequencyName) + '\t' + std::to_string(row) +
         '\t' + (texts.user ? "user" : "standard") + '\n';
}

std::string JsonAfterDate(int row, const EventTexts& texts) {
  const auto timeOrNull = [](const std::string& time) { return time.empty() ? std::string("null") : JsonString(time); };
  return "\",\"start\":" + timeOrNull(texts.start) + ",\"end\":" + timeOrNull(texts.end) +
         ",\"description\":" + JsonString(texts.description) + ",\"category\":" + std::to_string(texts.category) +
         ",\"categoryName\":" + JsonString(texts.categoryName) + ",\"frequency\":" + std::to_string(texts.frequency) +
         ",\"frequencyName\":" + JsonString(texts.frequencyName) + ",\"row\":" + std::to_string(row) +
         ",\"kind\":\"" + (texts.user ? "user" : "standard") + "\"}";
}

}  // namespace

void AgendaRecords::Append(std::string& out, std::string_view isoDate, const EventTable& t, int row) {
  if (afterDate_.size() <= static_cast<size_t>(row)) afterDate_.resize(row + 1);
  std::string& rest = afterDate_[row];
  if (rest.empty()) {
    const EventTexts texts = TextsOfRow(t, row);
    rest = format_ == RecordFormat::kTsv ? TsvAfterDate(row, texts) : JsonAfterDate(row, texts);
  }
  if (format_ == RecordFormat::kJson) out += std::string_view("{\"date\":\"");
  out += isoDate;
  out += rest;
}
