#pragma once
// What every tool does first: the batch backend, today, and an events file read through the
// program's own loader and checks into the events table.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "calendar/calendar_tables.h"
#include "platform/batch/batch_backend.h"

// Installs the batch backend and reads today; keep the answer for the tool's whole run.
inline std::unique_ptr<platform::Backend> StartTool() {
  std::unique_ptr<platform::Backend> backend = platform::MakeBatchBackend();
  platform::InstallBackend(backend.get());
  ReadToday();
  return backend;
}

// True, with the help printed on standard output, when the one argument is --help.
inline bool PrintedHelp(const std::vector<std::string>& args, const char* help) {
  if (args.size() != 1 || args[0] != "--help") return false;
  std::fputs(help, stdout);
  return true;
}

// The host path, made absolute, as the DOS file services take it.
std::string ToolDosPath(const std::string& path);

// Loads the file into the events table. On failure the line for stderr, as
// "vespra-agenda: PATH: No Standard Events found.\n", and false.
[[nodiscard]] bool LoadToolEvents(const std::string& tool, const std::string& path, std::string& error);
