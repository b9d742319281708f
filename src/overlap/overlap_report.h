#pragma once
// The overlap report "OLAP": every other event on the subject's occurrences in the span,
// listed as the walk finds them, with the year being examined and ESC to stop.

// Runs the check that the from-to screen confirmed (overlapCheck, and the subject's first
// occurrence in the secondary cursor).
void RunOverlapCheck();
