#include "lib/tool_events.h"

#include <filesystem>
#include <vector>

#include "events/event_table.h"
#include "platform/dos_files.h"

std::string ToolDosPath(const std::string& path) {
  std::error_code ignored;
  return platform::DosPathOf(std::filesystem::absolute(path, ignored).lexically_normal().string());
}

bool LoadToolEvents(const std::string& tool, const std::string& path, std::string& error) {
  std::vector<std::string> lines;
  const int read = platform::ReadTextLines(ToolDosPath(path), lines, platform::TextKind::kEvents);
  const bool cut = read == platform::kDosInvalidData;  // larger than any events file
  if (read != platform::kDosOk && !cut) {
    error = tool + ": " + path + ": cannot be read (error " + std::to_string(read) + ")\n";
    return false;
  }
  const EventsParseResult parsed = ParseEventLines(lines, cut);
  if (parsed.check == EventsFileCheck::kUsable) return true;
  std::string message(CheckMessage(parsed.check));
  message.erase(0, message.find_first_not_of(' '));
  if (parsed.line > 0) message += " (line " + std::to_string(parsed.line) + ")";
  error = tool + ": " + path + ": " + message + "\n";
  return false;
}
