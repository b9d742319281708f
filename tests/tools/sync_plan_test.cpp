// The sync's decisions without a server: the file now, the server now and the last sync give
// the file's lines, the uploads and the state, and nothing changed on one side is lost.

#include "lib/sync_plan.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

SyncedEvent Synced(const std::string& href, const std::string& etag, const Lines& lines, bool readOnly = false) {
  return {href, etag, href + "-uid", readOnly, lines};
}
ServerEvent There(const std::string& href, const std::string& etag, const Lines& lines, bool readOnly = false) {
  return {href, etag, href + "-uid", readOnly, lines};
}

std::string Kinds(const SyncPlan& plan) {
  std::string kinds;
  for (const Upload& u : plan.uploads)
    kinds += (u.kind == UploadKind::kCreate ? "create " : u.kind == UploadKind::kChange ? "change " : "remove ") +
             (u.kind == UploadKind::kCreate ? u.line : u.href + "@" + u.etag + (u.line.empty() ? "" : "=" + u.line)) + ";";
  return kinds;
}

std::vector<UploadResult> AllDone(const SyncPlan& plan) {
  std::vector<UploadResult> results;
  for (const Upload& u : plan.uploads) results.push_back({true, u.kind == UploadKind::kCreate ? "new/" + u.uid : "", "e9"});
  return results;
}

// One event on both sides at the last sync, then each side does one thing or nothing.
TEST(SyncPlan, EachSideChangeOrDeletionGoesToTheOther) {
  const std::vector<SyncedEvent> last = {Synced("a", "e1", {"A"})};
  struct Case {
    const char* what;
    Lines local;
    std::vector<ServerEvent> server;
    Lines lines;
    const char* uploads;
  };
  const Case cases[] = {
      {"nothing changed", {"A"}, {There("a", "e1", {"A"})}, {"A"}, ""},
      {"changed here", {"A2"}, {There("a", "e1", {"A"})}, {"A2"}, "change a@e1=A2;"},
      {"changed there", {"A"}, {There("a", "e2", {"A3"})}, {"A3"}, ""},
      {"deleted here", {}, {There("a", "e1", {"A"})}, {}, "remove a@e1;"},
      {"deleted there", {"A"}, {}, {}, ""},
      {"deleted on both", {}, {}, {}, ""},
      {"changed on both", {"A2"}, {There("a", "e2", {"A3"})}, {"A2", "A3"}, "create A2;"},
      {"deleted here, changed there", {}, {There("a", "e2", {"A3"})}, {"A3"}, ""},
      {"changed here, deleted there", {"A2"}, {}, {"A2"}, "create A2;"},
      {"both changed alike", {"A2"}, {There("a", "e2", {"A2"})}, {"A2"}, ""},
      {"a new ETag, the same event", {"A"}, {There("a", "e2", {"A"})}, {"A"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SyncPlan plan = PlanSync(c.local, last, c.server, 500);
    EXPECT_EQ(plan.lines, c.lines);
    EXPECT_EQ(Kinds(plan), c.uploads);
  }
}

TEST(SyncPlan, AConflictKeepsBothVersionsOnBothSides) {
  const SyncPlan plan = PlanSync({"X", "A2", "Y"}, {Synced("a", "e1", {"A"})}, {There("a", "e2", {"A3"})}, 500);
  EXPECT_EQ(plan.lines, (Lines{"X", "A2", "A3", "Y"}));  // the server's version beside the file's
  EXPECT_EQ(plan.counts.conflicts, 1);
  ASSERT_EQ(plan.notes.size(), 1u);
  EXPECT_NE(plan.notes[0].find("both versions kept"), std::string::npos);
  // X and Y were never synced: created too. The state holds the server's event and the three new ones.
  EXPECT_EQ(Kinds(plan), "create A2;create X;create Y;");
  EXPECT_EQ(SettledState(plan, AllDone(plan)).size(), 4u);
}

TEST(SyncPlan, TheFirstSyncJoinsBothSidesWithoutDoubling) {
  const SyncPlan plan = PlanSync({"A", "B"}, {}, {There("c", "e1", {"C"}), There("b", "e1", {"B"})}, 500);
  EXPECT_EQ(plan.lines, (Lines{"A", "B", "C"}));
  EXPECT_EQ(Kinds(plan), "create A;");
  const std::vector<SyncedEvent> state = SettledState(plan, AllDone(plan));
  ASSERT_EQ(state.size(), 3u);
  EXPECT_EQ(state[0].href, "b");
  EXPECT_EQ(state[1].href, "new/" + LineUid("A", 1));
  EXPECT_EQ(state[2].href, "c");
}

// Lines moved by rows inserted or deleted above them keep who they are; a changed line among
// them is the same event changed.
TEST(SyncPlan, MovedLinesKeepTheirIdentity) {
  const std::vector<SyncedEvent> last = {Synced("a", "e1", {"A"}), Synced("b", "e1", {"B"}), Synced("c", "e1", {"C"})};
  const std::vector<ServerEvent> server = {There("a", "e1", {"A"}), There("b", "e1", {"B"}), There("c", "e1", {"C"})};
  EXPECT_EQ(Kinds(PlanSync({"C", "A", "B"}, last, server, 500)), "");
  EXPECT_EQ(Kinds(PlanSync({"N", "A", "B2", "C"}, last, server, 500)), "change b@e1=B2;create N;");
  EXPECT_EQ(Kinds(PlanSync({"B", "A", "C2"}, last, server, 500)), "change c@e1=C2;");
}

TEST(SyncPlan, AReadOnlyEventIsNeverWrittenBack) {
  const std::vector<SyncedEvent> last = {Synced("r", "e1", {"R1", "R2"}, true)};
  const std::vector<ServerEvent> server = {There("r", "e1", {"R1", "R2"}, true)};
  for (const Lines& local : {Lines{"R1", "R2x"}, Lines{"R1"}, Lines{}}) {
    const SyncPlan plan = PlanSync(local, last, server, 500);
    EXPECT_EQ(plan.lines, local);
    EXPECT_EQ(Kinds(plan), "");
    ASSERT_EQ(plan.notes.size(), 1u);
    EXPECT_EQ(SettledState(plan, {}), last);
  }
  // Changed on the server: its new lines replace the old ones where they stood.
  const SyncPlan plan = PlanSync({"X", "R1", "R2"}, last, {There("r", "e2", {"S1", "S2", "S3"}, true)}, 500);
  EXPECT_EQ(plan.lines, (Lines{"X", "S1", "S2", "S3"}));
}

TEST(SyncPlan, AFullFileTakesWhatFitsAndDeletesNothingThere) {
  const SyncPlan plan = PlanSync({"A", "B"}, {}, {There("c", "e1", {"C"}), There("d", "e1", {"D"})}, 3);
  EXPECT_EQ(plan.lines, (Lines{"A", "B", "C"}));
  EXPECT_EQ(plan.counts.notTaken, 1);
  EXPECT_EQ(Kinds(plan), "create A;create B;");  // d is neither deleted nor kept: the next sync sees it again
  for (const SyncedEvent& e : SettledState(plan, AllDone(plan))) EXPECT_NE(e.href, "d");
}

// The server's version of a conflict, or a change that needs more lines, waits for room like a
// new event: the file never ends fuller than room, and what did not fit is seen again next time.
TEST(SyncPlan, AFullFileTakesNoVersionBeyondItsRoom) {
  const SyncPlan conflict = PlanSync({"A2", "B"}, {Synced("a", "e1", {"A"})}, {There("a", "e2", {"A3"})}, 2);
  EXPECT_EQ(conflict.lines, (Lines{"A2", "B"}));
  EXPECT_EQ(conflict.counts.notTaken, 1);
  EXPECT_EQ(Kinds(conflict), "create A2;create B;");
  for (const SyncedEvent& e : SettledState(conflict, AllDone(conflict))) EXPECT_NE(e.href, "a");

  const std::vector<SyncedEvent> last = {Synced("r", "e1", {"R1", "R2"}, true)};
  const SyncPlan grown = PlanSync({"R1", "R2"}, last, {There("r", "e2", {"S1", "S2", "S3"}, true)}, 2);
  EXPECT_EQ(grown.lines, (Lines{"R1", "R2"}));
  EXPECT_EQ(Kinds(grown), "");
  EXPECT_EQ(SettledState(grown, {}), last) << "kept as last synced, its old ETag with it";
  const SyncPlan fits = PlanSync({"R1", "R2"}, last, {There("r", "e2", {"S1", "S2", "S3"}, true)}, 3);
  EXPECT_EQ(fits.lines, (Lines{"S1", "S2", "S3"}));
}

TEST(SyncPlan, AnEventTheImportCannotTakeLosesNothingHere) {
  const SyncPlan plan = PlanSync({"A"}, {Synced("a", "e1", {"A"})}, {There("a", "e2", {})}, 500);
  EXPECT_EQ(plan.lines, Lines{"A"});
  EXPECT_EQ(Kinds(plan), "");
  EXPECT_EQ(plan.notes.size(), 1u);
}

// A sync stopped after its uploads, before its state was saved: the next one finds the
// resources it created by their content or their UID, and doubles nothing.
TEST(SyncPlan, ASyncStoppedHalfWayIsFinishedByTheNext) {
  const ServerEvent created{"x.ics", "e1", LineUid("A", 1), false, {"A"}};
  EXPECT_EQ(Kinds(PlanSync({"A"}, {}, {created}, 500)), "");
  ServerEvent mapped = created;
  mapped.lines = {"A as mapped"};
  EXPECT_EQ(Kinds(PlanSync({"A"}, {}, {mapped}, 500)), "change x.ics@e1=A;");
  // A change sent, its state not kept: the server holds the file's line already.
  EXPECT_EQ(Kinds(PlanSync({"A2"}, {Synced("a", "e1", {"A"})}, {There("a", "e2", {"A2"})}, 500)), "");
}

TEST(SyncPlan, AFailedUploadLeavesItsEventAsItWas) {
  const std::vector<SyncedEvent> last = {Synced("a", "e1", {"A"}), Synced("b", "e1", {"B"})};
  const SyncPlan plan = PlanSync({"A2", "N"}, last, {There("a", "e1", {"A"}), There("b", "e1", {"B"})}, 500);
  ASSERT_EQ(Kinds(plan), "change a@e1=A2;remove b@e1;create N;");
  const std::vector<SyncedEvent> refused = SettledState(plan, {{}, {}, {}});  // 412 and the server gone
  EXPECT_EQ(refused, last);
  const std::vector<SyncedEvent> done = SettledState(plan, AllDone(plan));
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0].lines, Lines{"A2"});
  EXPECT_EQ(done[0].etag, "e9");
  EXPECT_EQ(done[1].href, "new/" + LineUid("N", 1));
}

TEST(SyncPlan, EqualLinesGetUidsOfTheirOwn) {
  const SyncPlan plan = PlanSync({"A", "A"}, {}, {There("old", "e1", {"Z"})}, 500);
  ASSERT_EQ(plan.uploads.size(), 2u);
  EXPECT_EQ(plan.uploads[0].uid, LineUid("A", 1));
  EXPECT_EQ(plan.uploads[1].uid, LineUid("A", 2));
  EXPECT_NE(LineUid("A", 1), LineUid("B", 1));
}

}  // namespace
