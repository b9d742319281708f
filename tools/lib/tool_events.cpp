#include "lib/tool_events.h"

#include <vector>

#include "calendar/event_table.h"
#include "platform/dos_files.h"

std::string CannotBeRead(const std::string& tool, const std::string& path, int result) {
  return tool + ": " + path + ": cannot be read (error " + std::to_string(result) + ")\n";
}

bool LoadToolEvents(const std::string& tool, const std::string& path, const Today& today, EventTable& table,
                    std::string& error) {
  std::vector<std::string> lines;
  const int read = platform::ReadHostTextLines(path, lines, platform::TextKind::kEvents);
  const bool cut = read == platform::kDosInvalidData;  // larger than any events file
  if (read != platform::kDosOk && !cut) {
    error = CannotBeRead(tool, path, read);
    return false;
  }
  const EventsParseResult parsed = ParseEventLines(table, lines, today, cut);
  if (parsed.check == EventsFileCheck::kUsable) return true;
  std::string message(CheckMessage(parsed.check));
  message.erase(0, message.find_first_not_of(' '));
  if (parsed.line > 0) message += " (line " + std::to_string(parsed.line) + ")";
  error = tool + ": " + path + ": " + message + "\n";
  return false;
}
