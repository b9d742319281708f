#include "events/standard_activation.h"

#include "events/events_file.h"
#include "files/update_log.h"
#include "toolkit/input.h"

bool SwitchStandardEvent(int row, StandardSwitch to) {
  const bool activate = to == StandardSwitch::kActivate;
  const uint8_t from = activate ? kInactiveStandard : kActiveStandard;
  if (row < 1 || row > eventTable.count || eventTable.kind[row] != from) {
    LowBeep();
    return false;
  }
  eventTable.kind[row] = activate ? kActiveStandard : kInactiveStandard;
  eventsFile.changed = true;
  if (activate) ++updateLog.activations;
  else ++updateLog.deactivations;
  HighBeep();
  return true;
}
