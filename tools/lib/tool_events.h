#pragma once
// What every tool does first: the batch backend, today, and an events file read through the
// program's own loader and checks into the tool's own events table.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_tables.h"
#include "calendar/event_table.h"
#include "platform/batch/batch_backend.h"
#include "platform/file_lock.h"

// The batch backend and today, read once: keep both for the tool's whole run.
struct ToolStart {
  std::unique_ptr<platform::Backend> backend;
  Today today;
};

// Installs the batch backend and reads today from its clock.
inline ToolStart StartTool() {
  ToolStart start{platform::MakeBatchBackend(), {}};
  platform::InstallBackend(start.backend.get());
  start.today = TodayOf(platform::Sys().Now());
  return start;
}

// Loads the host file, named as it is spelt, into the tool's table. On failure the line for
// stderr, as "vespra-agenda: PATH: No Standard Events found.\n", and false.
[[nodiscard]] bool LoadToolEvents(const std::string& tool, const std::string& path, const Today& today,
                                  EventTable& table, std::string& error);

// Loads the events file an import adds to, named as it is spelt: a file as LoadToolEvents reads
// it, or one that holds no user event yet; a name not taken yet, in a folder that takes new
// files, starts as a new events file does, with the standard events of the shipped data.
// On failure the line for stderr, as "vespra-ics: PATH: is a folder, not an events file\n",
// and false; nothing is written either way.
[[nodiscard]] bool LoadImportTarget(const std::string& tool, const std::string& path, const Today& today,
                                    EventTable& table, std::string& error);

// Holds the events file a tool writes for the tool's whole run, so that the program, which
// holds the file it has loaded, and a second tool keep off it. On refusal the line for stderr,
// "vespra-ics: PATH: in use by Vespra or another tool; close it there first\n", and false; a
// file that is not there yet, or that cannot be held for another reason, is left to the read.
[[nodiscard]] bool HoldToolFile(const std::string& tool, const std::string& path, platform::FileLock& held,
                                std::string& error);

// Writes a file a tool makes as the program saves one: a new file, written at once (a write
// for each line and line end took 2 ms of 13 in vespra-ics import, interop_bench), flushed and
// renamed over the old one, which stays whole until then. holding: the lock the tool holds on
// the file, handed on to the new one. The DOS result.
[[nodiscard]] int SaveToolFile(const std::string& path, std::string_view text, platform::FileLock* holding = nullptr);
// The same for lines, each ended by CR LF.
[[nodiscard]] int SaveToolLines(const std::string& path, const std::vector<std::string>& lines,
                                platform::FileLock* holding = nullptr);

// The line for stderr of a file that cannot be read: "vespra-ics: PATH: cannot be read (error 2)\n".
std::string CannotBeRead(const std::string& tool, const std::string& path, int result);
