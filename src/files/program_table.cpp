#include "files/program_table.h"

#include "platform/program_state.h"

EventTable eventTable;
VESPRA_STATE(eventTable);
