#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "harness/headless_run.h"
#include "shell/control_file.h"

using namespace harness;

namespace {

std::string Directory(const std::string& text) { return text + std::string(67 - text.size(), ' '); }

std::string WellFormedLine() {
  return " 1994  9  6 14  5 Y C " + Directory("\\DATA\\") + " MYEVENTS D " +
         Directory("\\ADDR\\") + "   PEOPLE C " + Directory("\\") + "    IDEAS";
}

}  // namespace

TEST(ControlLine, ReadsEachField) {
  struct Case {
    const char* what;
    std::string line;
    bool ok;
    int year, month, minute;
    bool sound;
  };
  const Case cases[] = {
      {"well formed", WellFormedLine(), true, 1994, 9, 5, true},
      {"month without its blank", " 1994 9  6 14  5 Y C " + Directory("\\"), true, 1994, 9, 5, true},
      {"lower-case y is off", " 2001 12 31 23 59 y C " + Directory("\\"), true, 2001, 12, 59, false},
      {"a letter in a number", " 19x4  9  6 14  5 Y", false, 0, 0, 0, false},
      {"numbers missing", " 1994  9", false, 0, 0, 0, false},
      {"binary bytes", std::string("\x01\xff\x00\x1a", 4), false, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ControlLineFields state;
    bool sound = false;
    EXPECT_EQ(ParseControlLine(c.line, state, sound), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(state.lastLogon.year, c.year);
    EXPECT_EQ(state.lastLogon.month, c.month);
    EXPECT_EQ(state.lastLogon.minute, c.minute);
    EXPECT_EQ(sound, c.sound);
  }
}

TEST(ControlLine, WritesBackTheLineItRead) {
  ControlLineFields state;
  bool sound = false;
  ASSERT_TRUE(ParseControlLine(WellFormedLine(), state, sound));
  EXPECT_EQ(state.lastFiles[1].drive, "D");
  EXPECT_EQ(state.lastFiles[1].name, "  PEOPLE");
  const Logon logon{1994, 9, 6, 14, 5};
  const std::string line = ControlLine(logon, true, state.lastFiles);
  EXPECT_EQ(line.size(), 256u);
  EXPECT_EQ(line, WellFormedLine());
  state.lastFiles[0].name = "NEW";  // a short name is written right-aligned in 8
  EXPECT_EQ(ControlLine(logon, false, state.lastFiles).substr(18, 1), "N");
  EXPECT_NE(ControlLine(logon, false, state.lastFiles).find("      NEW D"), std::string::npos);
}

TEST(ControlLine, AShortLineIsWrittenBackInItsFullLayout) {
  const std::string head = " 1994  9  6 14  5 Y";
  const std::string noGroup = " " + std::string(1, ' ') + " " + Directory("") + " " + std::string(8, ' ');
  struct Case {
    const char* what;
    std::string line, written;
  };
  const Case cases[] = {
      {"ends after the events directory", head + " C \\DATA\\",
       head + " C " + Directory("\\DATA\\") + " " + std::string(8, ' ') + noGroup + noGroup},
      {"ends inside the notes directory",
       head + " C " + Directory("\\DATA\\") + " MYEVENTS D " + Directory("\\ADDR\\") + "   PEOPLE C \\NO",
       head + " C " + Directory("\\DATA\\") + " MYEVENTS D " + Directory("\\ADDR\\") + "   PEOPLE C " +
           Directory("\\NO") + " " + std::string(8, ' ')},
      // an editor took the blanks after a name written left-aligned
      {"a last name without its blanks",
       head + " C " + Directory("\\") + " MYEVENTS C " + Directory("\\") + " PEOPLE   C " + Directory("\\") + " IDEAS",
       head + " C " + Directory("\\") + " MYEVENTS C " + Directory("\\") + " PEOPLE   C " + Directory("\\") + " IDEAS   "},
      {"the numbers and the sound alone", head, head + noGroup + noGroup + noGroup},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ControlLineFields fields;
    bool sound = false;
    ASSERT_TRUE(ParseControlLine(c.line, fields, sound));
    const std::string line = ControlLine(Logon{1994, 9, 6, 14, 5}, sound, fields.lastFiles);
    EXPECT_EQ(line.size(), 256u);
    EXPECT_EQ(line, c.written);
    // and the line written reads back to the same fields
    ControlLineFields again;
    ASSERT_TRUE(ParseControlLine(line, again, sound));
    for (int group = 0; group < 3; ++group) {
      EXPECT_EQ(again.lastFiles[group].drive, fields.lastFiles[group].drive);
      EXPECT_EQ(again.lastFiles[group].name, fields.lastFiles[group].name);
    }
  }
}

TEST(ControlFile, AShortLineReadAtStartUpIsWrittenBackInFull) {
  Headless run;
  run.Install();
  run.WriteFile("CTRL.CAL", " 1994  9  6 14  5 Y C \\DATA\\\r\n");
  run.StartProgram();
  run.Keys({Enter, Enter, Esc, 'Y'});
  ASSERT_EQ(run.ExitCode(), 0) << run.Screen().Dump();
  const std::string written = run.ReadFile("CTRL.CAL");
  ASSERT_EQ(written.size(), 258u) << written;
  EXPECT_EQ(written.substr(19, 70), " C " + Directory("\\DATA\\"));
  EXPECT_EQ(written.substr(256), "\r\n");
}

TEST(ControlFile, FirstRunAdoptsTheCurrentDirectory) {
  struct Case {
    const char* what;
    std::string marker;
    std::string subfolder;  // of drive C:, or "D:" + folder
    std::string drive, directory;
  };
  const Case cases[] = {
      {"upper-case marker", "\\O1\\", "VESPRA", "C", "\\VESPRA\\"},
      {"lower-case marker", "\\o1\\", "VESPRA", "C", "\\VESPRA\\"},
      {"root directory", "\\O1\\", "", "C", "\\"},
      {"another drive", "\\O1\\", "D:AGENDA", "D", "\\AGENDA\\"},
      // a directory longer than the field is cut to it, so the stored line keeps its layout
      {"a directory too long for the field", "\\O1\\", std::string(70, 'L'), "C",
       "\\" + std::string(66, 'L')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Headless run;
    const std::string line = " 1994  9  6 14  5 Y A " + Directory(c.marker) + " MYEVENTS A " +
                             Directory(c.marker) + " PEOPLE   A " + Directory(c.marker) + " IDEAS   ";
    std::string folder = run.DriveC() + "/" + c.subfolder;
    if (c.subfolder.rfind("D:", 0) == 0) folder = run.DriveD() + "/" + c.subfolder.substr(2);
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    std::ofstream(folder + "/CTRL.CAL", std::ios::binary) << line << "\r\n";
    run.Start([] { ReadControlFile(); });
    ASSERT_TRUE(controlFile.firstRun);
    for (const LastFileGroup& group : lastFiles.groups) {
      EXPECT_EQ(group.drive, c.drive);
      EXPECT_EQ(group.directory, Directory(c.directory));
    }
    EXPECT_EQ(lastFiles.groups[0].name, "MYEVENTS");
    EXPECT_EQ(ControlLine(Logon{}, true, lastFiles.groups).size(), 256u);
  }
}

TEST(ControlFile, FirstRunOnAShortLineKeepsTheWholeDirectory) {
  Headless run;
  const std::string folder = run.DriveC() + "/VESPRA";
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  std::ofstream(folder + "/CTRL.CAL", std::ios::binary) << " 1994  9  6 14  5 Y A \\O1\\\r\n";
  run.Start([] { ReadControlFile(); });
  ASSERT_TRUE(controlFile.firstRun);
  EXPECT_EQ(lastFiles.groups[0].directory, "\\VESPRA\\");  // not cut to the four read
}

TEST(ControlFile, AReadOnlyOrMalformedFileIsAFatalStop) {
  struct Case {
    const char* what;
    std::string bytes;
    bool readOnly;
    const char* message;
  };
  const Case cases[] = {
      {"read only", WellFormedLine() + "\r\n", true, "   CTRL file is \"read only\" and cannot be updated."},
      {"malformed", " 1994 September\r\n", false, "   Invalid CTRL file format."},
      {"binary", std::string("\x00\x01\x02\xfe\xff\x1a more", 12), false, "   Invalid CTRL file format."},
      {"a huge line", std::string(100000, '9'), false, "   Invalid CTRL file format."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Headless run;
    run.WriteFile("CTRL.CAL", c.bytes);
    if (c.readOnly) chmod((run.DataDir() + "/CTRL.CAL").c_str(), 0444);
    run.Start([] { ReadControlFile(); });
    bool shown = false;
    for (int row = 1; row <= 25; ++row)
      shown = shown || run.Screen().Row(row).find(c.message) != std::string::npos;
    EXPECT_TRUE(shown) << run.Screen().Dump();
    EXPECT_NE(run.Screen().Dump().find("Ending because of error noted above"), std::string::npos);
    run.Keys({Enter});
    EXPECT_EQ(run.ExitCode(), 1);
  }
}

TEST(ControlFile, ShutdownRetriesUntilTheFileCanBeWritten) {
  Headless run;
  run.Install();
  const std::string path = run.DataDir() + "/CTRL.CAL";
  chmod(path.c_str(), 0444);
  run.Start([] { WriteControlFile(Logon{2026, 12, 22, 9, 15}, false); });
  EXPECT_EQ(run.Screen().Text(10, 13, 25), "Unable to update CTRL.CAL");
  EXPECT_EQ(run.Screen().Text(10, 15, 24), "Check write-protect tab.");
  EXPECT_EQ(run.Screen().Text(10, 17, 29), "Correct, then  PRESS ANY KEY ");
  run.Keys({Enter});  // still read-only: the screen comes back
  EXPECT_FALSE(run.ExitCode().has_value());
  chmod(path.c_str(), 0644);
  run.Keys({Enter});
  EXPECT_EQ(run.ExitCode(), 0);
  EXPECT_EQ(run.ReadFile("CTRL.CAL").substr(0, 20), " 2026 12 22  9 15 N ");
}

TEST(ControlFile, AFolderThatTakesNoNewFileIsRefusedAtStartUp) {
  // root may create files whatever the mode bits say, so the simulated fault stands in for
  // a folder that refuses even root; mode 555 is refused exactly when it binds this user
  struct Case {
    const char* what;
    bool simulated;
    bool refused;
  };
  const Case cases[] = {
      {"a folder that refuses new files", true, true},
      {"mode 555", false, geteuid() != 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Headless run;
    run.Install();
    if (c.simulated)
      run.Backend().RefuseNewFilesIn(run.DataDir());
    else
      chmod(run.DataDir().c_str(), 0555);
    run.StartProgram();
    chmod(run.DataDir().c_str(), 0755);
    const std::string screen = run.Screen().Dump();
    EXPECT_EQ(screen.find("   CTRL file is \"read only\" and cannot be updated.") != std::string::npos,
              c.refused) << screen;
    if (!c.refused) {
      EXPECT_EQ(run.Screen().Text(1, 1, 8), " V7-WELC");
      continue;
    }
    EXPECT_NE(screen.find("Ending because of error noted above"), std::string::npos);
    run.Keys({Enter});
    EXPECT_EQ(run.ExitCode(), 1);
  }
}

TEST(ControlFile, EscapeOnTheRetryScreenGivesUpAndTheProgramEnds) {
  Headless run = StartInstalled();
  const std::string path = run.DataDir() + "/CTRL.CAL";
  const std::string before = run.ReadFile("CTRL.CAL");
  chmod(path.c_str(), 0444);  // read-only by its mode bits, which hold for root too
  run.Keys({Enter, Enter, Esc, 'Y'});
  EXPECT_EQ(run.Screen().Text(10, 13, 25), "Unable to update CTRL.CAL");
  EXPECT_EQ(run.Screen().Text(10, 17, 29), "Correct, then  PRESS ANY KEY ");
  EXPECT_EQ(run.Screen().Text(10, 19, 39), "Or press Esc to give up without saving.");
  run.Keys({Esc});
  EXPECT_EQ(run.Screen().Row(13), "         CTRL.CAL was not saved." + std::string(48, ' '));
  EXPECT_EQ(run.Screen().Text(10, 15, 15), " PRESS ANY KEY ");
  EXPECT_FALSE(run.ExitCode().has_value());
  run.Keys({Enter});
  EXPECT_EQ(run.ExitCode(), 0);  // the shutdown ends as usual
  chmod(path.c_str(), 0644);
  EXPECT_EQ(run.ReadFile("CTRL.CAL"), before);
  EXPECT_FALSE(run.FileExists(".CTRL.CAL.new"));
}
