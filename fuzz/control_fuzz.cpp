// CTRL.CAL's line: whatever the reader takes from it, the writer writes a line the reader
// takes again, with the same logon and sound switch. A state held the way the program holds
// it (every text at its full width) comes back field for field, in a 256-character line.

#include "fuzz_input.h"
#include "shell/control_file.h"

using fuzz::Check;

namespace {

bool SameLogon(const Logon& a, const Logon& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute;
}

bool SameGroup(const LastFileGroup& a, const LastFileGroup& b) {
  return a.drive == b.drive && a.directory == b.directory && a.name == b.name;
}

bool FullWidth(const ControlLineFields& state) {
  for (const LastFileGroup& group : state.lastFiles)
    if (group.drive.size() != 1 || group.directory.size() != kDirectoryWidth ||
        group.name.size() != kFileNameWidth)
      return false;
  return true;
}

bool FitsItsFields(const Logon& logon) {
  return logon.year >= 0 && logon.year <= 9999 && logon.month <= 99 && logon.day <= 99 &&
         logon.hour <= 99 && logon.minute <= 99;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = fuzz::SplitLines(data, size);
  if (lines.empty()) return 0;
  ControlLineFields read;
  bool soundOn = false;
  if (!ParseControlLine(lines[0], read, soundOn)) return 0;
  for (const LastFileGroup& group : read.lastFiles)
    Check(group.drive.size() <= 1 && group.directory.size() <= kDirectoryWidth &&
          group.name.size() <= kFileNameWidth);

  const std::string written = ControlLine(read.lastLogon, soundOn, read.lastFiles);
  ControlLineFields reread;
  bool soundAgain = !soundOn;
  Check(ParseControlLine(written, reread, soundAgain));
  Check(SameLogon(reread.lastLogon, read.lastLogon) && soundAgain == soundOn);
  if (!FullWidth(read)) return 0;

  for (int kind = 0; kind < 3; ++kind)
    Check(SameGroup(reread.lastFiles[kind], read.lastFiles[kind]));
  Check(reread.firstRun == read.firstRun);
  Check(ControlLine(reread.lastLogon, soundAgain, reread.lastFiles) == written);
  if (FitsItsFields(read.lastLogon)) Check(written.size() == 256);
  return 0;
}
