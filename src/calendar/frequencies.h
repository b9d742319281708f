#pragma once
// The 38 frequencies: one row per rule with its stored name and what the walk needs of it.
// A code is what an events file stores, so the numbers never change.

#include <array>
#include <cstdint>
#include <string_view>

enum FrequencyCode : uint8_t {
  kOnce = 1,
  kEveryDay = 2,
  kEveryWeek = 3,
  kEvery2Weeks = 4,
  kEvery4Weeks = 5,
  kEveryMonth = 6,  // on the event's day, which every month must have
  kMonthLastDay = 7,
  kMonthSecondLastDay = 8,
  kMonthThirdLastDay = 9,
  kMonthFourthLastDay = 10,
  kMonthNthWeekday = 11,  // the date's weekday in the date's week of the month
  kMonthLastWeekday = 12,
  kEveryYear = 13,
  kEvery2Years = 14,
  kEvery3Years = 15,
  kEvery4Years = 16,
  kYearNthWeekday = 17,  // then the plus days after it
  kYearLastWeekday = 18,
  kYearNearestMonday = 19,
  kYearNearestMondayOrFriday = 20,
  kYearPreviousMonday = 21,
  kYearSundayToMonday = 22,
  kYearSundayToMondaySaturdayToFriday = 23,
  kYearWeekendToMonday = 24,
  kEasterSunday = 25,  // the movable feasts, 25-38: only standard events carry them
  kEasterMonday = 26,
  kGoodFriday = 27,
  kAshWednesday = 28,
  kShroveTuesday = 29,
  kPentecostSunday = 30,
  kFeastOfLots = 31,  // the Jewish feasts, 31-38
  kPassover = 32,
  kFestivalOfWeeks = 33,
  kNewYear = 34,
  kDayOfAtonement = 35,
  kFeastOfTabernacles = 36,
  kRejoicingOfTorah = 37,
  kFestivalOfLights = 38,
};

constexpr int kFrequencyCount = 38;

enum class FrequencyKind { kNone, kOnce, kDaily, kMonthly, kYearly };  // kNone: no such code

struct FrequencyRow {
  uint8_t code;  // its FrequencyCode: the row's place in the table
  // "DOWK", "XXX", "MMM" and "(+X)" stand for the weekday, the week's ordinal, the month and
  // the plus days of the event's date.
  std::string_view storedName;
  FrequencyKind kind;
  uint8_t step;  // days, months or years; the last-day rules: days before the month's end
  bool usesEventDate;   // the name has placeholders, so a search fills them first
  uint8_t weekOfMonth;  // 5 (the last) for the last-weekday rules; 0: the date's own week
};

// Row 0 answers for a value that is no frequency.
inline constexpr std::array<FrequencyRow, kFrequencyCount + 1> kFrequencyTable = {{
    {0, "?", FrequencyKind::kNone, 0, false, 0},
    {kOnce, "Once", FrequencyKind::kOnce, 0, false, 0},
    {kEveryDay, "Every Day", FrequencyKind::kDaily, 1, false, 0},
    {kEveryWeek, "Every Week on DOWK", FrequencyKind::kDaily, 7, true, 0},
    {kEvery2Weeks, "Every 2 Weeks on DOWK", FrequencyKind::kDaily, 14, true, 0},
    {kEvery4Weeks, "Every 4 Weeks on DOWK", FrequencyKind::kDaily, 28, true, 0},
    {kEveryMonth, "Every Month", FrequencyKind::kMonthly, 1, false, 0},
    {kMonthLastDay, "Every Month, Last Day", FrequencyKind::kMonthly, 0, false, 0},
    {kMonthSecondLastDay, "Every Month, Second Last Day", FrequencyKind::kMonthly, 1, false, 0},
    {kMonthThirdLastDay, "Every Month, Third Last Day", FrequencyKind::kMonthly, 2, false, 0},
    {kMonthFourthLastDay, "Every Month, Fourth Last Day", FrequencyKind::kMonthly, 3, false, 0},
    {kMonthNthWeekday, "Every Month, XXX DOWK", FrequencyKind::kMonthly, 1, true, 0},
    {kMonthLastWeekday, "Every Month, last DOWK", FrequencyKind::kMonthly, 1, true, 5},
    {kEveryYear, "Every Year", FrequencyKind::kYearly, 1, false, 0},
    {kEvery2Years, "Every 2 Yrs", FrequencyKind::kYearly, 2, false, 0},
    {kEvery3Years, "Every 3 Yrs", FrequencyKind::kYearly, 3, false, 0},
    {kEvery4Years, "Every 4 Yrs", FrequencyKind::kYearly, 4, false, 0},
    {kYearNthWeekday, "Every Yr, XXX DOWK in MMM (+X)", FrequencyKind::kYearly, 1, true, 0},
    {kYearLastWeekday, "Every Yr, last DOWK in MMM", FrequencyKind::kYearly, 1, true, 5},
    {kYearNearestMonday, "Every Yr, nearest Mon in MMM", FrequencyKind::kYearly, 1, true, 0},
    {kYearNearestMondayOrFriday, "Every Yr, nearest M-F in MMM", FrequencyKind::kYearly, 1, true, 0},
    {kYearPreviousMonday, "Every Yr, previous Mon in MMM", FrequencyKind::kYearly, 1, true, 0},
    {kYearSundayToMonday, "Every Yr, Sun->Mon", FrequencyKind::kYearly, 1, false, 0},
    {kYearSundayToMondaySaturdayToFriday, "Every Yr, Sun->Mon, Sat->Fri", FrequencyKind::kYearly, 1, false, 0},
    {kYearWeekendToMonday, "Every Yr, Sat and Sun -> Mon", FrequencyKind::kYearly, 1, false, 0},
    {kEasterSunday, "* Easter Sunday", FrequencyKind::kYearly, 1, false, 0},
    {kEasterMonday, "* Easter Monday", FrequencyKind::kYearly, 1, false, 0},
    {kGoodFriday, "* Good Friday", FrequencyKind::kYearly, 1, false, 0},
    {kAshWednesday, "* Ash Wednesday", FrequencyKind::kYearly, 1, false, 0},
    {kShroveTuesday, "* Shrove Tuesday", FrequencyKind::kYearly, 1, false, 0},
    {kPentecostSunday, "* Pentecost Sunday", FrequencyKind::kYearly, 1, false, 0},
    {kFeastOfLots, "* Feast of Lots", FrequencyKind::kYearly, 1, false, 0},
    {kPassover, "* Passover", FrequencyKind::kYearly, 1, false, 0},
    {kFestivalOfWeeks, "* Festival of Weeks", FrequencyKind::kYearly, 1, false, 0},
    {kNewYear, "* New Year", FrequencyKind::kYearly, 1, false, 0},
    {kDayOfAtonement, "* Day of Atonement", FrequencyKind::kYearly, 1, false, 0},
    {kFeastOfTabernacles, "* Feast of Tabernacles", FrequencyKind::kYearly, 1, false, 0},
    {kRejoicingOfTorah, "* Rejoicing of Torah", FrequencyKind::kYearly, 1, false, 0},
    {kFestivalOfLights, "* Festival of Lights", FrequencyKind::kYearly, 1, false, 0},
}};

constexpr bool IsFrequencyCode(int frequency) { return frequency >= 1 && frequency <= kFrequencyCount; }
constexpr const FrequencyRow& FrequencyRowOf(int frequency) {
  return kFrequencyTable[IsFrequencyCode(frequency) ? frequency : 0];
}
constexpr FrequencyKind KindOf(int frequency) { return FrequencyRowOf(frequency).kind; }
constexpr int StepOf(int frequency) { return FrequencyRowOf(frequency).step; }
constexpr bool NameUsesEventDate(int frequency) { return FrequencyRowOf(frequency).usesEventDate; }
constexpr std::string_view StoredFrequencyName(int frequency) { return FrequencyRowOf(frequency).storedName; }
constexpr bool IsLastWeekdayRule(int frequency) { return FrequencyRowOf(frequency).weekOfMonth == 5; }
// The week of the month an event's rule walks: the last for the last-weekday rules, else its
// date's own.
constexpr uint8_t WeekOfMonthOf(int frequency, uint8_t dateWeekOfMonth) {
  const uint8_t week = FrequencyRowOf(frequency).weekOfMonth;
  return week != 0 ? week : dateWeekOfMonth;
}

namespace frequency_checks {

constexpr bool Contains(std::string_view name, std::string_view part) {
  return name.find(part) != std::string_view::npos;
}
constexpr bool HasPlaceholder(std::string_view name) {
  return Contains(name, "DOWK") || Contains(name, "XXX") || Contains(name, "MMM") || Contains(name, "(+X)");
}

// Each row sits at its own code, so a code finds its rule by index.
constexpr bool RowsAtTheirCodes() {
  for (int code = 0; code <= kFrequencyCount; ++code)
    if (kFrequencyTable[code].code != code) return false;
  return true;
}

// The kinds run in blocks, once, daily, monthly, yearly, since the walk and the checks tell
// rules of one kind apart by comparing codes; every step that the walk divides by or adds is
// above 0.
constexpr bool KindsInBlocksWithSteps() {
  for (int code = 2; code <= kFrequencyCount; ++code) {
    const FrequencyRow& row = kFrequencyTable[code];
    if (row.kind < kFrequencyTable[code - 1].kind) return false;
    if ((row.kind == FrequencyKind::kDaily || row.kind == FrequencyKind::kYearly) && row.step == 0) return false;
  }
  return true;
}

// Each name fits its 30-character working copy; the placeholders are the ones the fill knows;
// the last-weekday rules and the feasts ("* ", from kEasterSunday on) are the ones named so.
constexpr bool NamesAgreeWithTheirColumns() {
  for (int code = 1; code <= kFrequencyCount; ++code) {
    const FrequencyRow& row = kFrequencyTable[code];
    if (row.storedName.size() > 30 || row.usesEventDate != HasPlaceholder(row.storedName)) return false;
    if (row.weekOfMonth != (Contains(row.storedName, "last DOWK") ? 5 : 0)) return false;
    if (row.storedName.starts_with("* ") != (code >= kEasterSunday)) return false;
  }
  return true;
}

}  // namespace frequency_checks

static_assert(frequency_checks::RowsAtTheirCodes());
static_assert(frequency_checks::KindsInBlocksWithSteps());
static_assert(KindOf(kOnce) == FrequencyKind::kOnce && KindOf(kEveryDay) == FrequencyKind::kDaily &&
              KindOf(kEveryMonth) == FrequencyKind::kMonthly && KindOf(kEveryYear) == FrequencyKind::kYearly);
static_assert(frequency_checks::NamesAgreeWithTheirColumns());
// The weekly steps are whole weeks, as an iCalendar rule counts them.
static_assert(StepOf(kEveryWeek) % 7 == 0 && StepOf(kEvery2Weeks) % 7 == 0 && StepOf(kEvery4Weeks) % 7 == 0);
