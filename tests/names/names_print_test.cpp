#include "names/names_print.h"

#include <gtest/gtest.h>

#include <string>

#include "files/print_channel.h"
#include "files/update_log.h"
#include "harness/headless_run.h"
#include "names/entry_table.h"
#include "toolkit/widgets.h"

using namespace harness;

namespace {

// An entry of 65-character lines with the given lines set.
EntryLines EntryWith(std::initializer_list<std::pair<int, const char*>> lines) {
  EntryLines entry = BlankEntry();
  for (const auto& [number, text] : lines) entry[static_cast<size_t>(number - 1)] = PadRight(text, kEntryWidth);
  return entry;
}

std::string Printed(std::string_view text, int indent) {
  return std::string(static_cast<size_t>(indent), ' ') + PadRight(text, kEntryWidth) + "\r\n";
}

}  // namespace

TEST(NamesPrint, TheListTakesLinesOneToThirteenAndIndentsTheTelephones) {
  const EntryLines entry = EntryWith({{1, "Ann Smith"}, {3, "12 High Street"}, {11, "555 0101"},
                                      {13, "Fax 555 0102"}, {14, "Notes are left out"}});
  EXPECT_EQ(NamesListEntryText(entry), std::string(55, '-') + "\r\n" + "\r\n" +
                                           Printed("Ann Smith", 2) + Printed("12 High Street", 2) +
                                           Printed("555 0101", 7) + Printed("Fax 555 0102", 7) +
                                           "\r\n");
}

TEST(NamesPrint, TheLabelIsFramedAsWideAsItsLongestLine) {
  const EntryLines entry = EntryWith({{1, "Ann Smith"}, {3, "12 High Street"}, {11, "555 0101"}});
  const std::string border = "  |" + std::string(14 + 6, '-') + "|\r\n";
  const std::string empty = "  |" + std::string(14 + 6, ' ') + "|\r\n";
  EXPECT_EQ(NameLabelText(entry), border + empty + empty + "  |   Ann Smith        |\r\n" +
                                      "  |   12 High Street   |\r\n" + empty + empty + border);
}

TEST(NamesPrint, ALabelOfBlankLinesIsAnEmptyFrameOfWidthSix) {
  const std::string border = "  |------|\r\n", empty = "  |      |\r\n";
  EXPECT_EQ(NameLabelText(BlankEntry()), border + empty + empty + empty + empty + border);
}

TEST(NamesPrint, ANoteEndsAtItsLastLineThatIsNotBlank) {
  struct Case {
    const char* what;
    EntryLines entry;
    std::string expected;
  };
  const Case cases[] = {
      {"last line 4", EntryWith({{1, "Shopping"}, {4, "milk"}, {2, ""}}),
       "\r\n" + Printed("Shopping", 2) + Printed("", 2) + Printed("", 2) + Printed("milk", 2) + "\r\n"},
      {"all blank", BlankEntry(), "\r\n" + Printed("", 2) + "\r\n"},
      {"line 17", EntryWith({{17, "end"}}), [] {
         std::string text = "\r\n";
         for (int n = 1; n <= 16; ++n) text += Printed("", 2);
         return text + Printed("end", 2) + "\r\n";
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NoteBlockText(c.entry), c.expected);
  }
}
