#include "scripts/date_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/calendar_tables.h"
#include "calendar/date_texts.h"
#include "calendar/event_record.h"
#include "harness/headless_run.h"
#include "scripts/help_panel.h"
#include "scripts/macro_file.h"
#include "toolkit/date_block.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/today.h"
#include "toolkit/working_record.h"

using namespace harness;

namespace {

constexpr int kSelectedBack = 7, kBlink = 128;

// One date or time field on a screen of its own, in the loop of every entry screen: the
// picker drawn while it is open, else the field; a key; the field takes it. Today is
// 20 September 1994; the other slot holds 4 July 2001.
struct EntryField {
  Headless run;

  void Begin() {
    run.Install();
    run.Backend().SetStartTime(platform::LocalTime{1994, 9, 20, 10, 0, 0, 0});
  }
  void StartDate(int slot, DatePart part, CalendarDate date) {
    Begin();
    run.Start([=] {
      LoadHelpFile("HELP.CAL");
      LoadMacroFile("MACRO.CAL");
      ReadToday();
      DateSlot(slot) = date;
      DateSlot(3 - slot) = {2001, 7, 4};
      ResetPickers();
      for (;;) {
        if (dateEntry.pickerOpen) DrawDatePicker(slot);
        else ShowDateBlock(static_cast<int>(part), slot, 5);
        ReadInput();
        DateFieldKey(slot, part);
      }
    });
  }
  void StartTime(int slot, ClockTime time) {
    Begin();
    run.Start([=] {
      LoadHelpFile("HELP.CAL");
      LoadMacroFile("MACRO.CAL");
      TimeSlot(slot) = time;
      TimeSlot(3 - slot) = {0, 1};
      ResetPickers();
      for (;;) {
        if (dateEntry.pickerOpen) {
          DrawTimeEntry(slot);
        } else {
          Normal();
          WriteAt(29, 9, TimeText(TimeSlot(slot).hour, TimeSlot(slot).minute).longForm);
        }
        ReadInput();
        TimeFieldKey(slot);
      }
    });
  }
  const CalendarDate& Date(int slot) const { return DateSlot(slot); }
  std::string Text(int column, int row, int length) const {
    return run.Screen().Text(column, row, length);
  }
  bool SelectedAt(int column, int row) const {
    return run.Screen().Background(column, row) == kSelectedBack;
  }
};

TEST(YearPicker, DecadesAroundTheYearAndTheMovesOfTheYear) {
  EntryField field;
  field.StartDate(1, DatePart::kYear, {1954, 6, 15});
  field.run.Keys({F(2)});
  const ScreenView screen = field.run.Screen();
  EXPECT_EQ(field.Text(1, 1, 9), " V7-FRYR ") << screen.Dump();
  EXPECT_EQ(screen.Char(23, 1), 0xC9);
  EXPECT_EQ(screen.Char(64, 21), 0xBC);
  // the window starts five decades before the year's: 1900s from row 2, the 1950s on row 12
  EXPECT_EQ(field.Text(18, 2, 4), "    ");
  EXPECT_EQ(field.Text(24, 2, 8), " 00  01 ");
  EXPECT_EQ(field.Text(18, 12, 4), " 19 ");
  EXPECT_EQ(field.Text(24, 12, 40), " 50  51  52  53  54  55  56  57  58  59 ");
  EXPECT_TRUE(field.SelectedAt(18, 12));
  EXPECT_TRUE(field.SelectedAt(40, 12));   // " 54 "
  EXPECT_FALSE(field.SelectedAt(36, 12));  // " 53 "
  EXPECT_EQ(field.Text(5, 12, 6), " 1954 ");
  EXPECT_EQ(field.Text(5, 10, 6), "  18  ");
  EXPECT_EQ(field.Text(5, 14, 6), "  20  ");

  field.run.Keys({Right, Right, Right, Right, Right, Right});  // not past the decade's end
  EXPECT_EQ(field.Date(1).year, 1959);
  field.run.Keys({Down, PgDn});  // a decade on, then ten
  EXPECT_EQ(field.Date(1).year, 2069);
  EXPECT_EQ(field.Text(18, 14, 4), " 20 ") << field.run.Screen().Dump();  // window 2000s-2090s
  EXPECT_EQ(field.Text(24, 14, 8), " 60  61 ");
  field.run.Keys({PgDn});  // no decade past the 2090s
  EXPECT_EQ(field.Date(1).year, 2099);

  field.run.Keys({Esc});  // the year goes back, the picker closes
  EXPECT_EQ(field.Date(1), (CalendarDate{1954, 6, 15}));
  EXPECT_FALSE(dateEntry.pickerOpen);
  EXPECT_EQ(field.Text(29, 5, 6), " 1954 ") << field.run.Screen().Dump();

  field.run.Keys({F(2), Left, Enter});  // kept
  EXPECT_EQ(field.Date(1), (CalendarDate{1953, 6, 15}));
  EXPECT_EQ(field.Text(1, 1, 9).substr(0, 4), std::string(4, ' ')) << "the picker's tag went";
}

TEST(YearPicker, ALeapDayComesBackAsTheLastDayOfFebruaryAndNoRowFollowsThe2090s) {
  EntryField field;
  field.StartDate(2, DatePart::kYear, {2096, 2, 29});
  field.run.Keys({F(2), Right});
  EXPECT_EQ(field.Text(24, 20, 40), std::string(40, ' ')) << field.run.Screen().Dump();
  EXPECT_EQ(field.run.Screen().Char(23, 20), 0xBA);
  field.run.Keys({F(10)});
  EXPECT_EQ(field.Date(2), (CalendarDate{2097, 2, 28}));
  EXPECT_FALSE(dateEntry.pickerOpen);
}

TEST(MonthPicker, GridLettersAndTheSpaceBar) {
  EntryField field;
  field.StartDate(2, DatePart::kMonth, {1994, 1, 31});
  field.run.Keys({F(2)});
  EXPECT_EQ(field.Text(1, 1, 9), " V7-TOMN ");
  EXPECT_EQ(field.Text(35, 4, 6), " 1994 ");
  EXPECT_EQ(field.Text(20, 7, 13), "   January   ");
  EXPECT_TRUE(field.SelectedAt(20, 7));
  EXPECT_EQ(field.Text(46, 16, 13), "  December   ");  // month 12: third column, fourth row
  EXPECT_EQ(field.Text(16, 22, 56), "- Key the first letter of the month (try \"j\" repeatedly)");

  struct Step { Input key; int month; };
  const Step steps[] = {
      {'j', 6}, {'j', 7}, {'J', 1}, {Down, 4}, {Right, 5}, {Right, 6}, {Right, 6},
      {Down, 9}, {Down, 12}, {Down, 12}, {' ', 1}, {ShiftBlank(), 12}, {'m', 3}, {'m', 5},
      {Left, 4}, {Up, 1}, {Up, 1}, {'a', 4}, {'a', 8},
  };
  for (const Step& step : steps) {
    field.run.Keys({step.key});
    EXPECT_EQ(field.Date(2).month, step.month) << field.run.Screen().Dump();
  }
  EXPECT_TRUE(field.SelectedAt(33, 13));  // August, row 3 column 2
  EXPECT_EQ(field.Date(2).day, 30);       // clamped in June, and kept since
  field.run.Keys({'f', Enter});  // the day follows the month's length
  EXPECT_EQ(field.Date(2), (CalendarDate{1994, 2, 28}));
}

TEST(DayPicker, TheMonthsCalendarWithTodayBlinking) {
  EntryField field;
  field.StartDate(1, DatePart::kDay, {1994, 9, 6});  // 1 September 1994 is a Thursday
  field.run.Keys({F(2)});
  const ScreenView screen = field.run.Screen();
  EXPECT_EQ(field.Text(1, 1, 9), " V7-FRDY ") << screen.Dump();
  EXPECT_EQ(field.Text(15, 3, 15), " September 1994");
  EXPECT_EQ(field.Text(2, 5, 41), " Sun.  Mon.  Tue.  Wed.  Thu.  Fri.  Sat.");
  const std::string none = "  \xF0  ";
  EXPECT_EQ(field.Text(2, 7, 29), none + " " + none + " " + none + " " + none + " " + "  1  ");
  EXPECT_EQ(field.Text(14, 10, 5), "  6  ");  // cell 10
  EXPECT_TRUE(field.SelectedAt(14, 10));
  EXPECT_EQ(field.Text(32, 19, 5), " 30  ");  // cell 34, then the cells after the month
  EXPECT_EQ(field.Text(38, 19, 5), none);
  // today, the 20th (cell 24), blinks white; the selected day does not
  EXPECT_EQ(screen.Foreground(14, 16), 15 + kBlink);
  EXPECT_EQ(screen.Foreground(14, 10) & kBlink, 0);

  struct Step { Input key; int day; };
  const Step steps[] = {
      {Up, 6}, {Down, 13}, {Down, 20}, {Down, 27}, {Down, 27}, {Right, 28}, {Right, 29},
      {Right, 30}, {Right, 30}, {Up, 23}, {Left, 22}, {Left, 21},
  };
  for (const Step& step : steps) {
    field.run.Keys({step.key});
    EXPECT_EQ(field.Date(1).day, step.day) << field.run.Screen().Dump();
  }
  field.run.Keys({Left});  // onto today: it blinks in the Selected colours
  EXPECT_EQ(field.run.Screen().Foreground(14, 16), kBlink) << field.run.Screen().Dump();
  EXPECT_TRUE(field.SelectedAt(14, 16));
  field.run.Keys({Esc});
  EXPECT_EQ(field.Date(1), (CalendarDate{1994, 9, 6}));
}

TEST(DatePickers, TheirHelpListOpensOnF1AndItsCommandsReachThePicker) {
  EntryField field;
  field.StartDate(1, DatePart::kMonth, {1994, 5, 5});
  field.run.Keys({F(2), 'j', F(1)});
  EXPECT_TRUE(field.run.Screen().Dump().find("PICK THE MONTH (FROM)") != std::string::npos)
      << field.run.Screen().Dump();
  field.run.Keys({Enter});  // no: Enter chooses the highlighted line, keep the month
  EXPECT_FALSE(dateEntry.pickerOpen) << field.run.Screen().Dump();
  EXPECT_EQ(field.Date(1), (CalendarDate{1994, 6, 5}));

  field.run.Keys({F(2), 'n', '/', '2', Enter});  // the second line puts the month back
  EXPECT_FALSE(dateEntry.pickerOpen);
  EXPECT_EQ(field.Date(1), (CalendarDate{1994, 6, 5}));
  field.run.Keys({F(2), '\\', Esc});  // Esc leaves the list only: the picker is drawn again
  EXPECT_TRUE(dateEntry.pickerOpen);
  EXPECT_EQ(field.Text(1, 1, 9), " V7-FRMN ") << field.run.Screen().Dump();
  EXPECT_EQ(field.Text(46, 10, 13), "    June     ");
}

TEST(DatePickers, ATerminalTooSmallMeanwhileLeavesThePickerWholeAndTakesNoKey) {
  EntryField field;
  field.StartDate(1, DatePart::kDay, {1994, 9, 6});
  field.run.Keys({F(2)});
  const std::string before = field.run.Screen().Dump();
  field.run.Keys({Resize(60, 20), Right, Right, Esc, Resize(80, 25)});
  EXPECT_EQ(field.run.Screen().Dump(), before);
  field.run.Keys({Right});
  EXPECT_EQ(field.Date(1), (CalendarDate{1994, 9, 7}));
  EXPECT_EQ(field.Text(1, 1, 9), " V7-FRDY ");
}

TEST(DateField, WrappingLeftAndRightClick) {
  EntryField field;
  field.StartDate(1, DatePart::kYear, {1800, 5, 5});
  field.run.ClearTones();
  field.run.Keys({Left});
  EXPECT_EQ(field.Date(1).year, 2099);
  ASSERT_EQ(field.run.Tones().size(), 1u);
  EXPECT_EQ(field.run.Tones()[0].hertz, 1200);
  field.run.Keys({Left, Extended(0x14)});  // no click inside the range; Alt+T today
  EXPECT_EQ(field.run.Tones().size(), 1u);
  EXPECT_EQ(field.Date(1), (CalendarDate{1994, 9, 20}));
  EXPECT_EQ(field.Text(29, 5, 6), " 1994 ");
}

TEST(TimePicker, HoursThenMinutesWithTheMidnightRule) {
  EntryField field;
  field.StartTime(1, {0, 1});
  field.run.Keys({F(2)});
  const ScreenView screen = field.run.Screen();
  EXPECT_EQ(field.Text(1, 1, 9), " V7-STTM ") << screen.Dump();
  EXPECT_EQ(field.Text(30, 3, 23), "Event Start Time - Hour");
  EXPECT_EQ(field.Text(40, 5, 10), "12:01 AM  ");
  EXPECT_TRUE(field.SelectedAt(40, 5));
  EXPECT_FALSE(field.SelectedAt(43, 5));  // the minutes
  EXPECT_EQ(field.Text(23, 8, 14), " 12 am   1 am ");
  EXPECT_EQ(field.Text(58, 14, 7), " 11 pm ");
  EXPECT_EQ(screen.Char(68, 15), 0xBC);

  field.run.Keys({Down});  // from no time to 6 am: the new hour starts at minute 0
  EXPECT_EQ(TimeSlot(1), (ClockTime{6, 0}));
  EXPECT_EQ(field.Text(40, 5, 10), " 6:00 AM  ");
  field.run.Keys({Down, Right, Down});  // 1 pm, 7 pm
  EXPECT_EQ(TimeSlot(1), (ClockTime{19, 0}));
  field.run.Keys({Esc});  // the hour goes back and the minutes open
  EXPECT_EQ(TimeSlot(1), (ClockTime{0, 1}));
  EXPECT_EQ(field.Text(30, 3, 25), "Event Start Time - Minute") << field.run.Screen().Dump();
  EXPECT_EQ(field.run.Screen().Char(59, 15), 0xBC);
  EXPECT_EQ(field.run.Screen().Char(68, 15), ' ');
  EXPECT_EQ(field.Text(25, 8, 12), "0001 . . .05");  // minute 1 is the current one
  field.run.Keys({Right, Right, Right, Right});
  EXPECT_EQ(field.Text(25, 8, 14), "00 . . . .05 .") << field.run.Screen().Dump();
  EXPECT_TRUE(field.SelectedAt(35, 8));

  // minute 0 in the 12 am hour is no time: 12:01 AM, with the message
  field.run.Keys({Left, Left, Left, Left, Left});
  EXPECT_EQ(TimeSlot(1), (ClockTime{0, 1}));
  EXPECT_EQ(field.Text(40, 5, 10), "12:01 AM  ");
  EXPECT_EQ(field.Text(22, 17, 40), "The time cannot be changed to 12:00 A.M.");
  field.run.Keys({Down, Down});  // minute 31
  EXPECT_EQ(field.Text(22, 17, 40), std::string(40, ' '));
  field.run.Keys({Enter});
  EXPECT_FALSE(dateEntry.pickerOpen);
  EXPECT_EQ(TimeSlot(1), (ClockTime{0, 31}));
  EXPECT_EQ(field.Text(29, 9, 10), "12:31 am  ");

  field.run.Keys({F(2), Down, Down, Down, F(10), Down, Esc});  // 6 pm kept; the minutes go back
  EXPECT_EQ(TimeSlot(1), (ClockTime{18, 31}));
  EXPECT_EQ(dateEntry.timeMode, TimeMode::kHour);  // the next picker starts with the hours
}

TEST(TimePicker, NoonAndTheEndSlotsTitle) {
  EntryField field;
  field.StartTime(2, {11, 0});
  field.run.Keys({F(2), ' '});
  EXPECT_EQ(field.Text(1, 1, 9), " V7-ENTM ");
  EXPECT_EQ(field.Text(30, 3, 21), "Event End Time - Hour");
  EXPECT_EQ(field.Text(40, 5, 12), "12:00 NOON  ");
  field.run.Keys({' '});
  EXPECT_EQ(field.Text(40, 5, 12), " 1:00 PM    ");
}

TEST(TimeField, TheKeysWithoutThePicker) {
  EntryField field;
  field.StartTime(2, {23, 59});
  field.run.Keys({Right});
  EXPECT_EQ(TimeSlot(2), (ClockTime{0, 1}));
  field.run.Keys({Left});
  EXPECT_EQ(TimeSlot(2), (ClockTime{23, 59}));
  EXPECT_EQ(field.Text(29, 9, 10), "11:59 pm  ");
  field.run.Keys({Del});
  EXPECT_EQ(TimeSlot(1), (ClockTime{0, 1}));
  EXPECT_EQ(TimeSlot(2), (ClockTime{0, 1}));
}

}  // namespace
