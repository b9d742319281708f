// The summary of an imported event as the 30 CP437 characters of its description.

#include <gtest/gtest.h>
#ifdef VESPRA_HAVE_LIBICAL  // built with vespra-ics only

#include <string>
#include <vector>

#include "harness/event_lines.h"
#include "lib/ics_text.h"
#include "tools/tool_run.h"

namespace {

std::string Padded(std::string text) {
  text.resize(30, ' ');
  return text;
}

// The expected descriptions are CP437 bytes written out: é is 0x82, ë 0x89, ó 0xA2, π 0xE3.
TEST(IcsText, SummariesAsCp437Descriptions) {
  struct Case {
    const char* what;
    std::string summary;
    std::string description;  // CP437, before its padding
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {"Cyrillic by its readers' table", "Привет, мир", "Privet, mir",
       {"summary taken as \"Privet, mir\" in code page 437"}},
      {"Cyrillic keeps the accents the PC has", "Щука и ёж", "Shchuka i y\x89zh",
       {"summary taken as \"Shchuka i yëzh\" in code page 437"}},
      {"Greek words wholly in Latin", "Καλημέρα κόσμε", "Kalim\x82ra k\xA2sme",
       {"summary taken as \"Kaliméra kósme\" in code page 437"}},
      {"Greek capitals the PC has go with their word", "ΓΕΙΑ ΣΟΥ", "GEIA SOU",
       {"summary taken as \"GEIA SOU\" in code page 437"}},
      {"a Greek letter the PC has, alone, stays", "π = 3.14, Σ of ψ", "\xE3 = 3.14, \xE4 of ps",
       {"summary taken as \"π = 3.14, Σ of ps\" in code page 437"}},
      {"bytes no line can hold", std::string("Song \xE2\x99\xAA \xE2\x97\x99 \xE2\x86\x92 end\0x", 22),
       "Song \x0E \x08 \x10 end x", {"summary taken as \"Song ♫ ◘ ► end x\" in code page 437"}},
      {"the other glyphs of the control range are the file's own", "☺ ♫ ► ↔ ▲ ⌂ §", "\x01 \x0E \x10 \x1D \x1E \x7F \x15",
       {}},
      {"CP437 letters", "Café über £5, ñ ß ║═╗", "Caf\x82 \x81" "ber \x9C" "5, \xA4 \xE1 \xBA\xCD\xBB", {}},
      {"CP437 Greek", "Σσ µ τ Φ Θ Ω δ α π", "\xE4\xE5 \xE6 \xE7 \xE8 \xE9 \xEA \xEB \xE0 \xE3", {}},
      {"an accent written apart joins its letter", "Cafe\xCC\x81", "Caf\x82", {}},
      {"exactly 30 after the transliteration grew it", "Борщ у Щукиных в 12:30!", "Borshch u Shchukinykh v 12:30!",
       {"summary taken as \"Borshch u Shchukinykh v 12:30!\" in code page 437"}},
      {"one more is cut", "Борщ у Щукиных в 12:30!!", "Borshch u Shchukinykh v 12:30!",
       {"summary taken as \"Borshch u Shchukinykh v 12:30!\" in code page 437", "summary cut at 30 characters"}},
      {"a change beyond the cut is none", "Meeting about the budget of the year 2021 в", "Meeting about the budget of th",
       {"summary cut at 30 characters"}},
      {"line ends and tabs are blanks, and the ends are trimmed", " \t\r\nTea\r\nat\tfour \r\n", "Tea  at four", {}},
      {"text far beyond the first characters is still cut", "A" + std::string(5000, ' ') + "B", "A",
       {"summary cut at 30 characters"}},
      {"no summary", "  \t\r\n ", "(no summary)", {"has no summary: taken as \"(no summary)\""}},
      {"a byte that is no UTF-8", "caf\xE9", "caf?", {"summary taken as \"caf?\" in code page 437"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SummaryDescription d = DescriptionOfSummary(c.summary);
    EXPECT_EQ(d.description, Padded(c.description));
    EXPECT_EQ(d.notes, c.notes);
    EXPECT_EQ(d.changed, !c.notes.empty() && c.notes[0].starts_with("summary taken as"));
  }
}

// A summary of megabytes is read no further than its first characters and the test for a cut.
TEST(IcsText, AHugeSummaryIsCutAtOnce) {
  const std::string summary = std::string(8 << 20, 'x');
  const SummaryDescription d = DescriptionOfSummary(summary);
  EXPECT_EQ(d.description, std::string(30, 'x'));
  EXPECT_EQ(d.notes, std::vector<std::string>{"summary cut at 30 characters"});
}

// The whole import: a summary whose CP437 form held a line end or Ctrl+Z split its line, and the
// program and every tool refused the file; now each changed summary is named and the file reads.
TEST(IcsText, TheImportNamesEachChangedSummaryAndTheFileStaysReadable) {
  const std::string ics = tooltest::TempPath("texts.ics"), target = tooltest::TempPath("target.EVT");
  const std::string base = "1 1994  9  6 1994  9  6  0  1  0  1 Base                            1  5  0\r\n";
  const std::string standard = "2 1994  1  1 2099 12 31  0  1  0  1 Standard                       13  8  0\r\n";
  tooltest::Spit(target, base + standard);
  const auto event = [](const char* uid, const char* day, const char* summary) {
    return std::string("BEGIN:VEVENT\r\nUID:") + uid + "\r\nDTSTART;VALUE=DATE:" + day + "\r\nSUMMARY:" + summary +
           "\r\nEND:VEVENT\r\n";
  };
  tooltest::Spit(ics, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" +
                          event("ru@test", "20210301", "Привет\\, мир") + event("el@test", "20210302", "Καλημέρα") +
                          event("glyphs@test", "20210303", "Go ◙ → ♪ now") + event("pc@test", "20210304", "Café ½ π") +
                          "END:VCALENDAR\r\n");
  const tooltest::Outcome run = tooltest::RunTool("ics", "import '" + ics + "' '" + target + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string from = "vespra-ics: " + ics + ": ";
  EXPECT_EQ(run.err, from + "\"Привет, мир\" of 2021-03-01 summary taken as \"Privet, mir\" in code page 437\n" + from +
                         "\"Καλημέρα\" of 2021-03-02 summary taken as \"Kaliméra\" in code page 437\n" + from +
                         "\"Go ◙ → ♪ now\" of 2021-03-03 summary taken as \"Go ◘ ► ♫ now\" in code page 437\n");
  std::string file = base;
  const std::pair<uint8_t, const char*> rows[] = {{1, "Privet, mir"}, {2, "Kalim\x82ra"}, {3, "Go \x08 \x10 \x0E now"}, {4, "Caf\x82 \xAB \xE3"}};
  for (const auto& [day, text] : rows)
    file += harness::EventFileLine({.date = {2021, 3, day}, .close = {2021, 3, day}, .description = text}) + "\r\n";
  EXPECT_EQ(tooltest::Slurp(target), file + standard);
  const tooltest::Outcome agenda = tooltest::RunTool("agenda", "'" + target + "' 2021-03 --format tsv");
  EXPECT_EQ(agenda.exitCode, 0) << agenda.err;
  EXPECT_NE(agenda.out.find("2021-03-03\t\t\tGo ◘ ► ♫ now\t"), std::string::npos) << agenda.out;
}

}  // namespace

#endif
