#pragma once
// The names or notes feature started on a file of the test's own, its list open: the set-up
// the list's tests and its random-keys run share.

#include <cstdint>
#include <string>
#include <vector>

#include "files/last_files.h"
#include "harness/headless_run.h"
#include "names/entry_table.h"
#include "names/names_feature.h"
#include "scripts/help_panel.h"
#include "scripts/macro_file.h"
#include "toolkit/widgets.h"

namespace harness {

// The names feature with the list open on a small book: Ann Smith (lines 1, 3 and 11), Bob
// Jones (lines 1-4, 11 and a note on 14) and Carol White, "Ann's neighbour".
struct NamesList {
  Headless run;

  explicit NamesList(std::string file = Fixture("names_list.NAM"), bool notes = false,
                     int64_t freeBytes = 1234567) {
    run.Install();
    run.WriteFile(notes ? "LIST.NOT" : "LIST.NAM", file);
    run.Backend().SetDiskSpace(freeBytes, 9876543);
    run.Start([notes] {
      LoadHelpFile("HELP.CAL");
      LoadMacroFile("MACRO.CAL");
      lastFiles.groups[notes ? kNotesGroup : kNamesGroup] = {"C", "\\VESPRA\\", "LIST"};
      if (notes) OpenNotes();
      else OpenNames();
    });
    run.Keys({Enter});
    run.ClearTones();
  }
  ScreenView Screen() const { return run.Screen(); }
  // Line 1 of every entry in list order, without its trailing blanks.
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (int i = 1; i <= entryTable.count; ++i) names.push_back(TrimRight(entryTable.entries[i][0]));
    return names;
  }
  bool Shows(const std::string& text) const {
    return run.Screen().Dump().find(text) != std::string::npos;
  }
};

}  // namespace harness
