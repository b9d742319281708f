#pragma once
// The command a reminder runs: its program and arguments as given, then the reminder's title
// and text, started without a shell so that no text of an event is ever read as a command.

#include <sys/types.h>

#include <set>
#include <string>
#include <vector>

class ReminderCommand {
 public:
  ReminderCommand(const char* tool, std::vector<std::string> command) : tool_(tool), command_(std::move(command)) {}

  // Starts the command; false with the line for stderr
  // ("vespra-remind: notify-send: cannot be started: No such file or directory\n").
  [[nodiscard]] bool Start(const std::string& title, const std::string& text, std::string& error);
  // Collects every command that has ended (waits for all of them when `wait`), so that none
  // stays a zombie; the lines for stderr of those that failed ("vespra-remind: notify-send:
  // ended with 1\n").
  std::string Collect(bool wait);

 private:
  const char* tool_;
  std::vector<std::string> command_;
  std::set<pid_t> running_;
};
