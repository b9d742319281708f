#include "platform/terminal/data_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/dos_files.h"
#include "platform/host/host_machine.h"

// The build names the folder of its own program (VESPRA_BUILD_PROGRAM_DIR), the source data/
// (VESPRA_SOURCE_DATA_DIR) and the installed data's place from the installed program's folder
// (VESPRA_INSTALLED_DATA_DIR).

namespace platform::terminal {

namespace {

bool IsProgramText(std::string_view name) { return name == "HELP.CAL" || name == "MACRO.CAL"; }

std::string Fault(const std::string& what, int error) { return what + ": " + std::strerror(error); }

bool SameFolder(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// The names of the regular files of a folder, hidden ones left out; false when unreadable.
bool ListFiles(const std::string& folder, std::vector<std::string>& names) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return false;
  while (const dirent* entry = readdir(dir)) {
    struct stat st;
    const std::string name = entry->d_name;
    if (name[0] != '.' && stat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
      names.push_back(name);
  }
  closedir(dir);
  return true;
}

bool ReadWhole(const std::string& path, std::string& data) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[65536];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) != 0) {
    if (n > 0) data.append(buffer, static_cast<size_t>(n));
    else if (errno != EINTR) break;
  }
  const int error = errno;
  close(fd);
  errno = error;
  return n == 0;
}

bool HoldsTheBytes(const std::string& path, const std::string& data) {
  struct stat st;
  std::string old;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) == data.size() &&
         ReadWhole(path, old) && old == data;
}

bool WriteWhole(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = write(fd, data.data(), data.size());
    if (n < 0 && errno != EINTR) return false;
    if (n > 0) data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A new file gets the mode the user's umask gives, as any program's new file does.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Puts the new file under its name: over the old one for the program's texts; never over a
// file of the user's, which wins if it appeared meanwhile (where the file system cannot
// rename without replacing, a hard link does the same).
bool Place(const std::string& temporary, const std::string& target, bool replace) {
  if (replace) return rename(temporary.c_str(), target.c_str()) == 0;
  if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EINVAL || errno == ENOSYS) {
    if (link(temporary.c_str(), target.c_str()) != 0 && errno != EEXIST) return false;
  } else if (errno != EEXIST) {
    return false;
  }
  unlink(temporary.c_str());  // the name is taken, by the linked copy or by the user's file
  return true;
}

// The copy goes to a hidden new file beside its target, flushed before it takes the name,
// so that a failure or a power cut leaves the old file or none, never a part of one.
bool CopyInto(const std::string& data, const std::string& folder, const std::string& name, bool replace) {
  std::string temporary = folder + "/." + name + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool done = WriteWhole(fd, data) && fchmod(fd, NewFileMode()) == 0 && fsync(fd) == 0;
  int error = errno;
  if (close(fd) != 0 && done) done = false, error = errno;
  if (done && !Place(temporary, folder + "/" + name, replace)) done = false, error = errno;
  if (!done) unlink(temporary.c_str());
  errno = error;
  return done;
}

std::string CopyShippedFile(const std::string& shipped, const std::string& folder, const std::string& name) {
  const bool replace = IsProgramText(name);
  if (!replace && FolderHolds(folder, name)) return "";
  std::string data;
  if (!ReadWhole(shipped + "/" + name, data)) return Fault("cannot read " + shipped + "/" + name, errno);
  // a text already up to date is left alone, so that a start writes nothing it need not
  if (replace && HoldsTheBytes(folder + "/" + name, data)) return "";
  if (!CopyInto(data, folder, name, replace)) return Fault("cannot copy " + name + " into " + folder, errno);
  return "";
}

}  // namespace

std::string UserDataFolder() {
  if (const char* chosen = std::getenv("VESPRA_DIR"); chosen != nullptr && chosen[0] != '\0') return chosen;
  std::string home = host::HomeFolder();
  if (home.back() != '/') home += '/';
  return home + "vespra";
}

std::string ShippedDataFolderOf(const std::string& executable) {
  const std::filesystem::path folder = std::filesystem::path(executable).parent_path();
  if (SameFolder(folder, VESPRA_BUILD_PROGRAM_DIR)) return VESPRA_SOURCE_DATA_DIR;
  return (folder / VESPRA_INSTALLED_DATA_DIR).lexically_normal();
}

bool FolderHolds(const std::string& folder, std::string_view name) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (const dirent* entry = readdir(dir)) {
    if (std::strlen(entry->d_name) == name.size() && strncasecmp(entry->d_name, name.data(), name.size()) == 0) {
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}

std::string PrepareDataFolder(const std::string& shipped, const std::string& folder) {
  std::vector<std::string> names;
  if (!ListFiles(shipped, names)) return Fault("cannot read the data shipped in " + shipped, errno);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return "cannot create the data folder " + folder + ": " + error.message() + " (VESPRA_DIR names another)";
  for (const std::string& name : names) {
    if (std::string fault = CopyShippedFile(shipped, folder, name); !fault.empty()) return fault;
  }
  FlushHostFolder(folder);
  return "";
}

bool EnterStartFolder() {
  if (FolderHolds(".", "CTRL.CAL")) return true;
  const std::string folder = UserDataFolder();
  std::string fault = PrepareDataFolder(ShippedDataFolderOf(host::RunningExecutable()), folder);
  if (fault.empty() && chdir(folder.c_str()) != 0) fault = Fault("cannot enter " + folder, errno);
  if (fault.empty()) return true;
  std::fprintf(stderr, "vespra: %s\n", fault.c_str());
  return false;
}

}  // namespace platform::terminal
