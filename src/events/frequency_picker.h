#pragma once
// The frequency picker "FREQ" of the add/change screen: frequencies 1-24 in two columns of
// twelve (the movable feasts are only for standard events), "I" for the plus days of the
// yearly weekday rule, and a legend script for the chosen rule.

#include <cstdint>

#include "calendar/frequencies.h"

struct FrequencyPickerState {
  bool open = false;
  int previous = 0;  // the entry highlighted at the last drawing, 0 before the first
  struct Saved {
    uint8_t frequency = kOnce, plusDays = 0;
    bool operator==(const Saved&) const = default;
  } saved;  // put back by Escape
};
extern FrequencyPickerState frequencyPicker;

constexpr int kPickedFrequencies = kEasterSunday - 1;  // every rule before the movable feasts

// LastKey on the working record's frequency and plus days: F2 opens the picker; while it is
// open the grid keys, "I", Enter or F10 (keep) and Escape (put back). A used key is cleared.
void FrequencyPickerKey();
void DrawFrequencyPicker();
// The legend script of a frequency: "btfreq01" for 1-16, else "btfreq17" .. "btfreq24".
const char* FrequencyLegend(int frequency);
