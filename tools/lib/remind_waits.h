#pragma once
// The companion's one wait: a timer on the wall clock set to the next reminder (a clock put
// forward or back, or a machine waking from a suspend, ends it too), a watch on the events
// file's folder (a save renames a new file over the old one) and the end of a command.

#include <string>

#include "lib/remind_time.h"

struct Woken {
  bool file = false;      // the events file changed, went away or came back
  bool commands = false;  // a command ended
};

class ReminderWaits {
 public:
  ReminderWaits() = default;
  ReminderWaits(const ReminderWaits&) = delete;
  ReminderWaits& operator=(const ReminderWaits&) = delete;
  ~ReminderWaits();

  // Sets up the timer, the watch and the signal of the commands' ends; false with the line
  // for stderr when the system refuses one of them.
  [[nodiscard]] bool Open(const char* tool, const std::string& path, std::string& error);
  // Sleeps until `next`, a change of the clock, of the file or the end of a command; no time
  // passes awake in between.
  Woken WaitUntil(Instant next);

 private:
  bool FileChanged();  // reads the watch's news: true when one is of the events file

  int timer_ = -1, watch_ = -1, ends_ = -1;
  std::string path_, name_;  // the file as given, and its name in its folder
};
