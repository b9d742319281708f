// The calendar intake: a stream of VCALENDARs split into zones and events grouped by UID,
// each piece within what libical bears, and libical's own complaints about what it parsed.

#ifdef VESPRA_HAVE_LIBICAL  // built with vespra-ics only
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <chrono>
#include <memory>

#include "lib/ics_intake.h"

namespace {

struct IcalFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, IcalFree>;

std::vector<std::string> UidsOf(const CalendarIntake& intake) {
  std::vector<std::string> uids;
  for (const EventGroup& group : intake.groups) uids.push_back(group.uid + "/" + std::to_string(group.events.size()));
  return uids;
}

// Two calendars as services write them: a BOM, LF line ends in the second, lines folded with
// a blank and with a tab, one zone in both, a to-do, an alarm, a series and its moved
// instance in different calendars.
constexpr const char* kTwoCalendars =
    "\xEF\xBB\xBF"
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//one//EN\r\n"
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nX-FIRST:1\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
    "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
    "BEGIN:VEVENT\r\nUID:series@x\r\nDTSTART;TZID=Europe/Berlin:20200106T100000\r\nRRULE:FREQ=WEEKLY\r\n"
    "SUMMARY:Weekly me\r\n eting\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\nEND:VEVENT\r\n"
    "BEGIN:VTODO\r\nUID:todo@x\r\nSUMMARY:Not an event\r\nEND:VTODO\r\n"
    "BEGIN:VEVENT\r\nDTSTART:20200301\r\nSUMMARY:No UID\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n"
    "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//two//EN\n"
    "BEGIN:VTIMEZONE\nTZID:Europe/Berlin\nX-SECOND:2\nEND:VTIMEZONE\n"
    "BEGIN:VTIMEZONE\nTZID:America/New_York\nEND:VTIMEZONE\n"
    "BEGIN:VEVENT\nUID:other@x\nDTSTART;TZID=\"America/New_York\":20200107T090000\nSUMMARY:Call\nEND:VEVENT\n"
    "BEGIN:VEVENT\nUID:series@x\nRECURRENCE-ID;TZID=Europe/Berlin:20200113T100000\n"
    "DTSTART;TZID=Europe/Berlin:20200114T100000\nSUMMARY:Moved\n\t one\nEND:VEVENT\n"
    "END:VCALENDAR\n";

TEST(IcsIntake, SplitsAStreamOfCalendarsIntoGroupsByUidWithEachZoneOnce) {
  const CalendarIntake intake = TakeInCalendar(kTwoCalendars);
  ASSERT_TRUE(intake.calendar);
  EXPECT_EQ(intake.events, 4);
  EXPECT_EQ(intake.notes, std::vector<std::string>{});
  EXPECT_EQ(UidsOf(intake), (std::vector<std::string>{"series@x/2", "/1", "other@x/1"}));
  ASSERT_EQ(intake.timeZones.size(), 2u);
  EXPECT_EQ(intake.groups[0].timeZones, std::vector<std::string>{"Europe/Berlin"});
  EXPECT_EQ(intake.groups[1].timeZones, std::vector<std::string>{});
  EXPECT_EQ(intake.groups[2].timeZones, std::vector<std::string>{"America/New_York"});
  EXPECT_EQ(GroupCalendarText(intake, intake.groups[0]),
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vespra//vespra-ics//EN\r\n"
            "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nX-FIRST:1\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
            "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
            "BEGIN:VEVENT\r\nUID:series@x\r\nDTSTART;TZID=Europe/Berlin:20200106T100000\r\nRRULE:FREQ=WEEKLY\r\n"
            "SUMMARY:Weekly meeting\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:series@x\r\nRECURRENCE-ID;TZID=Europe/Berlin:20200113T100000\r\n"
            "DTSTART;TZID=Europe/Berlin:20200114T100000\r\nSUMMARY:Moved one\r\nEND:VEVENT\r\n"
            "END:VCALENDAR\r\n");
  // libical reads each group as one calendar: the zone, the two events, the alarm in the first.
  const Component calendar(icalparser_parse_string(GroupCalendarText(intake, intake.groups[2]).c_str()));
  ASSERT_TRUE(calendar);
  EXPECT_EQ(icalcomponent_count_components(calendar.get(), ICAL_VTIMEZONE_COMPONENT), 1);
  icalcomponent* zone = icalcomponent_get_first_component(calendar.get(), ICAL_VTIMEZONE_COMPONENT);
  EXPECT_STREQ(icalproperty_get_tzid(icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY)), "America/New_York");
  EXPECT_STREQ(icalcomponent_get_summary(icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT)),
               "Call");
}

TEST(IcsIntake, TakesOnlyTextThatBeginsWithACalendar) {
  struct Case {
    const char* text;
    bool calendar;
  };
  const Case cases[] = {
      {"", false},
      {"BEGIN:VEVENT\r\nEND:VEVENT\r\n", false},
      {"1 1994  9  6 1994  9  6  0  1  0  1 Base                            1  5  0\r\n", false},
      {"BEGIN:VCALENDARX\r\n", false},
      {"\xEF\xBB\xBF\r\n  begin:vcalendar\r\nend:vcalendar\r\n", true},
      {"BEGIN:VCALENDAR", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TakeInCalendar(c.text).calendar, c.calendar);
  }
}

// A missing END is the component around it ending; an event left open is never taken.
TEST(IcsIntake, AnEventNotClosedIsReportedAndAnAlarmNotClosedIsClosed) {
  struct Case {
    const char* text;
    std::vector<std::string> events, notes;
  };
  const std::string head = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a\r\nSUMMARY:A\r\nDTSTART:20200102\r\n";
  const Case cases[] = {
      {"BEGIN:VALARM\r\nACTION:DISPLAY\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
       {"BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:A\r\nDTSTART:20200102\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nEND:VALARM\r\n"
        "END:VEVENT\r\n"},
       {}},
      {"END:VCALENDAR\r\nBEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:b\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
       {"BEGIN:VEVENT\r\nUID:b\r\nEND:VEVENT\r\n"},
       {"\"A\" of 2020-01-02 has no END:VEVENT, not taken"}},
      {"END:VTODO\r\nEND:VALARM\r\n", {}, {"\"A\" of 2020-01-02 is cut off by the end of the file, not taken"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CalendarIntake intake = TakeInCalendar(head + c.text);
    std::vector<std::string> events;
    for (const EventGroup& group : intake.groups) events.insert(events.end(), group.events.begin(), group.events.end());
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(intake.notes, c.notes);
    EXPECT_EQ(intake.events, 1 + (c.events.size() == 1 && c.notes.size() == 1));
  }
}

std::string Repeated(const std::string& part, size_t times) {
  std::string text;
  text.reserve(part.size() * times);
  for (size_t i = 0; i < times; ++i) text += part;
  return text;
}

std::string Event(const std::string& uid, const std::string& body) {
  return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTART:20200102\r\nSUMMARY:Big\r\n" + body + "END:VEVENT\r\n";
}

std::string CalendarOf(const std::string& inside) { return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + inside + "END:VCALENDAR\r\n"; }

// Each input libical cannot bear is cut at once, with a note, and what is left parses in
// libical without harm; the intake itself stays linear.
TEST(IcsIntake, CutsWhatLibicalCannotBearWithANote) {
  const auto zoneOf = [](size_t pads) {
    return "BEGIN:VTIMEZONE\r\nTZID:Big\r\n" + Repeated("X-PAD:" + std::string(60, 'z') + "\r\n", pads) + "END:VTIMEZONE\r\n";
  };
  // 64 bytes and 5 lines of an Event, with lines of 77 bytes: 135 events of 105 lines fill 1 MiB
  const std::string wide = Repeated("X-PAD:" + std::string(69, 'p') + "\r\n", 100);
  // a zone of 61,227 bytes named by 2000 events: 4 bytes per byte of the text and 4 MiB of it
  std::string namers = zoneOf(900);
  const size_t zoneSize = namers.size();
  for (int i = 0; i < 2000; ++i) namers += Event("z" + std::to_string(i), "DTEND;TZID=Big:20200102T100000\r\n");
  const size_t withZone = (4 * CalendarOf(namers).size() + (4 << 20)) / zoneSize;
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> notes;
    size_t groups;
  };
  const std::string fullGroup = "\"Big\" of 2020-01-02 not taken: the events of its UID pass 1048576 bytes or 20000 lines";
  const Case cases[] = {
      {"an 8 MB line", CalendarOf(Event("a", "DESCRIPTION:" + std::string(8000000, 'd') + "\r\n")),
       {"\"Big\" of 2020-01-02 has a DESCRIPTION line of 8000012 bytes: left out"}, 1},
      {"an 8 MB summary", CalendarOf(Event("a", "SUMMARY:" + std::string(8000000, 's') + "\r\n")),
       {"\"Big\" of 2020-01-02 has a SUMMARY line of 8000008 bytes: cut at 65536"}, 1},
      {"300,000 nested components",
       CalendarOf(Event("a", Repeated("BEGIN:X-A\r\n", 300000) + Repeated("END:X-A\r\n", 300000))),
       {"\"Big\" of 2020-01-02 holds components nested more than 8 deep: left out"}, 1},
      {"an event of 30,000 lines", CalendarOf(Event("a", Repeated("ATTENDEE:mailto:a@b\r\n", 30000))), {fullGroup}, 0},
      {"3000 events of 10 lines, one UID", CalendarOf(Repeated(Event("a", Repeated("X-A:b\r\n", 5)), 3000)),
       std::vector<std::string>(1000, fullGroup), 1},
      {"200 events of 7764 bytes, one UID", CalendarOf(Repeated(Event("a", wide), 200)),
       std::vector<std::string>(200 - 135, fullGroup), 1},
      {"a zone of 68 KB", CalendarOf(zoneOf(1000) + Event("a", "DTEND;TZID=Big:20200102T100000\r\n")),
       {"the time zone \"Big\" holds more than 65536 bytes, not taken"}, 1},
      {"a zone named by every event", CalendarOf(namers),
       {"the calendar names its VTIMEZONE blocks too often: the events of " + std::to_string(2000 - withZone) +
        " UIDs are read without them, from \"Big\" of 2020-01-02 on"},
       2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto start = std::chrono::steady_clock::now();
    const CalendarIntake intake = TakeInCalendar(c.text);
    for (const EventGroup& group : intake.groups) {
      const Component calendar(icalparser_parse_string(GroupCalendarText(intake, group).c_str()));
      EXPECT_TRUE(calendar);
    }
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
    EXPECT_EQ(intake.notes, c.notes);
    EXPECT_EQ(intake.groups.size(), c.groups);
  }
  // the summary cut between characters, never after a backslash that would escape what follows
  struct Cut {
    const char *head, *unit;
    std::string summary;  // "SUMMARY:", the head and 16,381 units of four bytes, then what is left of 65,536
  };
  const Cut cuts[] = {
      {"a", "\\,\u0436", "a" + Repeated(",\u0436", 16381) + ","},
      {"a", "\u0436\\,", "a" + Repeated("\u0436,", 16381) + "\u0436"},
  };
  for (const Cut& c : cuts) {
    const CalendarIntake cut = TakeInCalendar(CalendarOf("BEGIN:VEVENT\r\nUID:c\r\nSUMMARY:" + (c.head + Repeated(c.unit, 20000)) +
                                                         "\r\nEND:VEVENT\r\n"));
    ASSERT_EQ(cut.groups.size(), 1u);
    const Component calendar(icalparser_parse_string(GroupCalendarText(cut, cut.groups[0]).c_str()));
    const char* summary = icalcomponent_get_summary(icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT));
    EXPECT_TRUE(summary && summary == c.summary) << c.unit;  // not printed: 64 KB
  }
}

// libical's complaints about an event are its own texts, from the event and from inside it.
TEST(IcsIntake, ParseErrorsAreLibicalsOwnAtAnyDepth) {
  const CalendarIntake intake = TakeInCalendar(CalendarOf(
      "BEGIN:VEVENT\r\nUID:e\r\nDTSTART:20200102\r\nRRULE:FREQ=FORTNIGHTLY\r\nBEGIN:VALARM\r\nTRIGGER:soon\r\n"
      "END:VALARM\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:f\r\nDTSTART:20200102\r\nEND:VEVENT\r\n"));
  ASSERT_EQ(intake.groups.size(), 2u);
  std::vector<std::vector<std::string>> errors;
  for (const EventGroup& group : intake.groups) {
    const Component calendar(icalparser_parse_string(GroupCalendarText(intake, group).c_str()));
    errors.push_back(ParseErrorsOf(icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT)));
  }
  EXPECT_EQ(errors, (std::vector<std::vector<std::string>>{{"Can't parse as RECUR value in RRULE property. Removing entire property: FREQ=FORTNIGHTLY",
                                                                 "Can't parse as DURATION value in TRIGGER property. Removing entire property: soon"},
                                                                {}}));
}

}  // namespace
#endif
