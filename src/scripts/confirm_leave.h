#pragma once
// Escape on an add or change screen: the question whether to lose what was typed, shared
// by the events and the names screens.

struct LeaveUnsavedState {
  bool leave = false;          // the leave flag of the add and change screens
  bool nothingToLose = false;  // set by those screens while leaving would lose nothing
  bool addMode = false;        // the screen asking adds (not changes)
};
extern LeaveUnsavedState leaveUnsaved;

void ConfirmLeaveUnsaved();
