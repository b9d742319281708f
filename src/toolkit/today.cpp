#include "toolkit/today.h"

#include "platform/platform.h"
#include "platform/program_state.h"

Today today;
VESPRA_STATE(today);

void ReadToday() { today = TodayOf(platform::Sys().Now()); }
