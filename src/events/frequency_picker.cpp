#include "events/frequency_picker.h"

#include <string>

#include "calendar/event_record.h"
#include "calendar/recurrence.h"
#include "platform/program_state.h"
#include "scripts/help_panel.h"
#include "scripts/screen_script.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

FrequencyPickerState frequencyPicker;
VESPRA_STATE(frequencyPicker);

namespace {

constexpr const char* kScreenCode = "FREQ";
constexpr int kColumnRows = 12;
constexpr int kYearNth = 17;
constexpr int kMostPlusDays = 6;

FrequencyPickerState& p = frequencyPicker;

bool Offered(int frequency) { return frequency >= 1 && frequency <= kPickedFrequencies; }

// The rules that move a date to a weekday keep it inside the event's month.
bool StaysInMonth(int frequency) {
  return frequency == 19 || frequency == 20 || frequency == 22 || frequency == 24;
}

void DrawEntry(int frequency) {
  if (frequency == working.frequency) Selected();
  else Normal();
  const int column = frequency <= kColumnRows ? 10 : 43;
  WriteAt(column, 6 + (frequency - 1) % kColumnRows, " " + FrequencyName(frequency) + " ");
  Normal();
}

// The grid runs down the columns; a frequency outside the grid stays until a move.
void MoveInGrid() {
  int cell = Offered(working.frequency) ? working.frequency : 1;
  const int before = cell;
  for (int i = 0; i < lastKey.repeat; ++i)
    GridCursor(lastKey.ch, lastKey.code, cell, kColumnRows, 2, GridLayout::kDown);
  if (cell != before) working.frequency = static_cast<uint8_t>(cell);
}

// Only the yearly weekday rule adds days after its date: "I" counts them round 0 to 6.
void StepPlusDays() {
  if (working.frequency != kYearNth) {
    working.plusDays = 0;
  } else if (lastKey.ch == 'I' || lastKey.ch == 'i') {
    working.plusDays = working.plusDays >= kMostPlusDays ? 0 : working.plusDays + 1;
    HighBeep();
  }
  FillFrequencyNames(working.eventDate, working.plusDays);
}

// F1 opens the picker's own list of keys; a command chosen there comes back as its key.
bool HelpPanelTookKey() {
  if (helpPanel.helpGroup != 0) {
    HandleHelpKey(kScreenCode, lastKey.repeat);
    return helpPanel.helpGroup != 0;
  }
  if (lastKey.code != key::kF1) return false;
  OpenHelpPanel(kScreenCode, 1);
  return true;
}

}  // namespace

const char* FrequencyLegend(int frequency) {
  static const char* const kLegends[] = {"btfreq17", "btfreq18", "btfreq19", "btfreq20",
                                         "btfreq21", "btfreq22", "btfreq23", "btfreq24"};
  if (frequency < kYearNth || frequency > kPickedFrequencies) return "btfreq01";
  return kLegends[frequency - kYearNth];
}

void FrequencyPickerKey() {
  if (p.open && HelpPanelTookKey()) return;
  FrequencyPickerState::Saved field{working.frequency, working.plusDays};
  const bool wasOpen = p.open;
  PickerSwitch(p.open, p.saved, field, lastKey.ch, lastKey.code);
  working.frequency = field.frequency;
  working.plusDays = field.plusDays;
  if (!wasOpen) {
    p.previous = 0;
    return;
  }
  if (p.open) {
    MoveInGrid();
    StepPlusDays();
  } else {
    FillFrequencyNames(working.eventDate, working.plusDays);  // Escape may put plus days back
  }
  lastKey.ch = 0;
  lastKey.code = 0;
}

void DrawFrequencyPicker() {
  helpPanel.screenCode = kScreenCode;
  if (helpPanel.helpGroup != 0) {
    DrawHelpPanel(kScreenCode);
    p.previous = 0;  // the whole picker again once the list closes
    return;
  }
  HideCursor();
  Normal();
  ScreenTag(kScreenCode);
  const bool first = p.previous == 0;
  if (first) {
    Title();
    WriteAt(25, 2, "FREQUENCY OF EVENT");
  }
  for (int frequency = 1; frequency <= kPickedFrequencies; ++frequency)
    if (first || frequency == p.previous || frequency == working.frequency) DrawEntry(frequency);
  p.previous = working.frequency == 0 ? -1 : working.frequency;
  RunScreenScript(FrequencyLegend(working.frequency));
  if (StaysInMonth(working.frequency)) RunScreenScript("btfreqsm");
  if (first) RunScreenScript("btfreqcat");
  Normal();
}
