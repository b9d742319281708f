#pragma once
// The agenda's records: the texts of an event, built once per event whatever the number of
// its occurrences, and one occurrence as a line of TSV or an object of JSON.

#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_tables.h"
#include "calendar/event_table.h"

struct EventTexts {
  // UTF-8, trailing blanks removed.
  std::string description, categoryName, frequencyName;
  std::string start, end;  // "09:05"; both empty without a time, the end empty for an instant
  int category = 0, frequency = 0;
  bool user = true;
};

EventTexts TextsOfRow(const EventTable& table, int row);

// A CP437 text as UTF-8 with every byte its glyph, as the screen shows it: 0x0E is the
// musical note, 0x7F the house; 0x00 a blank.
std::string GlyphText(std::string_view cp437);

std::string TrimmedText(std::string_view text);  // without its trailing blanks
std::string CategoryName(int code);  // "Appointment": the name without its symbol, UTF-8

std::string IsoDate(const CalendarDate& date);  // "1994-09-06"

// A row as the tools' notes name it: "row 3 (Tea at four)".
std::string RowName(const EventTable& table, int row);
// "row 3 (Tea at four): its date or time does not exist": a row a tool leaves out because no
// calendar or clock has its date, close date or a time (31 April, 25:70).
std::string NonexistentRowNote(const EventTable& table, int row);

// A UTF-8 text as a JSON string, quotes included: quote, backslash and every control
// character escaped.
std::string JsonString(std::string_view utf8);
// A UTF-8 text as a TSV field: tab, line ends and backslash as \t \n \r \\, other control
// characters as \xNN.
std::string TsvField(std::string_view utf8);

std::string TsvHeader();  // the field names, with the line end

enum class RecordFormat { kTsv, kJson };

// One record per occurrence: a TSV line, or a JSON object without the comma between two.
// All but the date is the row's own, so each row's is made once, at its first occurrence.
class AgendaRecords {
 public:
  explicit AgendaRecords(RecordFormat format) : format_(format) {}
  // Appends the record of the row's occurrence on the day ("1994-09-06", IsoDate).
  void Append(std::string& out, std::string_view isoDate, const EventTable& table, int row);

 private:
  RecordFormat format_;
  std::vector<std::string> afterDate_;  // by row: its record after the date, empty until made
};
