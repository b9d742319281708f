#include "events/frequency_picker.h"

#include <string>

#include "calendar/event_record.h"
#include "calendar/recurrence.h"
#include "events/column_picker.h"
#include "events/frequency_names.h"
#include "platform/program_state.h"
#include "scripts/screen_script.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"
#include "toolkit/working_record.h"

FrequencyPickerState frequencyPicker;
VESPRA_STATE(frequencyPicker);

namespace {

constexpr int kMostPlusDays = 6;

std::string EntryText(int frequency) { return FrequencyName(frequency); }
constexpr ColumnPicker kPicker{"FREQ", kPickedFrequencies / 2, 6, EntryText};

// The rules that move a date to a weekday keep it inside the event's month.
bool StaysInMonth(int frequency) {
  return frequency == kYearNearestMonday || frequency == kYearNearestMondayOrFriday ||
         frequency == kYearSundayToMonday || frequency == kYearWeekendToMonday;
}

// Only the yearly weekday rule adds days after its date: "I" counts them round 0 to 6.
void StepPlusDays() {
  if (working.frequency != kYearNthWeekday) {
    working.plusDays = 0;
  } else if (lastKey.ch == 'I' || lastKey.ch == 'i') {
    working.plusDays = working.plusDays >= kMostPlusDays ? 0 : working.plusDays + 1;
    HighBeep();
  }
  FillFrequencyNames(working.eventDate, working.plusDays);
}

}  // namespace

const char* FrequencyLegend(int frequency) {
  static const char* const kLegends[] = {"btfreq17", "btfreq18", "btfreq19", "btfreq20",
                                         "btfreq21", "btfreq22", "btfreq23", "btfreq24"};
  if (frequency < kYearNthWeekday || frequency > kPickedFrequencies) return "btfreq01";
  return kLegends[frequency - kYearNthWeekday];
}

void FrequencyPickerKey() {
  if (frequencyPicker.open && ColumnPickerHelpKey(kPicker)) return;
  FrequencyPickerState::Saved field{working.frequency, working.plusDays};
  const bool wasOpen = frequencyPicker.open;
  PickerSwitch(frequencyPicker.open, frequencyPicker.saved, field, lastKey.ch, lastKey.code);
  working.frequency = field.frequency;
  working.plusDays = field.plusDays;
  if (!wasOpen) {
    frequencyPicker.previous = 0;
    return;
  }
  if (frequencyPicker.open) {
    MoveInColumns(kPicker, working.frequency);
    StepPlusDays();
  } else {
    FillFrequencyNames(working.eventDate, working.plusDays);  // Escape may put plus days back
  }
  lastKey.ch = 0;
  lastKey.code = 0;
}

void DrawFrequencyPicker() {
  const bool first = frequencyPicker.previous == 0;
  if (!DrawColumnPicker(kPicker, working.frequency, frequencyPicker.previous)) return;
  if (first) {
    Title();
    WriteAt(25, 2, "FREQUENCY OF EVENT");
  }
  RunScreenScript(FrequencyLegend(working.frequency));
  if (StaysInMonth(working.frequency)) RunScreenScript("btfreqsm");
  if (first) RunScreenScript("btfreqcat");
  Normal();
}
