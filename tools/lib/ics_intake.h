#pragma once
// A calendar file as the import takes it in, before libical sees any of it: one VCALENDAR
// object or a stream of several, split into the time zones and the events they hold, each
// piece within what libical can bear (the length of a line, the nesting of components, their
// number), with a report of every piece refused or cut. The events come grouped by UID, so
// that a series, its modified instances and its re-sent versions are parsed together and
// nothing else is held in libical's trees at the same time.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct icalcomponent_impl icalcomponent;

// An RDATE line of the event's own as the export writes it, "RDATE;VALUE=DATE:19940906" or
// "RDATE:19940906T093000", held apart from its text: a feast's dates to 2099 are thousands of
// lines, which the import reads by their digits while libical would parse them one by one.
struct PlainRdate {
  uint32_t at = 0;   // where the line stands in the event's text
  uint8_t size = 0;  // of the value: 8 for a date, 15 for a time
  char value[15] = {};
};

// The lines of an event that the import reads itself, in the forms the export writes them (the
// first X-VESPRA-RULE and X-VESPRA-CATEGORY without parameters, a plain first SUMMARY), and
// those it never reads (a
// DTSTAMP in UTC, a UID and, where that category's number is one, CATEGORIES without
// parameters): libical's parse of them was a third of its work on the bench's calendar.
struct OwnLines {
  std::string rule, category;                    // their values; "" where the first is of another form
  // The first SUMMARY, where it is plain: no parameters, no escape, list or control character,
  // so that its value is the text libical would give.
  std::string summary;
  bool hasSummary = false;
  std::vector<std::pair<size_t, size_t>> spans;  // where those lines stand in the event's text, in order
  std::vector<PlainRdate> rdates;                 // held out of the text, in order
};

// The VEVENT blocks of one UID, in the order of the file, each from BEGIN:VEVENT to
// END:VEVENT with CR LF line ends. An event without a UID is a group of its own.
struct EventGroup {
  std::string uid;  // "" for an event without one
  std::vector<std::string> events;
  std::vector<OwnLines> ownLines;  // for each event
  std::vector<std::string> timeZones;  // the TZIDs its events name, each once
};

struct TimeZoneBlock {
  std::string tzid;
  std::string text;  // BEGIN:VTIMEZONE to END:VTIMEZONE, CR LF line ends
};

struct CalendarIntake {
  bool calendar = false;  // false: the text is no iCalendar (it does not begin with BEGIN:VCALENDAR)
  std::vector<EventGroup> groups;  // in the order of each UID's first event
  std::vector<TimeZoneBlock> timeZones;  // the stream's VTIMEZONE blocks, the first of each TZID, by TZID
  int events = 0;                  // every VEVENT found, those refused too
  std::vector<std::string> notes;  // each piece refused or cut, with its event's name and why
};

// The calendars of the text, split and screened.
CalendarIntake TakeInCalendar(std::string_view text);

// The group's events as one VCALENDAR text for libical, with the VTIMEZONE blocks of the
// stream that its events name (the first block of each TZID); withoutOwnLines: the events'
// own lines left out, and the calendar's VERSION and PRODID; withoutRdates: their plain
// RDATE lines left out.
std::string GroupCalendarText(const CalendarIntake& intake, const EventGroup& group, bool withoutOwnLines = false,
                              bool withoutRdates = false);

// What libical's parser noted inside a component it parsed (its X-LIC-ERROR properties, at
// any depth), each as one line of text without the property's name.
std::vector<std::string> ParseErrorsOf(icalcomponent* component);
