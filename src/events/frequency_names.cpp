#include "events/frequency_names.h"

#include "platform/program_state.h"
#include "toolkit/working_record.h"

FrequencyNameState frequencyNames;
VESPRA_STATE(frequencyNames);

const std::string& FrequencyName(int frequency) { return FrequencyNameIn(frequencyNames.working, frequency); }

void FillFrequencyNames(const CalendarDate& date, int plusDays) {
  frequencyNames.working = FilledFrequencyNames(date, plusDays);
}
