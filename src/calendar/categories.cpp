#include "calendar/categories.h"

namespace {

constexpr std::string_view kCategoryTexts[kCategoryCount] = {
    "A  Appointment                ",
    "\x0E  Birthday                   ",
    "\xE3  Course / Seminar           ",
    "D  Doctor / Dentist           ",
    "\xFE  Event, Miscellaneous       ",
    "F  Feast Day                  ",
    "\x7F  Game / Sporting Event      ",
    "H  Holiday (here)             ",
    "I  Incident                   ",
    "J  Jewish Holy Day / Feast    ",
    "\x02  Kid\"s Event                ",
    "\xEB  Lunch                      ",
    "M  Meeting                    ",
    "\xA4  Newsworthy Event           ",
    "\x99  Observed Day               ",
    "P  PESTER  (Always Today)     ",
    "Q  Quiz / Exam / Test         ",
    "\xEC  Regular (Ongoing) Event    ",
    "S  Social Event               ",
    "T  TV Show                    ",
    "\xCB  Upkeep (Maintenance)       ",
    "V  Vacation                   ",
    "\x04  Wedding                    ",
    "X  Exception                  ",
    "Y  Yearly Event               ",
    "!  Important !                ",
    "\x1B  Day in History             ",
    "?  To Be Resolved             ",
    "$  Financial                  ",
    "+  Overtime                   ",
    "-  Sick Time                  ",
    "\x1E  Milestone                  ",
    "*  Deadline                   ",
    "h  Holiday (elsewhere)        ",
    "&  Renewal                    ",
    "\x1D  Opening / Closing          ",
};
constexpr std::string_view kUnknownCategory = "?                             ";

static_assert([] {
  for (std::string_view text : kCategoryTexts)
    if (text.size() != 30) return false;
  return kUnknownCategory.size() == 30;
}());

}  // namespace

std::string_view CategoryText(int code) {
  return IsCategory(code) ? kCategoryTexts[code - 1] : kUnknownCategory;
}

char CategorySymbol(int code) { return CategoryText(code)[0]; }
