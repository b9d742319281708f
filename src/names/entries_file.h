#pragma once
// The names or notes file on its screens: the table's block taken before the file selection,
// the loading line and its complaints, and the save through the save dialog.

#include "names/entry_table.h"

// Tests the memory for the table (ReportNoMemory and false when it is short), then takes the
// block for the kind and sets the file selection's mask.
[[nodiscard]] bool ReserveEntryTable(EntryKind kind);
void ReleaseEntryTable();

// Reads currentFile into the table with the loading line; on a refusal the messages are
// shown, the table's unusable flag is set and false comes back. The file is only read.
[[nodiscard]] bool LoadEntries();
// The save dialog; on Save the table is written. The unsaved-changes flag is cleared on
// Save and Abandon, kept on Cancel (messages.choice tells which).
void SaveEntries();
