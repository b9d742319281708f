// vespra-sync run as a whole process against Radicale and Xandikos, each started for the test
// on 127.0.0.1 with a fresh store; what the server holds is read and written by plain WebDAV
// requests from python3-requests, a client not ours.
#ifdef VESPRA_HAVE_CALDAV

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "caldav_servers.h"
#include "platform/file_lock.h"
#include "tools/tool_run.h"

namespace {

using caldavtest::FakeServer;
using caldavtest::Kind;
using caldavtest::RealServer;
using tooltest::Outcome;

// The other client: "list" prints the collection's summaries sorted, one a line; "put UID
// SUMMARY [PROPERTY]" creates an all-day event on 2026-01-05; "edit OLD NEW" and "delete
// SUMMARY" change or remove the event of that summary, If-Match its ETag; "show SUMMARY"
// prints its resource.
constexpr const char* kForeignClient = R"(import re, sys, requests
url, user, password, command = sys.argv[1:5]
args = sys.argv[5:]
session = requests.Session()
if user:
    session.auth = (user, password)
origin = '/'.join(url.split('/')[:3])
def resources():
    answer = session.request('PROPFIND', url, headers={'Depth': '1', 'Content-Type': 'application/xml'},
        data='<?xml version="1.0"?><d:propfind xmlns:d="DAV:"><d:prop><d:getetag/></d:prop></d:propfind>')
    hrefs = [h.strip() for h in re.findall(r'<(?:\w+:)?href>([^<]*)</', answer.text) if h.strip().endswith('.ics')]
    found = []
    for href in hrefs:
        got = session.get(origin + href)
        text = got.text.replace('\r\n ', '').replace('\r\n\t', '')
        summary = re.search(r'^SUMMARY[^:\r\n]*:(.*?)\r?$', text, re.M)
        found.append((summary.group(1) if summary else '', href, got.headers.get('ETag'), got.text))
    return found
def done(answer):
    print('ok' if answer.status_code // 100 == 2 else answer.status_code)
def find(summary):
    return [r for r in resources() if r[0] == summary][0]
if command == 'list':
    print('\n'.join(sorted(r[0] for r in resources())))
elif command == 'put':
    uid, summary = args[0], args[1]
    extra = (args[2] + '\r\n') if len(args) > 2 else ''
    body = ('BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//other client//EN\r\nBEGIN:VEVENT\r\nUID:' + uid +
            '\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20260105\r\nSUMMARY:' + summary + '\r\n' + extra +
            'END:VEVENT\r\nEND:VCALENDAR\r\n')
    done(session.put(url + uid + '.ics', data=body.encode(), headers={'Content-Type': 'text/calendar'}))
elif command == 'edit':
    summary, href, etag, text = find(args[0])
    text = text.replace('SUMMARY:' + summary, 'SUMMARY:' + args[1])
    done(session.put(origin + href, data=text.encode(), headers={'Content-Type': 'text/calendar', 'If-Match': etag}))
elif command == 'delete':
    summary, href, etag, text = find(args[0])
    done(session.delete(origin + href, headers={'If-Match': etag}))
elif command == 'show':
    print(find(args[0])[3])
)";

// An events file's line: a once event on a day of March 2026, 9:00 to 10:00.
std::string Line(const std::string& description, int day) {
  char line[96];
  std::snprintf(line, sizeof line, "1 2026  3 %2d 2026  3 %2d  9  0 10  0 %-30s  1  5  0", day, day, description.c_str());
  return line;
}

// The standard events of the shipped data file, which every events file ends with.
std::string StandardLines() {
  const std::string shipped = tooltest::Slurp(VESPRA_SOURCE_DIR "/data/VESPRA.EVT");
  return shipped.substr(shipped.find("\r\n") + 2);
}

std::string EventsFile(const std::vector<std::string>& userLines) {
  std::string text;
  for (const std::string& line : userLines) text += line + "\r\n";
  return text + StandardLines();
}

// The user-event descriptions of an events file, sorted, one a line.
std::string Descriptions(const std::string& path) {
  std::vector<std::string> found;
  for (const std::string& line : tooltest::Split(tooltest::Slurp(path), '\n'))
    if (line.size() >= 66 && line[0] == '1') {
      std::string description = line.substr(36, 30);
      description.erase(description.find_last_not_of(' ') + 1);
      found.push_back(description);
    }
  std::sort(found.begin(), found.end());
  std::string text;
  for (const std::string& d : found) text += d + "\n";
  return text;
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A proxy before the real server: it forwards each request as it comes (one connection each),
// runs a hook before the request that meets its condition, and cuts every connection once cut
// is set, as a server does that was killed.
class Proxy {
 public:
  explicit Proxy(int port)
      : port_(port), fake_([this](const std::string& request) { return Answer(request); }) {}
  std::string Url(const std::string& path) const { return fake_.Url() + path; }
  std::function<void(const std::string&)> before;
  std::atomic<int> cutAfter{-1};  // requests forwarded before the cut, -1 never

 private:
  std::string Answer(std::string request) {
    if (cutAfter >= 0 && forwarded_ >= cutAfter) return "HTTP/1.1 207 Multi-Status\r\nContent-Length: 9999\r\n\r\n<d:mul";
    if (before) before(request);
    ++forwarded_;
    request.insert(request.find("\r\n") + 2, "Connection: close\r\n");
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
      char buffer[65536];
      for (pollfd ready{fd, POLLIN, 0}; poll(&ready, 1, 5000) > 0;) {
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        answer.append(buffer, static_cast<size_t>(got));
      }
    }
    close(fd);
    return answer.empty() ? caldavtest::HttpBytes("502 Bad Gateway", "", "") : answer;
  }

  int port_;
  int forwarded_ = 0;
  FakeServer fake_;
};

class SyncServer : public testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    const std::string why = server.Start();
    if (!server.installed) GTEST_SKIP() << caldavtest::NameOf(GetParam()) << ": " << why;
    ASSERT_EQ(why, "") << caldavtest::NameOf(GetParam());
    if (std::system("/usr/bin/python3 -c 'import requests' 2>/dev/null") != 0) GTEST_SKIP() << "python3-requests is not installed";
    std::string pattern = testing::TempDir() + "sync_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    file = folder + "/PLAN.EVT";
  }
  void TearDown() override {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }

  // The collection's URL for the tool, on the server or on a proxy before it.
  std::string UrlOf(const std::string& origin) const {
    const std::string path = server.url.substr(server.url.find('/', 7));
    if (server.user.empty()) return origin + path;
    return "http://" + server.user + "@" + origin.substr(7) + path;
  }
  std::string Url() const { return UrlOf(server.url.substr(0, server.url.find('/', 7))); }

  Outcome Sync(const std::string& options = "", const std::string& url = "") {
    const std::string password = server.password.empty() ? "" : " --password-command 'echo " + server.password + "'";
    return tooltest::RunTool("sync", "'" + file + "' '" + (url.empty() ? Url() : url) + "'" + password + " " + options);
  }

  // What the other client prints for its command.
  std::string Foreign(const std::string& command) {
    const std::string script = folder + "/client.py";
    tooltest::Spit(script, kForeignClient);
    const std::string line = "/usr/bin/python3 '" + script + "' '" + server.url + "' '" + server.user + "' '" +
                             server.password + "' " + command + " 2>&1";
    FILE* out = popen(line.c_str(), "r");
    std::string text;
    char buffer[4096];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, got);
    pclose(out);
    return text;
  }

  RealServer server{GetParam()};
  std::string folder, file;
};

TEST_P(SyncServer, TheFirstSyncJoinsBothSidesAndASecondFileIsNotDoubled) {
  ASSERT_EQ(Foreign("put phone-1 'From the phone'"), "ok\n");
  tooltest::Spit(file, EventsFile({Line("Dentist", 10), Line("Dinner with Ann", 12)}));
  const std::string unsynced = tooltest::Slurp(file);
  const Outcome dry = Sync("--dry-run");
  ASSERT_EQ(dry.exitCode, 0) << dry.err;
  EXPECT_TRUE(Holds(dry.out, "(dry run: nothing changed)\n  in the file:   1 added, 0 changed, 0 deleted\n"
                             "  on the server: 2 added, 0 changed, 0 deleted\n")) << dry.out;
  EXPECT_EQ(tooltest::Slurp(file), unsynced);
  EXPECT_FALSE(std::filesystem::exists(file + ".sync"));
  EXPECT_EQ(Foreign("list"), "From the phone\n");
  const Outcome first = Sync();
  ASSERT_EQ(first.exitCode, 0) << first.err << first.out;
  EXPECT_TRUE(Holds(first.out, "in the file:   1 added, 0 changed, 0 deleted")) << first.out;
  EXPECT_TRUE(Holds(first.out, "on the server: 2 added, 0 changed, 0 deleted")) << first.out;
  EXPECT_EQ(Descriptions(file), "Dentist\nDinner with Ann\nFrom the phone\n");
  EXPECT_EQ(Foreign("list"), "Dentist\nDinner with Ann\nFrom the phone\n");
  EXPECT_TRUE(Holds(tooltest::Slurp(file), StandardLines())) << "the standard events stay as they were";

  const Outcome again = Sync();
  EXPECT_TRUE(Holds(again.out, "in the file:   0 added, 0 changed, 0 deleted")) << again.out;
  EXPECT_TRUE(Holds(again.out, "on the server: 0 added, 0 changed, 0 deleted")) << again.out;

  // Another device's file holding one of the same events, never synced: matched, not doubled.
  file = folder + "/OTHER.EVT";
  tooltest::Spit(file, EventsFile({Line("Dentist", 10)}));
  const Outcome other = Sync();
  ASSERT_EQ(other.exitCode, 0) << other.err;
  EXPECT_TRUE(Holds(other.out, "on the server: 0 added")) << other.out;
  EXPECT_EQ(Descriptions(file), "Dentist\nDinner with Ann\nFrom the phone\n");
  EXPECT_EQ(Foreign("list"), "Dentist\nDinner with Ann\nFrom the phone\n");
}

TEST_P(SyncServer, AChangeAndADeletionOnEachSideReachTheOther) {
  ASSERT_EQ(Foreign("put phone-1 'Phone one'"), "ok\n");
  ASSERT_EQ(Foreign("put phone-2 'Phone two'"), "ok\n");
  tooltest::Spit(file, EventsFile({Line("Dentist", 10), Line("Gym", 11)}));
  ASSERT_EQ(Sync().exitCode, 0);
  // Here: Dentist changed, Gym deleted; there: Phone one changed, Phone two deleted.
  std::string text = tooltest::Slurp(file);
  text.replace(text.find(Line("Dentist", 10)), 75, Line("Dentist at noon", 10));
  text.erase(text.find(Line("Gym", 11)), 77);
  tooltest::Spit(file, text);
  ASSERT_EQ(Foreign("edit 'Phone one' 'Phone one later'"), "ok\n");
  ASSERT_EQ(Foreign("delete 'Phone two'"), "ok\n");
  const Outcome synced = Sync();
  ASSERT_EQ(synced.exitCode, 0) << synced.err;
  EXPECT_TRUE(Holds(synced.out, "in the file:   0 added, 1 changed, 1 deleted")) << synced.out;
  EXPECT_TRUE(Holds(synced.out, "on the server: 0 added, 1 changed, 1 deleted")) << synced.out;
  EXPECT_EQ(Descriptions(file), "Dentist at noon\nPhone one later\n");
  EXPECT_EQ(Foreign("list"), "Dentist at noon\nPhone one later\n");
}

TEST_P(SyncServer, AConflictKeepsBothVersionsOnBothSides) {
  tooltest::Spit(file, EventsFile({Line("Dentist", 10)}));
  ASSERT_EQ(Sync().exitCode, 0);
  std::string text = tooltest::Slurp(file);
  text.replace(text.find(Line("Dentist", 10)), 75, Line("Dentist (here)", 10));
  tooltest::Spit(file, text);
  ASSERT_EQ(Foreign("edit 'Dentist' 'Dentist (there)'"), "ok\n");
  const Outcome synced = Sync();
  ASSERT_EQ(synced.exitCode, 0) << synced.err;
  EXPECT_TRUE(Holds(synced.out, "1 conflict, 0 not taken")) << synced.out;
  EXPECT_TRUE(Holds(synced.out, "both versions kept, delete the one not wanted")) << synced.out;
  EXPECT_EQ(Descriptions(file), "Dentist (here)\nDentist (there)\n");
  EXPECT_EQ(Foreign("list"), "Dentist (here)\nDentist (there)\n");
  // The user deletes the one not wanted: it goes on both sides.
  text = tooltest::Slurp(file);
  text.erase(text.find(Line("Dentist (there)", 10)), 77);
  tooltest::Spit(file, text);
  ASSERT_EQ(Sync().exitCode, 0);
  EXPECT_EQ(Foreign("list"), "Dentist (here)\n");
}

TEST_P(SyncServer, AMovedLineKeepsItsResource) {
  tooltest::Spit(file, EventsFile({Line("Alpha", 1), Line("Beta", 2), Line("Gamma", 3)}));
  ASSERT_EQ(Sync().exitCode, 0);
  const std::string before = Foreign("show Beta");
  // Two rows inserted above, Beta's time changed: the same event, changed.
  tooltest::Spit(file, EventsFile({Line("New one", 4), Line("New two", 5), Line("Alpha", 1),
                                   Line("Beta", 2).replace(27, 2, "30"), Line("Gamma", 3)}));
  const Outcome synced = Sync();
  ASSERT_EQ(synced.exitCode, 0) << synced.err;
  EXPECT_TRUE(Holds(synced.out, "on the server: 2 added, 1 changed, 0 deleted")) << synced.out;
  const std::string after = Foreign("show Beta");
  const auto uid = [](const std::string& text) { return text.substr(text.find("UID:"), text.find('\n', text.find("UID:")) - text.find("UID:")); };
  EXPECT_EQ(uid(after), uid(before));
  EXPECT_TRUE(Holds(after, "T093000")) << after;
  EXPECT_EQ(Foreign("list"), "Alpha\nBeta\nGamma\nNew one\nNew two\n");
}

TEST_P(SyncServer, AnEventNoLineHoldsExactlyIsReadOnly) {
  ASSERT_EQ(Foreign("put rule-1 'Every third day' 'RRULE:FREQ=DAILY;INTERVAL=3;COUNT=3'"), "ok\n");
  tooltest::Spit(file, EventsFile({Line("Dentist", 10)}));
  ASSERT_EQ(Sync().exitCode, 0);
  const std::string text = tooltest::Slurp(file);
  ASSERT_TRUE(Holds(text, "Every third day")) << text;
  EXPECT_NE(Descriptions(file).find("Every third day\nEvery third day"), std::string::npos) << Descriptions(file);
  const size_t at = text.find("Every third day") - 36;
  std::string changed = text;
  changed.replace(at + 36, 30, std::string("Every third day, mine") + std::string(9, ' '));
  tooltest::Spit(file, changed);
  const Outcome synced = Sync();
  ASSERT_EQ(synced.exitCode, 0) << synced.err;
  EXPECT_TRUE(Holds(synced.out, "changed here only: the server's event holds more than its lines, it is not written back"))
      << synced.out;
  EXPECT_TRUE(Holds(synced.out, "on the server: 0 added, 0 changed, 0 deleted")) << synced.out;
  EXPECT_TRUE(Holds(tooltest::Slurp(file), "Every third day, mine")) << "the change stays here";
  const std::string there = Foreign("show 'Every third day'");
  EXPECT_TRUE(Holds(there, "RRULE:FREQ=DAILY;") && Holds(there, "INTERVAL=3")) << there;  // Xandikos reorders its parts
  EXPECT_TRUE(Holds(Foreign("list"), "Every third day\n"));
}

// Another client writes the event between the sync's listing and its PUT: the proxy makes the
// other client's change when the PUT comes, before it forwards it.
TEST_P(SyncServer, AnotherClientWritingFirstGetsA412AndNothingIsLost) {
  Proxy proxy(server.port);
  const std::string url = UrlOf(proxy.Url(""));
  tooltest::Spit(file, EventsFile({Line("Dentist", 10), Line("Gym", 11)}));
  ASSERT_EQ(Sync("", url).exitCode, 0);
  std::string text = tooltest::Slurp(file);
  text.replace(text.find(Line("Dentist", 10)), 75, Line("Dentist (here)", 10));
  text.replace(text.find(Line("Gym", 11)), 75, Line("Gym at six", 11));
  tooltest::Spit(file, text);
  bool wrote = false;
  proxy.before = [&](const std::string& request) {
    if (!wrote && request.rfind("PUT ", 0) == 0) wrote = Foreign("edit 'Dentist' 'Dentist (other)'") == "ok\n";
  };
  const Outcome raced = Sync("", url);
  ASSERT_TRUE(wrote);
  EXPECT_EQ(raced.exitCode, 1) << raced.out;
  EXPECT_TRUE(Holds(raced.err, "412 Precondition Failed")) << raced.err;
  EXPECT_TRUE(Holds(raced.err, "the server refused some changes")) << raced.err;
  EXPECT_EQ(Foreign("list"), "Dentist (other)\nGym at six\n") << "the rest went on";
  proxy.before = nullptr;
  const Outcome next = Sync("", url);
  ASSERT_EQ(next.exitCode, 0) << next.err;
  EXPECT_TRUE(Holds(next.out, "1 conflict")) << next.out;
  EXPECT_EQ(Descriptions(file), "Dentist (here)\nDentist (other)\nGym at six\n");
  EXPECT_EQ(Foreign("list"), "Dentist (here)\nDentist (other)\nGym at six\n");
}

// The server goes away after the listing and one PUT; the program is killed before it saves
// its state (the state file removed); the server back, the next sync finishes the job.
TEST_P(SyncServer, AServerStoppedHalfWayLosesAndDoublesNothing) {
  Proxy proxy(server.port);
  const std::string url = UrlOf(proxy.Url(""));
  ASSERT_EQ(Foreign("put phone-1 'From the phone'"), "ok\n");
  tooltest::Spit(file, EventsFile({Line("Alpha", 1), Line("Beta", 2), Line("Gamma", 3)}));
  proxy.cutAfter = 3;  // the listing, the multiget, one PUT
  const Outcome stopped = Sync("", url);
  EXPECT_EQ(stopped.exitCode, 1) << stopped.out;
  EXPECT_TRUE(Holds(stopped.err, "the server refused some changes")) << stopped.err;
  EXPECT_EQ(Foreign("list"), "Alpha\nFrom the phone\n");
  std::remove((file + ".sync").c_str());
  tooltest::Spit(file, EventsFile({Line("Alpha", 1), Line("Beta", 2), Line("Gamma", 3)}));
  proxy.cutAfter = -1;
  const Outcome resumed = Sync("", url);
  ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
  EXPECT_TRUE(Holds(resumed.out, "on the server: 2 added, 0 changed, 0 deleted")) << resumed.out;
  EXPECT_EQ(Foreign("list"), "Alpha\nBeta\nFrom the phone\nGamma\n");
  EXPECT_EQ(Descriptions(file), "Alpha\nBeta\nFrom the phone\nGamma\n");
  EXPECT_TRUE(Holds(Sync("", url).out, "on the server: 0 added, 0 changed, 0 deleted"));
}

// The standard events fill the file but for nine rows: eight user events, two from the server.
TEST_P(SyncServer, AFullFileTakesWhatFitsAndDeletesNothingThere) {
  ASSERT_EQ(Foreign("put phone-1 'Phone one'"), "ok\n");
  ASSERT_EQ(Foreign("put phone-2 'Phone two'"), "ok\n");
  std::string text;
  for (int day = 1; day <= 8; ++day) text += Line("Mine " + std::to_string(day), day) + "\r\n";
  const std::vector<std::string> standard = tooltest::Split(StandardLines(), '\n');
  for (int n = 0; n < 491; ++n) text += standard[static_cast<size_t>(n) % (standard.size())] + "\n";
  tooltest::Spit(file, text);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const Outcome synced = Sync();
    ASSERT_EQ(synced.exitCode, 0) << synced.err;
    EXPECT_TRUE(Holds(synced.out, "0 conflicts, 1 not taken")) << synced.out;
    EXPECT_TRUE(Holds(synced.out, "not taken, the file is full (500 events)")) << synced.out;
    EXPECT_EQ(tooltest::Split(tooltest::Slurp(file), '\n').size(), 500u);
    EXPECT_TRUE(Holds(Foreign("list"), "Phone one\nPhone two\n"));
  }
}

TEST_P(SyncServer, TheProgramsLockRefusesTheFile) {
  tooltest::Spit(file, EventsFile({Line("Dentist", 10)}));
  platform::FileLock held;
  ASSERT_EQ(held.Take(file), 0);
  const std::string before = tooltest::Slurp(file);
  const Outcome refused = Sync();
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "vespra-sync: " + file + ": in use by Vespra or another tool; close it there first\n");
  EXPECT_EQ(tooltest::Slurp(file), before);
  EXPECT_EQ(Foreign("list"), "\n");
}

// Answers no calendar server should give, from a server of our own: each a clear message, exit
// 1, and the events file and its state as they were.
TEST(SyncBadAnswers, StopTheSyncWithTheFileUntouched) {
  const std::string big(30 << 20, 'x');
  struct Case { const char* name; std::string answer; const char* error; };
  const Case cases[] = {
      {"malformed XML", caldavtest::HttpBytes("207 Multi-Status", "Content-Type: application/xml\r\n", "<d:multistatus xmlns:d=\"DAV:\"><d:response>"),
       "the listing got malformed XML"},
      {"a login page", caldavtest::HttpBytes("200 OK", "Content-Type: text/html\r\n", "<html><form>Password</form></html>"),
       "the listing got an HTML page instead of a WebDAV answer (a login page? check the URL)"},
      {"30 MB", caldavtest::HttpBytes("207 Multi-Status", "", big), "the answer is larger than 20 MB; stopped"},
      {"a redirect loop", caldavtest::HttpBytes("301 Moved Permanently", "Location: /cal/\r\n", ""),
       "more than 5 redirects (a redirect loop?)"},
  };
  const std::string file = testing::TempDir() + "sync_bad_" + std::to_string(getpid()) + ".EVT";
  const std::string text = EventsFile({Line("Dentist", 10)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tooltest::Spit(file, text);
    FakeServer server([&](const std::string&) { return c.answer; });
    const Outcome refused = tooltest::RunTool("sync", "'" + file + "' " + server.Url() + "/cal/");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(Holds(refused.err, "vespra-sync: " + server.Url() + "/cal/: ")) << refused.err;
    EXPECT_TRUE(Holds(refused.err, c.error)) << refused.err;
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(tooltest::Slurp(file), text);
    EXPECT_FALSE(std::filesystem::exists(file + ".sync"));
  }
  std::remove(file.c_str());
}

TEST(SyncArguments, BadOnesExitWithTwoAndAnotherCalendarsStateIsRefused) {
  const std::string file = testing::TempDir() + "sync_args_" + std::to_string(getpid()) + ".EVT";
  struct Case { std::string arguments; int exitCode; std::string error; };
  const Case cases[] = {
      {"", 2, "vespra-sync: no events file and URL given\n"},
      {"'" + file + "'", 2, "vespra-sync: no URL given\n"},
      {"'" + file + "' http://10.0.0.1/cal/", 2, "plain http:// goes only to this machine"},
      {"'" + file + "' http://127.0.0.1:1/cal/ --bogus", 2, "vespra-sync: --bogus: unknown option\n"},
      {"'" + file + "' http://127.0.0.1:1/cal/ extra", 2, "vespra-sync: extra: one argument too many\n"},
      {"'" + file + "' http://127.0.0.1:1/other/", 1,
       "vespra-sync: " + std::string(file) + ": synced with http://127.0.0.1:1/cal/, not http://127.0.0.1:1/other/"},
  };
  const std::string text = EventsFile({Line("Dentist", 10)});
  tooltest::Spit(file, text);
  tooltest::Spit(file + ".sync", "vespra-sync state 1\r\nurl\thttp://127.0.0.1:1/cal/\r\ntoken\t\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome outcome = tooltest::RunTool("sync", c.arguments);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_TRUE(Holds(outcome.err, c.error)) << outcome.err;
    EXPECT_EQ(tooltest::Slurp(file), text);
  }
  const Outcome help = tooltest::RunTool("sync", "--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(Holds(help.out, "usage: vespra-sync FILE.EVT URL [--dry-run] [--password-command CMD]")) << help.out;
  std::remove(file.c_str());
  std::remove((file + ".sync").c_str());
}

INSTANTIATE_TEST_SUITE_P(BothServers, SyncServer, testing::Values(Kind::kRadicale, Kind::kXandikos),
                         [](const testing::TestParamInfo<Kind>& info) { return caldavtest::NameOf(info.param); });

}  // namespace

#endif
