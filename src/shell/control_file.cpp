#include "shell/control_file.h"

#include <cstdio>
#include <vector>

#include "calendar/field_reader.h"
#include "platform/dos_files.h"
#include "platform/program_state.h"
#include "toolkit/input.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

ControlFileState controlFile;
VESPRA_STATE(controlFile);

namespace {

constexpr const char* kControlFileName = "CTRL.CAL";

bool IsFirstRunMarker(const std::string& directory) {
  return directory.size() >= 4 && (directory[1] == 'O' || directory[1] == 'o') &&
         directory[2] == '1' && directory[3] == '\\';
}

// A first run adopts the current directory for all three kinds of file.
void AdoptCurrentDirectory(std::array<LastFileGroup, 3>& groups) {
  std::string directory = platform::CurrentDosDirectory();
  if (directory.size() > 2 && directory[1] == ':') {
    const char drive = platform::UpperAscii(directory[0]);
    for (LastFileGroup& group : groups) group.drive = std::string(1, drive);
    directory.erase(0, 2);
  }
  if (directory.empty() || directory.back() != '\\') directory += '\\';
  // padded to the events directory as read; a path longer than the field is cut to it
  directory = PadRight(directory.substr(0, kDirectoryWidth),
                       static_cast<int>(groups[kEventsGroup].directory.size()));
  for (LastFileGroup& group : groups) group.directory = directory;
}

}  // namespace

bool ParseControlLine(const std::string& line, ControlLineFields& into, bool& soundOn) {
  FieldReader reader(line);
  int year, month, day, hour, minute;
  if (!reader.Number(-32768, 32767, year) || !reader.Number(0, 255, month) ||
      !reader.Number(0, 255, day) || !reader.Number(0, 255, hour) ||
      !reader.Number(0, 255, minute))
    return false;
  into.lastLogon = Logon{static_cast<int16_t>(year), static_cast<uint8_t>(month),
                         static_cast<uint8_t>(day), static_cast<uint8_t>(hour),
                         static_cast<uint8_t>(minute)};
  reader.Skip();
  soundOn = reader.Text(1) == "Y";
  for (LastFileGroup& group : into.lastFiles) {
    reader.Skip();
    group.drive = reader.Text(1);
    if (group.drive == " ") group.drive.clear();  // no drive: the file selection takes the current one
    reader.Skip();
    group.directory = reader.Text(kDirectoryWidth);
    reader.Skip();
    // a line cut short lost the blanks after the name, not before it
    group.name = PadRight(reader.Text(kFileNameWidth), kFileNameWidth);
  }
  into.firstRun = IsFirstRunMarker(into.lastFiles[0].directory);
  return true;
}

std::string ControlLine(const Logon& thisLogon, bool soundOn,
                        const std::array<LastFileGroup, 3>& groups) {
  std::string line = " " + RightAligned(thisLogon.year, 4) + " " + RightAligned(thisLogon.month, 2) +
                     " " + RightAligned(thisLogon.day, 2) + " " + RightAligned(thisLogon.hour, 2) +
                     " " + RightAligned(thisLogon.minute, 2) + " " + (soundOn ? "Y" : "N");
  // each field in its full width, whatever was read, so that the line keeps its layout
  for (const LastFileGroup& group : groups)
    line += " " + PadRight(group.drive.substr(0, 1), 1) + " " +
            PadRight(group.directory.substr(0, kDirectoryWidth), kDirectoryWidth) + " " +
            PadLeft(group.name.substr(0, kFileNameWidth), kFileNameWidth);
  return line;
}

void ReadControlFile() {
  // the shutdown writes a new file beside the old one, so the folder must take new files too
  if (platform::IsReadOnly(kControlFileName) || !platform::CanCreateIn(".")) {
    MessageLine("   CTRL file is \"read only\" and cannot be updated.");
    FatalStop();
  }
  std::vector<std::string> lines;
  ControlLineFields fields;
  bool soundOn = false;
  const int result = platform::ReadTextLines(kControlFileName, lines, platform::TextKind::kControl);
  if (result != platform::kDosOk || lines.empty() ||
      !ParseControlLine(lines[0], fields, soundOn)) {
    MessageLine("   Invalid CTRL file format.");
    FatalStop();
  }
  if (fields.firstRun) AdoptCurrentDirectory(fields.lastFiles);
  controlFile.lastLogon = fields.lastLogon;
  controlFile.firstRun = fields.firstRun;
  lastFiles.groups = fields.lastFiles;
  inputState.soundOn = soundOn;
}

void WriteControlFile(const Logon& thisLogon, bool soundOn) {
  platform::TextFileWriter file;
  while (file.Create(kControlFileName) != platform::kDosOk) {
    if (ReportCannotUpdate(kControlFileName)) continue;
    // given up: the old file stays as it was and the shutdown goes on
    GotoXY(10, 15);
    PressAnyKey();
    return;
  }
  const int written = file.WriteLine(ControlLine(thisLogon, soundOn, lastFiles.groups));
  const int closed = file.Close();
  if (written != platform::kDosOk || closed != platform::kDosOk)
    ReportWriteFailure(kControlFileName);
}
