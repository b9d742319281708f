// vespra-sync FILE.EVT URL [--dry-run] [--password-command CMD]: the user events of an events
// file synced both ways with a CalDAV calendar collection, what both held at the last sync kept
// in FILE.EVT.sync, so that nothing changed on one side is lost on the other.

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "calendar/event_table.h"
#include "lib/caldav_client.h"
#include "lib/caldav_password.h"
#include "lib/ics_event.h"
#include "lib/sync_plan.h"
#include "lib/sync_state.h"
#include "lib/tool_arguments.h"
#include "lib/tool_events.h"
#include "lib/tool_output.h"
#include "platform/dos_files.h"
#include "platform/file_lock.h"

namespace {

constexpr const char* kTool = "vespra-sync";
constexpr const char* kUsage = "usage: vespra-sync FILE.EVT URL [--dry-run] [--password-command CMD]\n";
constexpr const char* kHelp =
    "Syncs the user events of FILE.EVT with the CalDAV calendar collection at URL, both ways:\n"
    "a change or a deletion on one side goes to the other; a change on both sides keeps both\n"
    "versions on both sides (delete the one not wanted); a change beats a deletion. Standard\n"
    "events are not synced. What both sides held at the last sync is kept in FILE.EVT.sync.\n"
    "A server event that one line cannot hold exactly comes in as its lines, read-only: a\n"
    "change of them stays here. A file missing is started with the standard events.\n"
    "  --dry-run               print what the sync would do, change nothing\n"
    "  --password-command CMD  the password is the first line CMD prints (run without a\n"
    "                          shell); else it comes from ~/.netrc. Name the user in the URL:\n"
    "                          https://alice@cal.example.org/dav/calendars/alice/home/\n"
    "https:// certificates are checked against the system's store; plain http:// goes only to\n"
    "this machine (127.0.0.1, ::1, localhost).\n"
    "Exit codes: 0 synced, 1 a file or the server refused (the message names which), 2 bad\n"
    "arguments.\n";
constexpr int kPasswordTimeoutMs = 60000;  // a password manager may ask for its passphrase
constexpr size_t kFetchBatch = 100;        // hrefs per calendar-multiget

struct Command {
  bool help = false, dryRun = false;
  std::string passwordCommand;
  std::vector<std::string> names;
};

bool ParseCommand(int argc, char** argv, Command& command, std::string& complaint) {
  constexpr int kDryRun = kHelpOption + 1, kPasswordCommand = kHelpOption + 2;
  const option options[] = {{"dry-run", no_argument, nullptr, kDryRun},
                            {"password-command", required_argument, nullptr, kPasswordCommand},
                            {"help", no_argument, nullptr, kHelpOption},
                            {}};
  opterr = 0;
  for (int answer; (answer = getopt_long(argc, argv, ":", options, nullptr)) != -1;) {
    if (answer == kHelpOption) command.help = true;
    else if (answer == kDryRun) command.dryRun = true;
    else if (answer == kPasswordCommand) command.passwordCommand = optarg;
    else complaint = OptionComplaint(answer, argv);
    if (!complaint.empty()) return false;
  }
  command.names.assign(argv + optind, argv + argc);
  if (command.help || command.names.size() == 2) return true;
  if (command.names.size() > 2) complaint = command.names[2] + ": one argument too many";
  else complaint = command.names.empty() ? "no events file and URL given" : "no URL given";
  return false;
}

// One sync: the file and its lock, the tables read from it, the state and the server.
struct SyncRun {
  std::string file;
  Today today;
  LocalZone zone;
  platform::FileLock held;
  std::unique_ptr<EventTable> table = std::make_unique<EventTable>();
  EventTable standard;
  SyncState state;
  std::unique_ptr<CaldavClient> client;
  bool refused = false;  // the server refused something: exit 1
};

void Complain(const std::string& text) { std::fprintf(stderr, "%s: %s\n", kTool, text.c_str()); }

std::vector<std::string> UserLines(const EventTable& t) {
  std::vector<std::string> lines;
  for (int row = t.firstUser; row >= 1 && row < t.firstUser + t.userCount; ++row) lines.push_back(EventLine(t, row));
  return lines;
}

std::vector<std::string> FileLinesAfter(const SyncRun& run, const std::vector<std::string>& userLines) {
  std::vector<std::string> lines = userLines;
  for (int row = run.standard.firstStandard; row >= 1 && row <= run.standard.count; ++row)
    lines.push_back(EventLine(run.standard, row));
  return lines;
}

// The server's events now: those of the last state it still holds at the same ETag, and the
// others to fetch; with sync-collection only what changed since the last sync is listed.
struct Listed {
  std::vector<ServerEvent> events;
  std::vector<std::string> toFetch;
  std::string syncToken;
};

bool ListServer(SyncRun& run, Listed& listed) {
  const SyncChanges changes = run.client->ChangesSince(run.state.syncToken);
  if (!changes.result.Ok()) {
    Complain(changes.result.error);
    return false;
  }
  listed.syncToken = changes.syncToken;
  std::map<std::string, const SyncedEvent*> last;
  for (const SyncedEvent& e : run.state.events) last[e.href] = &e;
  std::map<std::string, std::string> etags;  // href to its ETag now, where it is listed or changed
  if (!changes.full)
    for (const SyncedEvent& e : run.state.events) etags[e.href] = e.etag;
  for (const std::string& href : changes.removed) etags.erase(href);
  for (const DavResource& r : changes.changed) etags[r.href] = r.etag;
  for (const auto& [href, etag] : etags) {
    const auto it = last.find(href);
    if (it != last.end() && !etag.empty() && it->second->etag == etag)
      listed.events.push_back({href, etag, it->second->uid, it->second->readOnly, it->second->lines});
    else listed.toFetch.push_back(href);
  }
  return true;
}

// Fetches and maps what changed; a resource the server lists but does not give stops the sync,
// which would otherwise take it for deleted there.
bool FetchChanged(SyncRun& run, Listed& listed) {
  for (size_t from = 0; from < listed.toFetch.size(); from += kFetchBatch) {
    const std::vector<std::string> batch(listed.toFetch.begin() + static_cast<long>(from),
                                         listed.toFetch.begin() + static_cast<long>(std::min(from + kFetchBatch, listed.toFetch.size())));
    const MultigetResult fetched = run.client->Multiget(batch);
    if (!fetched.result.Ok()) {
      Complain(fetched.result.error);
      return false;
    }
    std::set<std::string> answered;
    for (const FetchedResource& r : fetched.resources) {
      answered.insert(r.href);
      if (r.status != 200) continue;  // gone since it was listed
      const MappedEvent mapped = MapResource(r.calendarData, run.standard, run.today, run.zone);
      for (const std::string& note : mapped.notes) Complain(run.client->Url() + ": " + r.href + ": " + note);
      listed.events.push_back({r.href, r.etag, mapped.uid, !mapped.exact, mapped.lines});
    }
    for (const std::string& href : batch)
      if (!answered.count(href)) {
        Complain(run.client->Url() + ": the calendar-multiget did not give " + href + ": nothing changed");
        return false;
      }
  }
  return true;
}

std::string Plural(int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

void Report(const SyncRun& run, const SyncPlan& plan, bool dryRun, ToolOutput& out) {
  const SyncCounts& c = plan.counts;
  out.Write(std::string(kTool) + ": " + run.file + " with " + run.client->Url() + (dryRun ? " (dry run: nothing changed)" : "") + "\n");
  out.Write("  in the file:   " + std::to_string(c.addedHere) + " added, " + std::to_string(c.changedHere) + " changed, " +
            std::to_string(c.deletedHere) + " deleted\n");
  out.Write("  on the server: " + std::to_string(c.addedThere) + " added, " + std::to_string(c.changedThere) + " changed, " +
            std::to_string(c.deletedThere) + " deleted\n");
  if (c.conflicts > 0 || c.notTaken > 0)
    out.Write("  " + Plural(c.conflicts, "conflict") + ", " + std::to_string(c.notTaken) + " not taken\n");
  for (const std::string& note : plan.notes) out.Write("  " + note + "\n");
}

// The calendars to send, made before anything is sent; a line the export leaves out is named
// and not sent ("" for a removal too).
std::vector<std::string> UploadBodies(const SyncRun& run, const SyncPlan& plan, ToolOutput& out) {
  std::vector<std::string> bodies;
  for (const Upload& u : plan.uploads) {
    std::string note;
    bodies.push_back(u.kind == UploadKind::kRemove ? "" : EventCalendar(u.line, u.uid, run.standard, run.today, note));
    if (!note.empty()) out.Write("  \"" + u.line + "\": not sent: " + note + "\n");
  }
  return bodies;
}

std::vector<UploadResult> SendUploads(SyncRun& run, const SyncPlan& plan, const std::vector<std::string>& bodies) {
  std::vector<UploadResult> results;
  for (size_t k = 0; k < plan.uploads.size(); ++k) {
    const Upload& u = plan.uploads[k];
    UploadResult result;
    if (u.kind == UploadKind::kRemove) {
      const DavResult removed = run.client->Delete(u.href, u.etag);
      result.done = removed.Ok();
      if (!removed.Ok()) Complain(removed.error);
    } else if (!bodies[k].empty()) {
      const std::string href = u.href.empty() ? run.client->HrefFor(u.uid) : u.href;
      const WriteResult written = run.client->Put(href, bodies[k], u.etag);
      result = {written.result.Ok(), href, written.etag};
      if (!written.result.Ok()) Complain(written.result.error);
    }
    const bool sent = u.kind == UploadKind::kRemove || !bodies[k].empty();
    run.refused = run.refused || (sent && !result.done);
    results.push_back(result);
  }
  return results;
}

// Every server event listed now ended in the state: the new sync-token may stand for them.
bool TookAllListed(const Listed& listed, const std::vector<SyncedEvent>& settled) {
  std::set<std::string> kept;
  for (const SyncedEvent& e : settled) kept.insert(e.href);
  for (const ServerEvent& s : listed.events)
    if (!kept.count(s.href)) return false;
  return true;
}

// The file, the server and the state opened, checked and read: false with the message told.
bool Begin(SyncRun& run, const std::string& url) {
  std::string error;
  if (!HoldToolFile(kTool, run.file, run.held, error)) {
    std::fputs(error.c_str(), stderr);
    return false;
  }
  if (!LoadImportTarget(kTool, run.file, run.today, *run.table, error)) {
    std::fputs(error.c_str(), stderr);
    return false;
  }
  run.standard = StandardEventsOf(*run.table);
  if (ReadSyncState(SyncStatePath(run.file), run.state, error) != platform::kDosOk) {
    Complain(error);
    return false;
  }
  if (!run.state.url.empty() && run.state.url != url) {
    Complain(run.file + ": synced with " + run.state.url + ", not " + url + " (move " + SyncStatePath(run.file) +
             " away to sync it with another calendar)");
    return false;
  }
  return true;
}

int Sync(SyncRun& run, bool dryRun) {
  Listed listed;
  if (!ListServer(run, listed) || !FetchChanged(run, listed)) return 1;
  const std::vector<std::string> local = UserLines(*run.table);
  const SyncPlan plan = PlanSync(local, run.state.events, listed.events, kMaxEvents - run.standard.count);
  const bool linesChanged = plan.lines != local;
  auto after = std::make_unique<EventTable>();
  const EventsParseResult parsed = ParseEventLines(*after, FileLinesAfter(run, plan.lines), run.today);
  const EventFileText text = parsed.check == EventsFileCheck::kUsable ? EventFileLines(*after) : EventFileText{};
  if (linesChanged && (parsed.check != EventsFileCheck::kUsable || text.refusedRow != 0)) {
    std::string why(CheckMessage(parsed.check));
    why.erase(0, why.find_first_not_of(' '));
    Complain(run.file + ": the lines after the sync make no events file (" +
             (text.refusedRow != 0 ? "row " + std::to_string(text.refusedRow) + " holds a byte no line can hold" : why) +
             "): nothing changed");
    return 1;
  }
  ToolOutput out(kTool);
  Report(run, plan, dryRun, out);
  if (dryRun) return out.Finish();
  const std::vector<std::string> bodies = UploadBodies(run, plan, out);
  out.Flush();
  const std::vector<UploadResult> results = SendUploads(run, plan, bodies);
  if (linesChanged)
    if (const int saved = SaveToolLines(run.file, text.lines, &run.held); saved != platform::kDosOk) {
      Complain(run.file + ": cannot be written (error " + std::to_string(saved) + "); the state is kept as it was");
      return 1;
    }
  SyncState settled{run.client->Url(), "", SettledState(plan, results)};
  settled.syncToken = TookAllListed(listed, settled.events) ? listed.syncToken : run.state.syncToken;
  if (settled != run.state)
    if (const int saved = WriteSyncState(SyncStatePath(run.file), settled); saved != platform::kDosOk) {
      Complain(SyncStatePath(run.file) + ": cannot be written (error " + std::to_string(saved) + ")");
      return 1;
    }
  if (run.refused) Complain(run.client->Url() + ": the server refused some changes (named above); the next sync tries them again");
  const int written = out.Finish();
  return run.refused ? 1 : written;
}

}  // namespace

int main(int argc, char** argv) {
  const ToolStart start = StartTool();
  Command command;
  std::string complaint;
  if (!ParseCommand(argc, argv, command, complaint)) return BadArguments(kTool, complaint, kUsage);
  if (command.help) return PrintHelp(kTool, kUsage, kHelp);
  const CheckedUrl checked = CheckCollectionUrl(command.names[1]);
  if (!checked.error.empty()) return BadArguments(kTool, checked.error, kUsage);
  SyncRun run;
  run.file = command.names[0];
  run.today = start.today;
  if (!FindLocalZone("", run.zone, complaint)) {
    Complain(complaint);
    return 1;
  }
  if (!Begin(run, checked.url)) return 1;
  std::string password;
  if (!command.passwordCommand.empty()) {
    const PasswordOutcome outcome = RunPasswordCommand(command.passwordCommand, kPasswordTimeoutMs);
    if (!outcome.error.empty()) {
      Complain(outcome.error);
      return 1;
    }
    password = outcome.password;
  }
  CaldavOpening opening = CaldavClient::Open(command.names[1], {}, password);
  if (!opening.client) return BadArguments(kTool, opening.error, kUsage);
  run.client = std::move(opening.client);
  return Sync(run, command.dryRun);
}
