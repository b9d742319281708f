#pragma once
// Switching a standard event active or inactive: the only choice the user has over the
// standard events. An inactive one is still listed, searched and saved, but the calendars
// and the overlap check pass over it.

enum class StandardSwitch { kActivate, kDeactivate };

// Alt+A on an inactive standard event, Alt+Z on an active one: the row's kind changes, the
// file is marked changed, the switch is counted and the click sounds. Any other row: the low
// beep, nothing changes, false.
[[nodiscard]] bool SwitchStandardEvent(int row, StandardSwitch to);
