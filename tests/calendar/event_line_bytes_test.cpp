// The bytes an events line holds: every PC glyph but NUL, CR, LF and Ctrl+Z, which would cut
// the line or the file; the line writer refuses a table that holds one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/event_table.h"

namespace {

std::string Line(int kind, const std::string& description) {
  return std::to_string(kind) + " 1994  9  6 2099 12 31  0  1  0  1 " + description + std::string(30 - description.size(), ' ') +
         " 13  5  0";
}

// A usable table of a user event and a standard event.
EventTable TwoEvents() {
  EventTable table;
  EXPECT_EQ(ParseEventLines(table, {Line(1, "Tea at four"), Line(2, "New Year")}, Today{}).check, EventsFileCheck::kUsable);
  return table;
}

}  // namespace

TEST(EventLineBytes, TheWriterRefusesATableWithAByteNoLineCanHold) {
  for (const char bad : {'\0', '\r', '\n', '\x1A'}) {
    SCOPED_TRACE(static_cast<int>(bad));
    EventTable table = TwoEvents();
    table.description[2][3] = bad;
    const EventFileText text = EventFileLines(table);
    EXPECT_EQ(text.refusedRow, 2);
    EXPECT_TRUE(text.lines.empty());  // nothing half: not even the first row
  }
}

TEST(EventLineBytes, EveryOtherByteIsWrittenAndReadBackAsItWas) {
  std::string bytes;
  for (int byte = 1; byte < 256; ++byte)
    if (byte != '\r' && byte != '\n' && byte != 0x1A) bytes += static_cast<char>(byte);
  std::vector<std::string> lines;
  for (size_t at = 0; at < bytes.size(); at += 30) lines.push_back(Line(1, bytes.substr(at, 30)));
  lines.push_back(Line(2, "New Year"));
  EventTable table;
  ASSERT_EQ(ParseEventLines(table, lines, Today{}).check, EventsFileCheck::kUsable);
  const EventFileText text = EventFileLines(table);
  EXPECT_EQ(text.refusedRow, 0);
  EXPECT_EQ(text.lines, lines);
}

// A file written elsewhere may hold a NUL or a lone CR in a description: the table takes the
// blank the NUL shows as and the double note for the note 0x0D, so that it can be saved again.
TEST(EventLineBytes, ALoadedNulOrLoneCrTakesItsStandIn) {
  EventTable table;
  ASSERT_EQ(ParseEventLines(table, {Line(1, std::string("A\0B\rC", 5)), Line(2, "New Year")}, Today{}).check,
            EventsFileCheck::kUsable);
  EXPECT_EQ(DescriptionOf(table, 1), "A B\x0E" "C" + std::string(25, ' '));
  const EventFileText text = EventFileLines(table);
  EXPECT_EQ(text.refusedRow, 0);
  ASSERT_EQ(text.lines.size(), 2u);
  EXPECT_EQ(text.lines[0], Line(1, "A B\x0E" "C"));
}
