#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "events/event_checks.h"

namespace {

// A valid one-day event with no time, with the focus on the accept line.
EventRecord Dentist() {
  EventRecord event;
  event.eventDate = event.closeDate = {1994, 9, 6};
  event.start = event.end = {0, 1};
  event.description = "Dentist                       ";
  event.frequency = 1;
  event.category = 4;
  return event;
}

void Dates(EventRecord& e, CalendarDate date, CalendarDate close = {2099, 12, 31}) {
  e.eventDate = date;
  e.closeDate = close;
}

std::vector<std::string> Lines(const EventCheckResult& result) {
  std::vector<std::string> lines;
  for (const EventCheckMessage& message : result.messages) lines.push_back(CheckLine(message));
  return lines;
}

constexpr int kAcceptLine = 12;

}  // namespace

TEST(EventChecks, MessagesFocusAndTheCorrectedFrequency) {
  struct Case {
    const char* name;
    std::function<void(EventRecord&)> change;
    std::vector<std::string> lines;
    int focus;
    int frequency;  // after the checks
  };
  const Case cases[] = {
      {"valid", [](EventRecord&) {}, {}, kAcceptLine, 1},
      {"blank description, times out of order: two errors, the later one's field",
       [](EventRecord& e) {
         e.description = std::string(30, ' ');
         e.start = {10, 0};
         e.end = {9, 59};
       },
       {"    Error   : Start Time is after End Time.   ", "    Error   : Description cannot be blank.    "},
       9, 1},
      {"every month on the 29th", [](EventRecord& e) { Dates(e, {1994, 1, 29}); e.frequency = 6; },
       {"    Error   : Not every month has the selected day.      "}, 10, 6},
      {"every month on the 28th", [](EventRecord& e) { Dates(e, {1994, 1, 28}); e.frequency = 6; }, {},
       kAcceptLine, 6},
      {"second last day on 29 April", [](EventRecord& e) { Dates(e, {1994, 4, 29}); e.frequency = 8; },
       {}, kAcceptLine, 8},
      {"second last day on 30 April", [](EventRecord& e) { Dates(e, {1994, 4, 30}); e.frequency = 8; },
       {"    Error   : Frequency option conflicts with Event Day. "}, 10, 8},
      {"5th Tuesday every year becomes the last Tuesday",
       [](EventRecord& e) { Dates(e, {1994, 11, 29}); e.frequency = 17; },
       {"    Warning : Frequency changed from \"5th Tue.\" to \"Last Tue.\" in the month."}, kAcceptLine, 18},
      {"5th Tuesday every month becomes the last Tuesday",
       [](EventRecord& e) { Dates(e, {1994, 11, 29}); e.frequency = 11; },
       {"    Warning : Frequency changed from \"5th Tue.\" to \"Last Tue.\" in the month."}, kAcceptLine, 12},
      {"last Tuesday on the 4th of five", [](EventRecord& e) { Dates(e, {1994, 11, 22}); e.frequency = 12; },
       {"    Error   : Event day is not the last Tue. in the month."}, 10, 12},
      {"last Monday on the 4th of four", [](EventRecord& e) { Dates(e, {1994, 2, 28}); e.frequency = 18; },
       {}, kAcceptLine, 18},
      {"plus days in the 4th week", [](EventRecord& e) {
         Dates(e, {1994, 11, 22});
         e.frequency = 17;
         e.plusDays = 1;
       },
       {"    Error   : Day Increment only valid if week # is < 4. "}, 10, 17},
      // the edge of the 3rd week: the 21st is the last day that can take plus days
      {"plus days on the last day of the 3rd week", [](EventRecord& e) {
         Dates(e, {1994, 11, 21});
         e.frequency = 17;
         e.plusDays = 6;
       },
       {}, kAcceptLine, 17},
      {"no plus days in the 4th week", [](EventRecord& e) { Dates(e, {1994, 11, 22}); e.frequency = 17; },
       {}, kAcceptLine, 17},
      // become the last Tuesday, the plus days would carry it past the end of November
      {"plus days in the 5th week", [](EventRecord& e) {
         Dates(e, {1994, 11, 29});
         e.frequency = 17;
         e.plusDays = 3;
       },
       {"    Warning : Frequency changed from \"5th Tue.\" to \"Last Tue.\" in the month.",
        "    Error   : Day Increment only valid if week # is < 4. "},
       10, 18},
      {"plus days on the last weekday", [](EventRecord& e) {
         Dates(e, {1994, 2, 22});
         e.frequency = 18;
         e.plusDays = 1;
       },
       {"    Error   : Day Increment only valid if week # is < 4. "}, 10, 18},
      {"every year on 29 February", [](EventRecord& e) { Dates(e, {1996, 2, 29}); e.frequency = 13; },
       {"    Warning : Feb 28 will be used in non-leap years.     "}, kAcceptLine, 13},
      {"every 4 years on 28 February", [](EventRecord& e) { Dates(e, {1996, 2, 28}); e.frequency = 16; },
       {"    Warning : Feb 28 will be used even in leap years.    "}, kAcceptLine, 16},
      {"previous Monday in the first week", [](EventRecord& e) { Dates(e, {1994, 5, 7}); e.frequency = 21; },
       {"    Error   : There will not always be a previous Monday."}, 10, 21},
      {"yearly, closing in its own year", [](EventRecord& e) {
         Dates(e, {1994, 5, 7}, {1994, 12, 31});
         e.frequency = 13;
       },
       {"    Warning : Annual Frequency, but Close Yr = Event Yr. "}, kAcceptLine, 13},
      {"once, closing on another day; after its close", [](EventRecord& e) { e.closeDate = {1994, 9, 5}; },
       {"    Warning : Event Date is after Close Date.  The event will not be used.",
        "    Error   : \"Frequency = Once\" selected but Event Date is not = Close Date."},
       10, 1},
      {"PESTER every day", [](EventRecord& e) {
         Dates(e, {1994, 9, 6});
         e.frequency = 2;
         e.category = 16;
       },
       {"    Warning : \"PESTER\" option selected.  The event date will always be \"today\".",
        "    Warning : \"PESTER\" option selected - Frequency changed to \"Once\"."},
       kAcceptLine, 2},
      {"PESTER once", [](EventRecord& e) { e.category = 16; },
       {"    Warning : \"PESTER\" option selected.  The event date will always be \"today\"."}, kAcceptLine, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventRecord event = Dentist();
    c.change(event);
    const EventCheckResult result = CheckEvent(event, false, false, kAcceptLine);
    EXPECT_EQ(Lines(result), c.lines);
    EXPECT_EQ(result.focus, c.focus);
    EXPECT_EQ(result.error, c.focus != kAcceptLine);
    EXPECT_EQ(event.frequency, c.frequency);
  }
}

TEST(EventChecks, AnAddEqualToItsModelIsRefusedUnlessItsDescriptionIsBlank) {
  EventRecord event = Dentist();
  const EventCheckResult same = CheckEvent(event, true, true, 3);
  EXPECT_EQ(Lines(same), std::vector<std::string>{"    Error   : The event to be added = the model used.    "});
  EXPECT_TRUE(same.error);
  EXPECT_EQ(same.focus, 3);  // the field that has the focus
  EXPECT_FALSE(CheckEvent(event, true, false, 3).error);
  EXPECT_FALSE(CheckEvent(event, false, true, 3).error);  // a change may leave the event as it was
  event.description = std::string(30, ' ');
  EXPECT_EQ(Lines(CheckEvent(event, true, true, 3)),
            std::vector<std::string>{"    Error   : Description cannot be blank.    "});
}
