#pragma once
// The two-way sync of an events file with a calendar collection, decided without the network:
// the file's user-event lines now, the server's events now and what both held at the last
// sync give the lines the file ends with, the changes the server needs, and the state to keep.
// Nothing here deletes what changed on the other side: a change beats a deletion, and a change
// on both sides keeps both versions on both sides.

#include <optional>
#include <string>
#include <vector>

#include "lib/line_uid.h"  // the UID a new line gets on the server

// One server event as both sides held it at the last sync.
struct SyncedEvent {
  std::string href;  // the resource, as the server's listing names it
  std::string etag;  // "" when the server did not say (a PUT answered without one)
  std::string uid;
  bool readOnly = false;  // more than one line, or no rule of the 38 holds it: never written back
  std::vector<std::string> lines;  // its lines in the file, as last synced
  bool operator==(const SyncedEvent&) const = default;
};

// One event of the server's listing now. Its lines are known where it is new or its ETag
// changed since the last sync (fetched and mapped as the import maps it); else they are the
// lines of the last sync.
struct ServerEvent {
  std::string href, etag, uid;
  bool readOnly = false;
  std::vector<std::string> lines;  // empty: the import took none of it (its notes say why)
};

enum class UploadKind { kCreate, kChange, kRemove };

// One change the server needs: a new resource (If-None-Match: *), a changed one or a removed
// one (If-Match: its ETag of the last sync).
struct Upload {
  UploadKind kind = UploadKind::kCreate;
  std::string href, etag, uid;
  std::string line;  // the line to send (create, change)
  bool operator==(const Upload&) const = default;
};

struct SyncCounts {
  int addedHere = 0, changedHere = 0, deletedHere = 0;  // in the file
  int addedThere = 0, changedThere = 0, deletedThere = 0;  // on the server
  int conflicts = 0;
  int notTaken = 0;  // server events the file had no room for
};

// One event of the state to keep: as it is after its upload, or before it where the upload
// fails (none: the event was not on both sides before).
struct StateStep {
  SyncedEvent after;
  std::optional<SyncedEvent> before;
  int upload = -1;       // the upload it waits for, -1 none
  bool removed = false;  // its upload removes it: nothing is kept once it is done
};

struct SyncPlan {
  std::vector<std::string> lines;  // the file's user-event lines after the sync, in file order
  std::vector<Upload> uploads;
  std::vector<StateStep> state;
  SyncCounts counts;
  std::vector<std::string> notes;  // conflicts, changes kept here only, events not taken
};

// What became of one upload: done, with the resource and ETag the server gave (a create's
// href; an ETag may be missing), or refused.
struct UploadResult {
  bool done = false;
  std::string href, etag;
};

// The state to keep after the uploads: every step as its upload came out.
std::vector<SyncedEvent> SettledState(const SyncPlan& plan, const std::vector<UploadResult>& results);

// room: how many user-event lines the file can hold.
SyncPlan PlanSync(const std::vector<std::string>& local, const std::vector<SyncedEvent>& last,
                  const std::vector<ServerEvent>& server, int room);
