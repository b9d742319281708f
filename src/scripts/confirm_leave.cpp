#include "scripts/confirm_leave.h"

#include "platform/program_state.h"
#include "scripts/screen_script.h"
#include "toolkit/messages.h"

LeaveUnsavedState leaveUnsaved;
VESPRA_STATE(leaveUnsaved);

// Leave at once when nothing would be lost, else ask.
void ConfirmLeaveUnsaved() {
  if (leaveUnsaved.nothingToLose) {
    leaveUnsaved.leave = true;
    return;
  }
  RunScreenScript(leaveUnsaved.addMode ? "exitnoadd" : "exitnochg");
  messages.choice = 2;
  ConfirmAction();
  if (messages.choice == 1) leaveUnsaved.leave = true;
  ClearAndForget();
}
