// The CalDAV client against real servers, Radicale and Xandikos, each started for the test on
// 127.0.0.1 with a fresh store; what it wrote is read back by python3-caldav, a client not ours.
#ifdef VESPRA_HAVE_CALDAV

#include <gtest/gtest.h>

#include <algorithm>

#include "caldav_servers.h"

namespace {

using caldavtest::Kind;
using caldavtest::RealServer;

std::string Calendar(const std::string& uid, const std::string& summary) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vespra//test//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
         "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20260105\r\nSUMMARY:" + summary +
         "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// The summaries python3-caldav finds in the collection, one a line, sorted.
std::string ForeignSummaries(const RealServer& server, std::string& skip) {
  return caldavtest::RunPython(
      "import caldav\n"
      "client = caldav.DAVClient(url='" + server.url + "', username='" + server.user + "', password='" +
          server.password + "')\n"
      "calendar = caldav.Calendar(client=client, url='" + server.url + "')\n"
      "print('\\n'.join(sorted(str(e.vobject_instance.vevent.summary.value) for e in calendar.events())))\n",
      skip);
}

std::vector<std::string> Hrefs(const std::vector<DavResource>& resources) {
  std::vector<std::string> hrefs;
  for (const DavResource& resource : resources) hrefs.push_back(resource.href);
  return hrefs;
}

class CaldavServer : public testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    const std::string why = server.Start();
    if (!server.installed) GTEST_SKIP() << caldavtest::NameOf(GetParam()) << ": " << why;
    ASSERT_EQ(why, "") << caldavtest::NameOf(GetParam());
    CaldavOpening opening = server.Client();
    ASSERT_TRUE(opening.client) << opening.error;
    client = std::move(opening.client);
  }

  RealServer server{GetParam()};
  std::unique_ptr<CaldavClient> client;
};

TEST_P(CaldavServer, CreatesListsFetchesAndRefusesASecondCreate) {
  const CollectionListing empty = client->List();
  ASSERT_TRUE(empty.result.Ok()) << empty.result.error;
  EXPECT_TRUE(empty.members.empty());
  EXPECT_FALSE(empty.syncToken.empty()) << "both servers offer sync-collection";

  const std::string href = client->HrefFor("one-1@vespra");
  EXPECT_EQ(href, server.url.substr(server.url.find('/', 7)) + "one-1%40vespra.ics");
  const WriteResult created = client->Put(href, Calendar("one-1@vespra", "First"), "");
  ASSERT_TRUE(created.result.Ok()) << created.result.error;
  EXPECT_EQ(created.result.status, 201);

  const WriteResult again = client->Put(href, Calendar("one-1@vespra", "Again"), "");
  EXPECT_EQ(again.result.status, 412);
  EXPECT_NE(again.result.error.find("412 Precondition Failed"), std::string::npos) << again.result.error;

  const CollectionListing listing = client->List();
  ASSERT_TRUE(listing.result.Ok()) << listing.result.error;
  ASSERT_EQ(Hrefs(listing.members), std::vector<std::string>{href});
  EXPECT_EQ(listing.members[0].contentType.rfind("text/calendar", 0), 0u) << listing.members[0].contentType;
  EXPECT_EQ(listing.members[0].etag, created.etag) << "both servers answer a PUT with its ETag";
  EXPECT_NE(listing.syncToken, empty.syncToken);

  const std::string gone = client->HrefFor("never@vespra");
  const MultigetResult fetched = client->Multiget({href, gone});
  ASSERT_TRUE(fetched.result.Ok()) << fetched.result.error;
  ASSERT_EQ(fetched.resources.size(), 2u);
  const auto first = std::find_if(fetched.resources.begin(), fetched.resources.end(),
                                  [&](const FetchedResource& r) { return r.href == href; });
  ASSERT_NE(first, fetched.resources.end());
  EXPECT_EQ(first->status, 200);
  EXPECT_EQ(first->etag, listing.members[0].etag);
  EXPECT_NE(first->calendarData.find("SUMMARY:First"), std::string::npos) << first->calendarData;
  const auto missing = std::find_if(fetched.resources.begin(), fetched.resources.end(),
                                    [&](const FetchedResource& r) { return r.href == gone; });
  ASSERT_NE(missing, fetched.resources.end());
  EXPECT_EQ(missing->status, 404);

  std::string skip;
  const std::string seen = ForeignSummaries(server, skip);
  if (skip.empty()) {
    EXPECT_EQ(seen, "First\n");
  }
}

TEST_P(CaldavServer, ChangesAndDeletesOnlyTheVersionItRead) {
  const std::string href = client->HrefFor("two@vespra");
  const WriteResult created = client->Put(href, Calendar("two@vespra", "Before"), "");
  ASSERT_TRUE(created.result.Ok()) << created.result.error;
  const CollectionListing listing = client->List();
  ASSERT_EQ(listing.members.size(), 1u);
  const std::string etag = listing.members[0].etag;

  const WriteResult changed = client->Put(href, Calendar("two@vespra", "After"), etag);
  ASSERT_TRUE(changed.result.Ok()) << changed.result.error;
  const std::string newEtag = client->List().members.at(0).etag;
  EXPECT_NE(newEtag, etag);
  EXPECT_EQ(changed.etag, newEtag);

  const WriteResult stale = client->Put(href, Calendar("two@vespra", "Stale"), etag);
  EXPECT_EQ(stale.result.status, 412);
  EXPECT_FALSE(stale.result.Ok());
  const DavResult staleDelete = client->Delete(href, etag);
  EXPECT_EQ(staleDelete.status, 412);

  std::string skip;
  const std::string seen = ForeignSummaries(server, skip);
  if (skip.empty()) {
    EXPECT_EQ(seen, "After\n") << "the stale writes changed nothing";
  }

  const DavResult deleted = client->Delete(href, newEtag);
  EXPECT_TRUE(deleted.Ok()) << deleted.error;
  EXPECT_TRUE(client->List().members.empty());
  const DavResult twice = client->Delete(href, newEtag);
  EXPECT_TRUE(twice.status == 404 || twice.status == 412) << twice.status;
  EXPECT_FALSE(twice.Ok());
  if (skip.empty()) {
    EXPECT_EQ(ForeignSummaries(server, skip), "\n");
  }
}

TEST_P(CaldavServer, SyncCollectionGivesWhatChangedSinceAToken) {
  const std::string edited = client->HrefFor("edited@vespra"),
                    removed = client->HrefFor("removed@vespra");
  for (const char* uid : {"kept@vespra", "edited@vespra", "removed@vespra"})
    ASSERT_TRUE(client->Put(client->HrefFor(uid), Calendar(uid, uid), "").result.Ok());
  const SyncChanges start = client->ChangesSince("");
  ASSERT_TRUE(start.result.Ok()) << start.result.error;
  EXPECT_TRUE(start.full);
  EXPECT_EQ(start.changed.size(), 3u);

  std::string etagOf[2];
  for (const DavResource& r : start.changed) {
    if (r.href == edited) etagOf[0] = r.etag;
    if (r.href == removed) etagOf[1] = r.etag;
  }
  ASSERT_TRUE(client->Put(edited, Calendar("edited@vespra", "edited again"), etagOf[0]).result.Ok());
  ASSERT_TRUE(client->Delete(removed, etagOf[1]).Ok());
  const std::string added = client->HrefFor("added@vespra");
  ASSERT_TRUE(client->Put(added, Calendar("added@vespra", "added"), "").result.Ok());

  const int before = client->Requests();
  const SyncChanges changes = client->ChangesSince(start.syncToken);
  ASSERT_TRUE(changes.result.Ok()) << changes.result.error;
  EXPECT_EQ(client->Requests() - before, 1);
  EXPECT_FALSE(changes.full);
  std::vector<std::string> changed = Hrefs(changes.changed);
  std::sort(changed.begin(), changed.end());
  EXPECT_EQ(changed, (std::vector<std::string>{added, edited}));
  EXPECT_EQ(changes.removed, std::vector<std::string>{removed});
  EXPECT_NE(changes.syncToken, start.syncToken);

  const SyncChanges nothing = client->ChangesSince(changes.syncToken);
  ASSERT_TRUE(nothing.result.Ok()) << nothing.result.error;
  EXPECT_TRUE(nothing.changed.empty());
  EXPECT_TRUE(nothing.removed.empty());

  // Radicale refuses a token it never gave with 403 valid-sync-token, Xandikos with a 500.
  const SyncChanges unknown = client->ChangesSince("http://vespra.invalid/sync/1");
  ASSERT_TRUE(unknown.result.Ok()) << unknown.result.error;
  EXPECT_TRUE(unknown.full);
  EXPECT_EQ(unknown.changed.size(), 3u);
  EXPECT_EQ(unknown.syncToken, changes.syncToken);
}

TEST_P(CaldavServer, ReadsWhatAnotherClientWrote) {
  std::string skip;
  const std::string out = caldavtest::RunPython(
      "import caldav\n"
      "client = caldav.DAVClient(url='" + server.url + "', username='" + server.user + "', password='" +
          server.password + "')\n"
      "calendar = caldav.Calendar(client=client, url='" + server.url + "')\n"
      "calendar.save_event('''" + Calendar("foreign-7", "From elsewhere") + "''')\n"
      "print('saved')\n",
      skip);
  if (!skip.empty()) GTEST_SKIP() << skip;
  ASSERT_EQ(out, "saved\n");
  const CollectionListing listing = client->List();
  ASSERT_EQ(listing.members.size(), 1u) << listing.result.error;
  const MultigetResult fetched = client->Multiget({listing.members[0].href});
  ASSERT_EQ(fetched.resources.size(), 1u) << fetched.result.error;
  EXPECT_NE(fetched.resources[0].calendarData.find("UID:foreign-7"), std::string::npos);
  EXPECT_NE(fetched.resources[0].calendarData.find("SUMMARY:From elsewhere"), std::string::npos);
}

TEST(CaldavServerPassword, RadicaleRefusesAWrongPasswordWithA401) {
  RealServer server(Kind::kRadicale);
  const std::string why = server.Start();
  if (!server.installed) GTEST_SKIP() << why;
  ASSERT_EQ(why, "");
  CaldavOpening opening = CaldavClient::Open("http://alice@127.0.0.1:" + std::to_string(server.port) +
                                                 "/alice/vespra/", {}, "not the password");
  ASSERT_TRUE(opening.client) << opening.error;
  const CollectionListing refused = opening.client->List();
  EXPECT_EQ(refused.result.status, 401);
  EXPECT_NE(refused.result.error.find("401 Unauthorized"), std::string::npos) << refused.result.error;
  EXPECT_EQ(refused.result.error.find("not the password"), std::string::npos);

  CaldavOpening right = CaldavClient::Open("http://alice@127.0.0.1:" + std::to_string(server.port) +
                                               "/alice/vespra/", {}, server.password);
  ASSERT_TRUE(right.client) << right.error;
  EXPECT_TRUE(right.client->List().result.Ok());
}

INSTANTIATE_TEST_SUITE_P(BothServers, CaldavServer, testing::Values(Kind::kRadicale, Kind::kXandikos),
                         [](const testing::TestParamInfo<Kind>& info) { return caldavtest::NameOf(info.param); });

}  // namespace

#endif
