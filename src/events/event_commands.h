#pragma once
// The events commands another feature runs on a row of the table (the month view's F2, Ins,
// F9 and Del), each returning what it changed; the add/change screen defines EditEvent, the
// events list DeleteEvent.

enum class EditMode { kAdd, kChange };
// What an add starts from: a copy of the list's highlighted row, or the month view's blank
// event on its selected day; each has a title of its own.
enum class AddModel { kHighlightedRow, kBlankDay };

// The row now selected after a command, and whether the table took the update or the delete.
struct EventUpdate {
  int row = 0;
  bool changed = false;
};

// Runs the add/change screen on `row`: a change loads the working record from it; an add starts
// from the working record its caller filled and, when accepted, is put in after `row` by the
// list's insertion. The row now selected is the new row of an accepted add, otherwise `row`; a
// change that differs from the row is stored back into it, and either update is `changed`.
EventUpdate EditEvent(EditMode mode, int row, AddModel model = AddModel::kHighlightedRow);

// Del on `row` (the list's highlighted row, or the month view's selected event): a standard
// event and the only user event are refused; otherwise, after the confirmation, the row is
// taken out, the rows below it move up and the delete is counted. The row now selected is
// `row` itself, or the new last row when the last one went.
EventUpdate DeleteEvent(int row);
