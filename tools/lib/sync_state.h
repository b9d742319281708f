#pragma once
// What an events file and its calendar collection both held at their last sync, kept in a
// file beside the events file ("PLAN.EVT.sync") and written as the program saves a file: a
// new file, flushed, renamed over the old one, the folder flushed.

#include <string>
#include <vector>

#include "lib/sync_plan.h"

struct SyncState {
  std::string url;        // the collection the events file was synced with
  std::string syncToken;  // the collection's sync-token then, "" where it gave none
  std::vector<SyncedEvent> events;
  bool operator==(const SyncState&) const = default;
};

std::string SyncStatePath(const std::string& eventsPath);

// The state of the file at path; a missing file is the empty state of a first sync (kDosOk).
// Anything else unreadable or malformed: the DOS error or -1, with the reason in error.
[[nodiscard]] int ReadSyncState(const std::string& path, SyncState& state, std::string& error);
// -1 where a field holds a tab or a line end, which the file cannot keep.
[[nodiscard]] int WriteSyncState(const std::string& path, const SyncState& state);
