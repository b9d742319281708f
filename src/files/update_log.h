#pragma once
// The counters of what changed since the open data file was loaded, and the log line the
// list screens show them in.

#include <cstdint>

struct UpdateLog {
  int16_t adds = 0;
  int16_t changes = 0;
  int16_t deletes = 0;
  int16_t moves = 0;
  int16_t activations = 0;    // standard events switched on
  int16_t deactivations = 0;  // and off
};
extern UpdateLog updateLog;  // set to zeros by every load

// "   Log: adds( ) chgs( ) dels( ) moves( ) " at the cursor, a blinking x in each mark whose
// counters are not zero; the rest of the row is cleared.
void DrawLogLine();
// The status row of the events list and the names and notes list: from column 5 the more
// indicator of the window's last row and the entry counter, the log line, and the row under
// it cleared.
void DrawListStatusRow(int row, int lastWindowRow, int current, int count, int limit);
