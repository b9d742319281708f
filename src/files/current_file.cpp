#include "files/current_file.h"

#include "platform/program_state.h"
#include "toolkit/machine.h"
#include "toolkit/widgets.h"

CurrentFileRecord currentFile;
VESPRA_STATE(currentFile);

namespace {

constexpr size_t kShownPathWidth = 35;

}  // namespace

void BuildCurrentFile(std::string_view drive, std::string_view directory, std::string_view name,
                      std::string_view extension) {
  currentFile.drive = std::string(drive.substr(0, 1)) + ":";
  currentFile.directory = TrimRight(directory);
  if (currentFile.directory.empty() || currentFile.directory.back() != '\\')
    currentFile.directory += '\\';
  currentFile.name = TrimRight(name);
  currentFile.extension = std::string(extension);
  currentFile.fullPath =
      currentFile.drive + currentFile.directory + currentFile.name + currentFile.extension;
  SelectSingleFloppy(drive.empty() ? ' ' : drive[0]);
}

std::string ShownFileNameOf(std::string_view fullName) {
  if (fullName.size() <= kShownPathWidth) return std::string(fullName);
  const size_t drive = fullName.size() >= 2 && fullName[1] == ':' ? 2 : 0;
  const size_t slash = fullName.rfind('\\');
  const size_t name = slash == std::string_view::npos || slash < drive ? drive : slash + 1;
  return std::string(fullName.substr(0, drive)) + "<dir>" + std::string(fullName.substr(name));
}

std::string ShownFileName() { return ShownFileNameOf(currentFile.fullPath); }

