#include "lib/tool_events.h"

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "calendar/event_table.h"
#include "platform/dos_files.h"
#include "platform/platform.h"

namespace {

// The shipped data/VESPRA.EVT as the build carried it, one line a string: every events file the
// program makes is a copy of one that came from it.
constexpr const char* kShippedEventLines[] = {
#include "lib/shipped_events.inc"
};

// Reads the file's lines; cut: it was larger than any events file.
[[nodiscard]] bool ReadEventLines(const std::string& tool, const std::string& path, std::vector<std::string>& lines,
                                  bool& cut, std::string& error) {
  const int read = platform::ReadHostTextLines(path, lines, platform::TextKind::kEvents);
  cut = read == platform::kDosInvalidData;
  if (read == platform::kDosOk || cut) return true;
  error = CannotBeRead(tool, path, read);
  return false;
}

// The loader's complaint about the file: "vespra-agenda: PATH: No Standard Events found.\n".
std::string Unusable(const std::string& tool, const std::string& path, const EventsParseResult& parsed) {
  std::string message(CheckMessage(parsed.check));
  message.erase(0, message.find_first_not_of(' '));
  if (parsed.line > 0) message += " (line " + std::to_string(parsed.line) + ")";
  return tool + ": " + path + ": " + message + "\n";
}

// The standard events of the lines, with every check of the loader but the one that wants a
// user event: the lines are read behind a user event of the tool's own, which is then dropped
// with any user events of their own.
EventsParseResult ParseStandardEvents(EventTable& table, const std::vector<std::string>& lines, const Today& today,
                                      bool cut) {
  std::vector<std::string> behind{"1 1900  1  1 1900  1  1  0  1  0  1 " + std::string(kDescriptionWidth, ' ') + "  1  1  0"};
  behind.insert(behind.end(), lines.begin(), lines.end());
  EventsParseResult parsed = ParseEventLines(table, behind, today, cut);
  if (parsed.line > 0) --parsed.line;
  if (parsed.check != EventsFileCheck::kUsable) return parsed;
  const int users = table.userCount;
  for (int row = table.firstStandard; row <= table.count; ++row) CopyRow(table, row, row - users);
  table.count = static_cast<int16_t>(table.count - users);
  table.firstUser = table.userCount = 0;
  table.firstStandard = 1;
  return parsed;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// A save writes its new file beside the old one: the name must be no folder, and its folder
// one that takes new files. "" when it can be saved, else the line for stderr.
std::string WhyNotSaved(const std::string& tool, const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  const std::string named = tool + ": " + path + ": ";
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return named + "is a folder, not an events file\n";
  } else if (stat(folder.c_str(), &st) != 0) {
    return named + "cannot be created: the folder " + folder + " does not exist\n";
  } else if (!S_ISDIR(st.st_mode)) {
    return named + "cannot be created: " + folder + " is not a folder\n";
  }
  if (!platform::Disk().FolderTakesNewFiles(folder)) return named + "cannot be saved: the folder " + folder + " is not writable\n";
  return "";
}

}  // namespace

std::string CannotBeRead(const std::string& tool, const std::string& path, int result) {
  return tool + ": " + path + ": cannot be read (error " + std::to_string(result) + ")\n";
}

bool LoadToolEvents(const std::string& tool, const std::string& path, const Today& today, EventTable& table,
                    std::string& error) {
  std::vector<std::string> lines;
  bool cut = false;
  if (!ReadEventLines(tool, path, lines, cut, error)) return false;
  const EventsParseResult parsed = ParseEventLines(table, lines, today, cut);
  if (parsed.check == EventsFileCheck::kUsable) return true;
  error = Unusable(tool, path, parsed);
  return false;
}

bool LoadImportTarget(const std::string& tool, const std::string& path, const Today& today, EventTable& table,
                      std::string& error) {
  error = WhyNotSaved(tool, path);
  if (!error.empty()) return false;
  EventsParseResult parsed;
  if (!Exists(path)) {
    const std::vector<std::string> shipped(std::begin(kShippedEventLines), std::end(kShippedEventLines));
    parsed = ParseStandardEvents(table, shipped, today, false);
  } else {
    std::vector<std::string> lines;
    bool cut = false;
    if (!ReadEventLines(tool, path, lines, cut, error)) return false;
    parsed = ParseEventLines(table, lines, today, cut);
    if (parsed.check == EventsFileCheck::kNoUserEvents) parsed = ParseStandardEvents(table, lines, today, cut);
  }
  if (parsed.check == EventsFileCheck::kUsable) return true;
  error = Unusable(tool, path, parsed);
  return false;
}

bool HoldToolFile(const std::string& tool, const std::string& path, platform::FileLock& held, std::string& error) {
  if (held.Take(path) != platform::kDosSharingViolation) return true;
  error = tool + ": " + path + ": in use by Vespra or another tool; close it there first\n";
  return false;
}

int SaveToolFile(const std::string& path, std::string_view text, platform::FileLock* holding) {
  platform::TextFileWriter writer;
  int result = writer.CreateHostFile(path);
  if (result == platform::kDosOk && !text.empty()) result = writer.Write(text);
  if (result == platform::kDosOk) result = writer.Close(holding);
  if (result != platform::kDosOk) writer.Abandon();
  return result;
}

int SaveToolLines(const std::string& path, const std::vector<std::string>& lines, platform::FileLock* holding) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return SaveToolFile(path, text, holding);
}
