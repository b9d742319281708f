// Every reader of a text file on files that are no plain text file, or far too large for
// their kind: each answers at once, with its own refusal, and reads no more than its bound.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "events/events_file.h"
#include "files/file_selection.h"
#include "harness/headless_run.h"
#include "harness/special_files.h"
#include "platform/dos_files.h"
#include "scripts/help_panel.h"
#include "scripts/macro_file.h"
#include "shell/control_file.h"
#include "toolkit/widgets.h"

using namespace harness;
using platform::TextKind;

namespace {

// Runs `body` and fails when it took a second or more.
template <typename Body>
void WithinASecond(Body body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

bool Shows(const Headless& run, const std::string& text) {
  return run.Screen().Dump().find(text) != std::string::npos;
}

bool TooLarge(const SpecialFile& file) {
  return file.kind == SpecialFile::kManyLines || file.kind == SpecialFile::kOneLongLine;
}

}  // namespace

TEST(SpecialFiles, TheTextReaderRefusesThemAndKeepsToTheBoundOfItsKind) {
  for (const SpecialFile& file : SpecialFiles()) {
    SCOPED_TRACE(file.what);
    Headless run;
    MakeSpecialFile(file, run.DataDir() + "/SPECIAL.EVT");
    WithinASecond([&] {
      for (TextKind kind : {TextKind::kControl, TextKind::kEvents, TextKind::kAnyKind}) {
        std::vector<std::string> lines;
        const int result = platform::ReadTextLines("SPECIAL.EVT", lines, kind);
        size_t bytes = 0;
        for (const std::string& line : lines) bytes += line.size() + 2;
        EXPECT_EQ(result, TooLarge(file) ? platform::kDosInvalidData : platform::kDosAccessDenied);
        EXPECT_LE(bytes, static_cast<size_t>(platform::TextBound(kind)) + 2);
        if (TooLarge(file)) {
          EXPECT_FALSE(lines.empty());
        }
      }
      // the test before loading refuses all but the large plain files, which the loader refuses
      EXPECT_EQ(platform::TestOpenTextFile("SPECIAL.EVT"),
                TooLarge(file) ? platform::kDosOk : platform::kDosAccessDenied);
    });
  }
}

TEST(SpecialFiles, TheLargestValidFileOfEachKindIsWellInsideItsBound) {
  struct Case { TextKind kind; int64_t largest; };
  const Case cases[] = {
      {TextKind::kControl, 256 + 2},
      {TextKind::kEvents, 500 * (75 + 2)},
      {TextKind::kEntries, 50 * 17 * (3 + 65 + 2)},
      {TextKind::kHelp, 240 * (20 + 42 + 2)},
      {TextKind::kMacro, 7300 + 645 * 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_GE(platform::TextBound(c.kind), 2 * c.largest);
    EXPECT_LE(platform::TextBound(c.kind), platform::TextBound(TextKind::kAnyKind));
  }
}

TEST(SpecialFiles, TheEventsLoaderGivesTheFormatMessageOrTheAccessError) {
  for (const SpecialFile& file : SpecialFiles()) {
    SCOPED_TRACE(file.what);
    Headless run;
    MakeSpecialFile(file, run.DataDir() + "/SPECIAL.EVT");
    WithinASecond([&] { run.Start([] { (void)LoadEventsFile("C:\\VESPRA\\SPECIAL.EVT"); }); });
    const ScreenView screen = run.Screen();
    if (file.kind == SpecialFile::kManyLines) {
      EXPECT_EQ(TrimRight(screen.Row(9)), "   Too many events on file.");
    } else if (file.kind == SpecialFile::kOneLongLine) {
      EXPECT_EQ(TrimRight(screen.Row(9)), "   Incompatible file format.");
    } else {
      EXPECT_EQ(TrimRight(screen.Row(1)), "   Error 5 reading C:\\VESPRA\\SPECIAL.EVT");
      run.Keys({Enter});
      EXPECT_EQ(run.ExitCode(), 5);
    }
  }
}

TEST(SpecialFiles, TheFileSelectionRefusesToOpenThemAndGoesOn) {
  for (const SpecialFile& file : SpecialFiles()) {
    if (TooLarge(file)) continue;  // a plain file opens; its loader refuses it
    SCOPED_TRACE(file.what);
    Headless run;
    run.Install();
    MakeSpecialFile(file, run.DataDir() + "/SPECIAL.EVT");
    LastFileGroup group{"C", "\\VESPRA\\", "SPECIAL"};
    Selection result = Selection::kRunning;
    WithinASecond([&] {
      run.Start([&] {
        LoadHelpFile("HELP.CAL");
        LoadMacroFile("MACRO.CAL");
        result = SelectFile(group, ".EVT", "CALENDAR EVENTS");
      });
      run.Keys({Enter});
    });
    EXPECT_EQ(run.Screen().Text(26, 17, 30), "ERR: General read failure     ");
    EXPECT_EQ(result, Selection::kRunning);
    run.Keys({Esc});
    EXPECT_EQ(result, Selection::kEscaped);
  }
}

TEST(SpecialFiles, TheStartUpFilesStopWithTheirMessages) {
  struct Loader {
    const char* name;
    void (*load)();
    const char* refused;   // a file that is no plain file
    const char* tooLarge;  // a plain file larger than its kind allows
  };
  const Loader loaders[] = {
      {"CTRL.CAL", [] { ReadControlFile(); }, "   Invalid CTRL file format.",
       "   Invalid CTRL file format."},
      {"MACRO.CAL", [] { LoadMacroFile("MACRO.CAL"); }, "  MACRO.CAL not found in current directory.",
       "   Invalid MACRO file format."},
      {"HELP.CAL", [] { LoadHelpFile("HELP.CAL"); }, "  HELP.CAL not found in current directory.",
       "   Unable to read the HELP file."},
  };
  for (const Loader& loader : loaders) {
    for (const SpecialFile& file : SpecialFiles()) {
      SCOPED_TRACE(std::string(loader.name) + " as " + file.what);
      Headless run;
      run.Install();
      std::filesystem::remove(run.DataDir() + "/" + loader.name);
      MakeSpecialFile(file, run.DataDir() + "/" + loader.name);
      WithinASecond([&] { run.Start(loader.load); });
      EXPECT_TRUE(Shows(run, TooLarge(file) ? loader.tooLarge : loader.refused)) << run.Screen().Dump();
      run.Keys({Enter});
      EXPECT_EQ(run.ExitCode(), 1);
    }
  }
}
