#include "lib/sync_state.h"

#include "lib/tool_events.h"
#include "platform/dos_files.h"

namespace {

constexpr const char* kHeading = "vespra-sync state 1";
constexpr int kMalformed = -1;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1) fields.push_back(line.substr(from, tab - from));
  fields.push_back(line.substr(from));
  return fields;
}

bool Keepable(const std::string& field, bool tabs = false) {
  return field.find_first_of(tabs ? "\r\n\x1A" : "\t\r\n\x1A") == std::string::npos;
}

// One record of the file, or false where it is none.
bool TakeRecord(const std::string& line, SyncState& state) {
  if (line.starts_with("line\t") && !state.events.empty()) {  // an event line as it is, tabs and all
    state.events.back().lines.push_back(line.substr(5));
    return true;
  }
  const std::vector<std::string> f = Fields(line);
  if (f[0] == "url" && f.size() == 2) state.url = f[1];
  else if (f[0] == "token" && f.size() == 2) state.syncToken = f[1];
  else if (f[0] == "event" && f.size() == 5 && (f[4] == "r" || f[4] == "w")) state.events.push_back({f[1], f[2], f[3], f[4] == "r", {}});
  else return false;
  return true;
}

}  // namespace

std::string SyncStatePath(const std::string& eventsPath) { return eventsPath + ".sync"; }

int ReadSyncState(const std::string& path, SyncState& state, std::string& error) {
  state = {};
  std::vector<std::string> lines;
  if (const int read = platform::ReadHostTextLines(path, lines); read != platform::kDosOk) {
    if (read == platform::kDosFileNotFound) return platform::kDosOk;
    error = path + ": cannot be read (error " + std::to_string(read) + ")";
    return read;
  }
  for (size_t n = 0; n < lines.size(); ++n)
    if (n == 0 ? lines[n] != kHeading : !TakeRecord(lines[n], state)) {
      error = path + ": line " + std::to_string(n + 1) + " is not a sync state record";
      state = {};
      return kMalformed;
    }
  return platform::kDosOk;
}

int WriteSyncState(const std::string& path, const SyncState& state) {
  std::vector<std::string> lines = {kHeading, "url\t" + state.url, "token\t" + state.syncToken};
  bool keepable = Keepable(state.url) && Keepable(state.syncToken);
  for (const SyncedEvent& e : state.events) {
    keepable = keepable && Keepable(e.href) && Keepable(e.etag) && Keepable(e.uid);
    lines.push_back("event\t" + e.href + "\t" + e.etag + "\t" + e.uid + "\t" + (e.readOnly ? "r" : "w"));
    for (const std::string& line : e.lines) {
      keepable = keepable && Keepable(line, true);
      lines.push_back("line\t" + line);
    }
  }
  if (!keepable) return kMalformed;
  return SaveToolLines(path, lines);
}
