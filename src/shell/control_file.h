#pragma once
// CTRL.CAL: the last logon, the sound switch and the last-used data files, read once at
// start-up and written once at shutdown.

#include <array>
#include <cstdint>
#include <string>

#include "files/last_files.h"

struct Logon {
  int16_t year = 0;
  uint8_t month = 0, day = 0, hour = 0, minute = 0;
};

struct ControlFileState {
  Logon lastLogon;
  bool firstRun = false;
};
extern ControlFileState controlFile;

// Reads the line into controlFile, the sound switch and lastFiles; writes it from them.
void ReadControlFile();
void WriteControlFile(const Logon& thisLogon, bool soundOn);

// The fields of the line, apart from the program's state.
struct ControlLineFields {
  Logon lastLogon;
  std::array<LastFileGroup, 3> lastFiles;  // events, names, notes
  bool firstRun = false;
};
// The parsing and the line, apart from the file: false when the line is malformed.
[[nodiscard]] bool ParseControlLine(const std::string& line, ControlLineFields& into, bool& soundOn);
std::string ControlLine(const Logon& thisLogon, bool soundOn,
                        const std::array<LastFileGroup, 3>& groups);
