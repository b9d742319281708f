#include "lib/remind_run.h"

#include "lib/tool_events.h"

namespace {

// The reminders looked ahead at each wake-up: with none in reach, the next wake-up is this far.
constexpr Instant kLookAhead = 36 * 3600;
// A clock put back repeats its hours; what was handled in them is remembered this long.
constexpr Instant kRemembered = 2 * 86400;

Today TodayAt(Instant now) {
  const WallTime wall = WallOfInstant(now);
  return TodayOf({wall.date.year, wall.date.month, wall.date.day, wall.minuteOfDay / 60, wall.minuteOfDay % 60,
                  wall.second, 0});
}

}  // namespace

ReminderRun::ReminderRun(std::string tool, std::string path, const RemindSettings& settings, Instant start)
    : tool_(std::move(tool)), path_(std::move(path)), settings_(settings), start_(start), from_(start) {}

bool ReminderRun::Read(Instant now, std::string& error) {
  auto fresh = std::make_unique<EventTable>();
  if (!LoadToolEvents(tool_, path_, TodayAt(now), *fresh, error)) return false;
  table_ = std::move(fresh);
  return true;
}

std::string ReminderRun::ReadAgain(Instant now) {
  std::string error;
  if (!Read(now, error)) {
    if (complained_) return "";
    complained_ = true;
    error.pop_back();  // its line end
    return error + "; the last good reading stays in use\n";
  }
  complained_ = false;
  // an event added a moment after its reminder was due is reminded at once, as after a sleep
  from_ = std::max(start_, std::min(from_, now - int64_t{settings_.grace} * 60));
  return "";
}

Wake ReminderRun::Step(Instant now) {
  from_ = std::min(from_, now);  // a clock put back: its hours come again
  Wake wake;
  wake.next = now + kLookAhead;
  for (Reminder& reminder : Between(from_, now + kLookAhead)) {
    if (handled_.contains({reminder.due, reminder.key})) continue;
    if (reminder.due > now) {
      wake.next = reminder.due;
      break;
    }
    handled_.emplace(reminder.due, reminder.key);
    (now - reminder.due < int64_t{settings_.grace} * 60 ? wake.given : wake.missed).push_back(std::move(reminder));
  }
  from_ = now + 1;
  while (!handled_.empty() && handled_.begin()->first < now - kRemembered) handled_.erase(handled_.begin());
  return wake;
}
