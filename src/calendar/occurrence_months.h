#pragma once
// Which months an event can fall in, told from its rule alone: a month build passes by the
// events that cannot fall in its month instead of walking them.

#include "calendar/recurrence.h"

// False only when the event has no occurrence in the month; true does not promise one.
[[nodiscard]] bool MayOccurInMonth(const RecurrenceEvent& event, int year, int month);
