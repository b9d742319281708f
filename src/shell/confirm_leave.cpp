#include "scripts/screen_script.h"
#include "shell/messages.h"

// Escape on an add or change screen: leave at once when nothing would be lost, else ask.
void ConfirmLeaveUnsaved() {
  if (messages.nothingToLose) {
    messages.leave = true;
    return;
  }
  RunScreenScript(messages.addMode ? "exitnoadd" : "exitnochg");
  messages.choice = 2;
  ConfirmAction();
  if (messages.choice == 1) messages.leave = true;
  ClearAndForget();
}
