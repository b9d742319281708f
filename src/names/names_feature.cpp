#include "names/names_feature.h"

#include "files/current_file.h"
#include "files/file_selection.h"
#include "files/last_files.h"
#include "names/entries_file.h"
#include "names/entry_table.h"
#include "names/names_list.h"
#include "toolkit/screen.h"

namespace {

void RunFeature(EntryKind kind, LastFilesKind group) {
  if (!ReserveEntryTable(kind)) return;
  if (SelectFile(lastFiles.groups[group], EntryExtension(kind), EntryKindLabel(kind)) ==
      Selection::kGo) {
    ClearScreen();
    if (LoadEntries()) NamesNotesList();
  }
  ReleaseEntryTable();
  ClearScreen();
}

}  // namespace

void OpenNames() { RunFeature(EntryKind::kNames, kNamesGroup); }
void OpenNotes() { RunFeature(EntryKind::kNotes, kNotesGroup); }
