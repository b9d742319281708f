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

std::string PathToFit(std::string_view path, size_t width) {
  if (path.size() <= width) return std::string(path);
  constexpr std::string_view kLeftOut = "...";
  const std::string_view drive = path.substr(0, path.size() >= 2 && path[1] == ':' ? 2 : 0);
  if (width < drive.size() + kLeftOut.size() + 1) return std::string(path.substr(path.size() - width));
  std::string_view end = path.substr(path.size() - (width - drive.size() - kLeftOut.size()));
  // whole folders read better than the end of one, while a whole folder still fits
  const size_t slash = end.find('\\');
  if (slash != std::string_view::npos && end.find('\\', slash + 1) != std::string_view::npos)
    end.remove_prefix(slash);
  return std::string(drive) + std::string(kLeftOut) + std::string(end);
}
