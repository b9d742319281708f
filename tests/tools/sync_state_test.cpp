// The sync's state file: what it writes it reads back, a missing one is a first sync, and a
// damaged one is refused, never taken for an empty state.

#include "lib/sync_state.h"

#include <gtest/gtest.h>

#include "tools/tool_run.h"

namespace {

TEST(SyncState, ComesBackAsItWasWritten) {
  const std::string path = tooltest::TempPath("state.EVT.sync");
  const SyncState state{"http://127.0.0.1:5232/u/cal/", "http://radicale.org/ns/sync/1a2b",
                        {{"/u/cal/a.ics", "\"e1\"", "a@x", false, {"1 1994  9  6 line\twith a tab"}},
                         {"/u/cal/r.ics", "", "r@x", true, {"first", "second"}}}};
  ASSERT_EQ(WriteSyncState(path, state), 0);
  SyncState back;
  std::string error;
  ASSERT_EQ(ReadSyncState(path, back, error), 0) << error;
  EXPECT_EQ(back, state);
  EXPECT_EQ(SyncStatePath("dir/PLAN.EVT"), "dir/PLAN.EVT.sync");
}

TEST(SyncState, AMissingFileIsAFirstSyncAndADamagedOneIsRefused) {
  SyncState state;
  std::string error;
  EXPECT_EQ(ReadSyncState(tooltest::TempPath("none.sync"), state, error), 0);
  EXPECT_TRUE(state.events.empty());
  const std::string path = tooltest::TempPath("bad.sync");
  for (const char* text : {"not a state\r\n", "vespra-sync state 1\r\nline\torphan\r\n", "vespra-sync state 1\r\nevent\ta\tb\r\n"}) {
    tooltest::Spit(path, text);
    EXPECT_NE(ReadSyncState(path, state, error), 0) << text;
    EXPECT_NE(error.find("is not a sync state record"), std::string::npos);
  }
  // A field the file cannot keep is refused before anything is written.
  tooltest::Spit(path, "kept\r\n");
  EXPECT_NE(WriteSyncState(path, {"u", "", {{"a\tb", "", "", false, {}}}}), 0);
  EXPECT_NE(WriteSyncState(path, {"u", "", {{"a", "", "", false, {"x\r\ny"}}}}), 0);
  EXPECT_EQ(tooltest::Slurp(path), "kept\r\n");
}

}  // namespace
