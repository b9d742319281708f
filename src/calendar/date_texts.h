#pragma once
// The fixed-width date and time texts.

#include <string>

struct TimeTexts {
  std::string longForm;  // " 9:05 am  ", or with seconds " 3:07:09 pm  "
  std::string compact;   // "0905a"
};

std::string DateText(int year, int month, int day, int weekday);  // "Tue. Sep  6, 1994"
TimeTexts TimeText(int hour, int minute, int second = -1);         // second -1: none
std::string NowText();                                             // 32 characters
