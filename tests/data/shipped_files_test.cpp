// The installation's MACRO.CAL and HELP.CAL hold every script and every menu the program
// asks for, and load without a complaint.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "harness/headless_run.h"
#include "platform/dos_files.h"
#include "scripts/help_entries.h"
#include "scripts/macro_file.h"

using namespace harness;

namespace {

// Scripts whose ident the program builds at run time rather than spelling out.
const char* const kBuiltIdents[] = {"btwelcome"};

std::string SourceText() {
  std::string all;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(VESPRA_SOURCE_DIR) + "/src")) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::ostringstream text;
    text << in.rdbuf();
    all += text.str();
  }
  return all;
}

// Every string literal inside the calls of a function in the sources.
std::set<std::string> LiteralsPassedTo(const std::string& function) {
  const std::string source = SourceText();
  std::set<std::string> found;
  const std::regex call(function + R"(\(([^;]*)\);)");
  const std::regex literal(R"delim("([^"\\]*)")delim");
  for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator(); ++it) {
    const std::string arguments = (*it)[1];
    for (auto lit = std::sregex_iterator(arguments.begin(), arguments.end(), literal);
         lit != std::sregex_iterator(); ++lit)
      found.insert((*lit)[1]);
  }
  return found;
}

// Screen codes that a screen keeps in a constant of its own.
std::set<std::string> ScreenCodeConstants() {
  const std::string source = SourceText();
  std::set<std::string> found;
  const std::regex constant(R"delim(kScreenCode\s*=\s*"([A-Z]{4})")delim");
  for (auto it = std::sregex_iterator(source.begin(), source.end(), constant);
       it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

std::vector<std::string> ShippedLines(const std::string& name) {
  Headless run;
  run.Install();
  std::vector<std::string> lines;
  EXPECT_EQ(platform::ReadTextLines(name, lines), platform::kDosOk);
  return lines;
}

}  // namespace

TEST(ShippedFiles, MacroFileHoldsEveryScriptTheProgramRuns) {
  MacroTables tables;
  for (const std::string& line : ShippedLines("MACRO.CAL")) {
    SCOPED_TRACE(line);
    EXPECT_LE(line.size(), 255u);
    EXPECT_EQ(ParseMacroLine(line, tables), MacroLineError::kNone);
  }
  std::set<std::string> idents;
  for (int i = 0; i < tables.identsUsed; ++i) idents.insert(std::string(tables.idents[i].Name()));
  std::set<std::string> wanted = LiteralsPassedTo("RunScreenScript");
  wanted.insert(std::begin(kBuiltIdents), std::end(kBuiltIdents));
  EXPECT_GE(wanted.size(), 7u);
  for (const std::string& ident : wanted) EXPECT_TRUE(idents.count(ident)) << ident;
}

TEST(ShippedFiles, HelpFileHoldsEveryMenuTheProgramShows) {
  HelpTables tables;
  for (const std::string& line : ShippedLines("HELP.CAL")) {
    SCOPED_TRACE(line);
    EXPECT_EQ(ParseHelpLine(line, tables), HelpLineError::kNone);
  }
  // the screens name their code when they open or draw their panel; groups 1 are level 1
  std::set<std::string> codes = LiteralsPassedTo("DrawHelpPanel");
  for (const std::string& code : LiteralsPassedTo("OpenHelpPanel")) codes.insert(code);
  for (const std::string& code : ScreenCodeConstants()) codes.insert(code);
  EXPECT_TRUE(codes.count("DCAL"));
  EXPECT_TRUE(codes.count("MAIN"));
  for (const std::string& code : codes) {
    SCOPED_TRACE(code);
    const HelpList list = BuildHelpList(tables, code, 1);
    EXPECT_GT(list.selectable, 0);
  }
  // every sub-list line leads to a list of its own
  for (int i = 0; i < tables.entryCount; ++i) {
    const HelpEntry& entry = tables.entries[i];
    if (entry.actionCode != kHelpSubList) continue;
    SCOPED_TRACE(entry.text);
    EXPECT_GT(BuildHelpList(tables, entry.screenCode, static_cast<uint8_t>(entry.actionArg)).listed, 0);
  }
}

TEST(ShippedFiles, TheProgramLoadsThemAtStartUp) {
  Headless run = StartInstalled();
  EXPECT_EQ(run.Screen().Text(1, 1, 8), " V7-WELC");
  EXPECT_FALSE(run.ExitCode().has_value());
}
