#pragma once
// The folder the program starts in, chosen before the terminal is taken over: the current
// folder when it holds CTRL.CAL, as a user who keeps a calendar folder starts there; else the
// user's data folder, prepared from the data shipped with the program.

#include <string>
#include <string_view>

namespace platform::terminal {

// The user's data folder: the one VESPRA_DIR names, else ~/vespra. It is visible, like the
// program's own directory on a PC, as the directory search passes over hidden names.
std::string UserDataFolder();

// Where the data shipped with the program at `executable` lies: the source data/ for the
// program of the build tree, share/vespra beside the bin folder of an installed one.
std::string ShippedDataFolderOf(const std::string& executable);

// Whether the folder has an entry of that name in any case, as the program's file lookup
// would find it.
bool FolderHolds(const std::string& folder, std::string_view name);

// Makes the folder when it is missing and copies the shipped files into it: HELP.CAL and
// MACRO.CAL, the program's own texts, every time; every other file only where the folder
// has none of that name, as from then on it is the user's. A copy replaces or adds its file
// whole or not at all. "" when done, else what went wrong.
[[nodiscard]] std::string PrepareDataFolder(const std::string& shipped, const std::string& folder);

// Moves into the folder to start in, preparing the user's data folder on the way; false
// after a message on standard error when that cannot be done.
[[nodiscard]] bool EnterStartFolder();

}  // namespace platform::terminal
