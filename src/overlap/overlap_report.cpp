#include "overlap/overlap_report.h"

#include <cstdint>
#include <string>

#include "calendar/date_texts.h"
#include "calendar/overlap_walk.h"
#include "files/program_table.h"
#include "overlap/overlap_span.h"
#include "platform/program_state.h"
#include "toolkit/input.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

namespace {

constexpr int kPageLines = 12;  // the list window, rows 8-19
constexpr int kFirstListRow = 8, kStatusRow = 22;
constexpr int kAsksPerPoll = 64;  // the walk's asks between two looks at the keyboard

struct OverlapReport {
  int32_t found = 0;      // overlaps listed so far, the running number
  OverlapMode mode = OverlapMode::kDate;
  uint8_t pageCount = 0;  // listed since the last pause, 0-12
  bool stopped = false;
  int listed = 0;         // lines in the window, up to 12
  int polls = 0;
};
OverlapReport overlapReport;
VESPRA_STATE(overlapReport);

void ShowStatusLine(int year) {
  GotoXY(3, kStatusRow);
  SetBackColour(kBlue);
  SetTextColour(kYellow + kBlink);
  WriteText("** ");
  Normal();
  WriteText("Calculating Overlaps In " + std::to_string(year) + ".  ");
  Message();
  WriteText("\xF0  Press <ESC> to end.  ");
  Normal();
  ClearEol();
}

// Answers false when the user ends the check at the pause.
bool PauseGoesOn(int year) {
  ClearLineFrom(3, kStatusRow);
  Message();
  WriteText("\xF0 Press <ESC> to end overlap checking, any other key to continue.");
  Normal();
  MiddleBeep();
  WaitForKey();
  if (lastKey.ch == key::kEscape) return false;
  ShowStatusLine(year);
  return true;
}

// The first twelve lines fill the window; each further one scrolls it up by a line.
void ListLine(int row, const CalendarDate& date) {
  if (overlapReport.listed < kPageLines) {
    GotoXY(1, kFirstListRow + overlapReport.listed++);
  } else {
    SetWindow(1, kFirstListRow, 80, kFirstListRow + kPageLines - 1);
    GotoXY(1, kPageLines);
    NewLine();
    FullWindow();
    GotoXY(1, kFirstListRow + kPageLines - 1);
  }
  Title();
  WriteText(RightAligned(overlapReport.found, 4));
  Normal();
  WriteText(" " + std::string(DescriptionOf(row)) + "  " + DateText(date, DescribeDate(date).weekday) + "  ");
  Dim();
  WriteText(EventTimeText(row).longForm);
  Normal();
}

class ReportScreen final : public OverlapVisitor {
 public:
  void YearReached(int year) override { ShowStatusLine(year); }

  bool Overlap(int row, const CalendarDate& date) override {
    ++overlapReport.found;
    ++overlapReport.pageCount;
    ShowStatusLine(date.year);
    if (overlapReport.pageCount > kPageLines) {
      overlapReport.pageCount = 1;
      if (!PauseGoesOn(date.year)) {
        overlapReport.stopped = true;
        return false;
      }
    }
    ListLine(row, date);
    return true;
  }

  // The walk asks after every skipped row and every occurrence; the keyboard is looked at
  // every so many asks, which still answers ESC at once.
  bool Cancelled() override {
    if (overlapReport.polls++ % kAsksPerPoll != 0 || !PollForCancel()) return false;
    overlapReport.stopped = true;
    MiddleBeep();
    return true;
  }
};

void DrawHeader() {
  Normal();
  ClearScreen();
  ScreenTag("OLAP");
  Title();
  const bool dateOnly = overlapReport.mode == OverlapMode::kDate;
  WriteAt(28, 1, dateOnly ? "  EVENT DATE OVERLAP" : "EVENT DATE & TIME OVERLAP");
  Normal();
  DrawSubjectHeader();
}

void Finish() {
  ClearLineFrom(3, kStatusRow);
  if (overlapReport.found == 0) {
    WriteLine(overlapReport.mode == OverlapMode::kDateTime ? " ** No date/time overlaps found ** "
                                                           : " ** No date overlaps found ** ");
  }
  if (!overlapReport.stopped && overlapReport.found > 0) {
    NormalBlink();
    WriteText("** ");
    Normal();
    WriteLine(" Overlap checking is complete.");
  }
  if (!overlapReport.stopped) {
    NewLine();
    TenBlanks();
    PressAnyKey();
  }
  Normal();
  ClearScreen();
}

}  // namespace

void RunOverlapCheck(const OverlapQuery& query, RecurrenceCursor& walker, RecurrenceCursor& subjectCursor) {
  overlapReport = OverlapReport{};
  overlapReport.mode = query.mode;
  DrawHeader();
  ReportScreen screen;
  (void)WalkOverlaps(eventTable, query, walker, subjectCursor, screen);
  Finish();
}
