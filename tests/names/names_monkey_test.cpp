// Random keys, from a fixed seed, over the names list and the notes list and their entry
// editor: whatever is pressed, the table and the cursor stay in their ranges, and a disk
// with room to spare is never said to be full. Under the sanitizers this is also the run
// that catches an overflow or a stray read anywhere on these screens.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "harness/headless_run.h"
#include "names/entry_table.h"
#include "names/names_list.h"
#include "names/names_list_fixture.h"

using namespace harness;

namespace {

constexpr int kRounds = 8, kKeysPerRound = 600;

// A few entries, one of them long, so that deletes give back sizes of every kind.
std::string Book() {
  std::string file = " 1 Ann Smith\r\n 3 12 High Street\r\n11 555 0101\r\n";
  for (int line = 1; line <= 17; ++line)
    file += (line < 10 ? " " : "") + std::to_string(line) + " " + std::string(65, 'a' + line) + "\r\n";
  file += " 1 Carol White\r\n 3 Ann's neighbour\r\n 1 Dan\r\n";
  return file;
}

// The keys of the list and of the editor, some letters to type, and the answers to the
// questions; Escape is added only away from the list, which it would leave.
std::vector<ScriptStep> ListAndEditorKeys() {
  std::vector<ScriptStep> keys = {
      Up, Down, PgUp, PgDn, Home, End, Left, Right, Enter, Tab, Backspace, Ins, Del,
      F(1), F(2), F(4), F(5), F(6), F(9), F(10), Alt('u'), Alt('d'), Alt('7'), AltF(7),
      Extended(platform::scan::kCtrlPgUp), Extended(platform::scan::kCtrlPgDn),
  };
  for (const char c : std::string("abc +,.<>;YYNS3"))
    keys.push_back(KeyStep(static_cast<uint8_t>(c), 0));
  return keys;
}

bool OnTheList(const Headless& run) { return run.Screen().Text(1, 1, 8) == " V7-NMNT"; }

void Monkey(bool notes, int64_t freeBytes, std::mt19937& random) {
  NamesList list(Book(), notes, freeBytes);
  Headless& run = list.run;
  ASSERT_TRUE(OnTheList(run)) << run.Screen().Dump();
  const std::vector<ScriptStep> keys = ListAndEditorKeys();
  std::string typed;
  for (int step = 0; step < kKeysPerRound; ++step) {
    const bool escape = !OnTheList(run) && random() % 4 == 0;
    const ScriptStep key = escape ? Esc : keys[random() % keys.size()];
    typed += escape ? "Esc " : std::to_string(key.key.ch) + "/" + std::to_string(key.key.code) + " ";
    run.Keys({key});
    if (run.ExitCode().has_value()) break;  // a menu line took the list's own Escape
    SCOPED_TRACE(typed);
    const EntryTable& t = entryTable;
    ASSERT_GE(t.count, 1);
    ASSERT_LE(t.count, kMaxEntries);
    ASSERT_GE(t.current, 1);
    ASSERT_LE(t.current, t.count);
    ASSERT_LE(t.top, t.current);
    ASSERT_LT(t.current - t.top, namesList.height);
    if (freeBytes > kMostSpaceLeft) {
      ASSERT_FALSE(list.Shows("The disk is full")) << run.Screen().Dump();
    }
  }
}

}  // namespace

TEST(NamesMonkey, RandomKeysOnBothListsAndTheirEditorKeepEverythingInRange) {
  std::mt19937 random(1994);
  const int64_t disks[] = {5'000'000'000, 3'000};  // far more than 32 bits hold; almost full
  for (int round = 0; round < kRounds; ++round) {
    const bool notes = round % 2 == 1;
    const int64_t freeBytes = disks[(round / 2) % 2];
    SCOPED_TRACE(testing::Message() << (notes ? "notes" : "names") << ", " << freeBytes << " bytes free");
    Monkey(notes, freeBytes, random);
  }
}
