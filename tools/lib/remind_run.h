#pragma once
// The reminders of one run of the companion, on a clock its caller reads: what is due at each
// wake-up, given once; what passed while the machine slept or the clock jumped; the events
// file read again after a change, the last good reading kept when the new one fails.

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calendar/event_table.h"
#include "lib/remind_schedule.h"

// What one wake-up gives: the reminders due now, those that passed more than the grace ago
// (named once, never given), and when to wake next.
struct Wake {
  std::vector<Reminder> given, missed;
  Instant next = 0;
};

class ReminderRun {
 public:
  // start: the reminders due before it belong to an earlier run and are not given again.
  ReminderRun(std::string tool, std::string path, const RemindSettings& settings, Instant start);

  // The first reading; false with the line for stderr when the file cannot be read or used.
  [[nodiscard]] bool Read(Instant now, std::string& error);
  // After a change on disk: "" when the file was read, or when it still cannot be; the line
  // for stderr at the first failed reading, whose table then stays in use.
  std::string ReadAgain(Instant now);
  // What is due from the last wake-up to now.
  Wake Step(Instant now);
  // The reminders of the reading in use due from `from` to `to`, whether given or not.
  std::vector<Reminder> Between(Instant from, Instant to) const {
    return RemindersBetween(*table_, settings_, from, to);
  }

 private:
  std::string tool_, path_;
  RemindSettings settings_;
  Instant start_, from_;  // from_: the first second the next Step looks at
  std::unique_ptr<EventTable> table_ = std::make_unique<EventTable>();
  std::set<std::pair<Instant, std::string>> handled_;  // given or named missed, by due time and key
  bool complained_ = false;  // the last reading failed and said so
};
