#pragma once
// CTRL.CAL: the last logon, the sound switch and the last-used data files, read once at
// start-up and written once at shutdown.

#include <array>
#include <cstdint>
#include <string>

struct Logon {
  int16_t year = 0;
  uint8_t month = 0, day = 0, hour = 0, minute = 0;
};

// One kind of data file: drive letter, directory (blank-padded to 67, ending in a
// backslash when the program set it) and name (blank-padded to 8, no extension).
struct LastFileGroup {
  std::string drive;
  std::string directory;
  std::string name;
};

enum LastFilesKind { kEventsGroup = 0, kNamesGroup = 1, kNotesGroup = 2 };

struct ControlFileState {
  Logon lastLogon;
  std::array<LastFileGroup, 3> lastFiles;  // LastFiles: events, names, notes
  bool firstRun = false;
};
extern ControlFileState controlFile;

constexpr int kDirectoryWidth = 67;
constexpr int kFileNameWidth = 8;

void ReadControlFile();
void WriteControlFile(const Logon& thisLogon, bool soundOn);

// The parsing and the line, apart from the file: false when the line is malformed.
[[nodiscard]] bool ParseControlLine(const std::string& line, ControlFileState& into, bool& soundOn);
std::string ControlLine(const Logon& thisLogon, bool soundOn,
                        const std::array<LastFileGroup, 3>& lastFiles);
