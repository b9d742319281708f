#pragma once
// The overlap report "OLAP": every other event on the subject's occurrences in the span,
// listed as the walk finds them, with the year being examined and ESC to stop.

#include "calendar/overlap_walk.h"
#include "calendar/recurrence.h"

// Runs the check that the from-to screen confirmed: `subjectCursor` holds the subject's first
// occurrence as PrepareOverlapSubject left it, `walker` walks the other rows.
void RunOverlapCheck(const OverlapQuery& query, RecurrenceCursor& walker, RecurrenceCursor& subjectCursor);
