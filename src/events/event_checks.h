#pragma once
// The checks an event must pass before the add/change screen stores it: errors refuse the
// update, warnings only inform. Values in, messages out; the screen shows them.

#include <string>
#include <vector>

#include "calendar/event_record.h"

// The fields of the add/change screen that the messages move the focus to.
constexpr int kStartTimeField = 4;
constexpr int kDescriptionField = 9;
constexpr int kFrequencyField = 10;
constexpr int kCategoryField = 11;
constexpr int kLastField = 12;  // the lower accept line

struct EventCheckMessage {
  bool error = false;
  std::string text;
};

struct EventCheckResult {
  std::vector<EventCheckMessage> messages;  // in the order of the checks
  bool error = false;
  int focus = 0;  // the add/change field the last error concerns, else the focus given
};

// The sixteen checks in their order. A frequency of the 5th weekday of a month becomes the one
// of the last weekday in the event itself, so that the message and the stored event agree.
// unchangedFromModel: in add mode, no field differs from the model's.
[[nodiscard]] EventCheckResult CheckEvent(EventRecord& event, bool addMode, bool unchangedFromModel,
                                          int focus);

// "    Error   : " or "    Warning : " and the text.
std::string CheckLine(const EventCheckMessage& message);
