#include "events/event_screen.h"

#include "platform/program_state.h"

EventScreenState eventScreen;
VESPRA_STATE(eventScreen);

bool EditEvent(EditMode mode) {
  eventScreen = EventScreenState{};
  eventScreen.mode = mode;
  return false;
}

bool CompareWithStart() { return true; }

void StoreUpdate() {}
