#pragma once
// The UID of an events line in a calendar: made from the line's content only, so that the
// export gives an event the same UID every time and a resource a sync created is found again
// by the next sync, even where the first stopped before it saved its state.

#include <string>

// repeat > 1 tells equal lines apart: "0123456789abcdef-2@vespra".
std::string LineUid(const std::string& line, int repeat);
