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
