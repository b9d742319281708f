// The CalDAV client's transport: the URLs it refuses, the password command, and what it makes
// of answers no real server gives, from a fake server of our own on 127.0.0.1.
#ifdef VESPRA_HAVE_CALDAV

#include <gtest/gtest.h>

#include <chrono>

#include "caldav_servers.h"
#include "lib/caldav_password.h"

namespace {

using caldavtest::FakeServer;
using caldavtest::HttpBytes;

constexpr const char* kListing =
    "<d:multistatus xmlns:d=\"DAV:\"><d:response><d:href>/cal/</d:href><d:propstat><d:prop><d:resourcetype>"
    "<d:collection/></d:resourcetype><d:sync-token>token-2</d:sync-token></d:prop><d:status>HTTP/1.1 200 OK"
    "</d:status></d:propstat></d:response><d:response><d:href>/cal/a.ics</d:href><d:propstat><d:prop>"
    "<d:getetag>\"e1\"</d:getetag></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>"
    "</d:multistatus>";

CaldavLimits Quick() {
  CaldavLimits limits;
  limits.connectTimeoutMs = 1000;
  limits.totalTimeoutMs = 1500;
  limits.netrcFile = "/dev/null";
  return limits;
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CaldavTransport, TakesHttpsAnywhereAndPlainHttpOnlyToThisMachine) {
  struct Case { const char* url; const char* error; const char* checkedUrl; const char* user; const char* pin; };
  const Case cases[] = {
      {"https://cal.example.org/dav/cal", "", "https://cal.example.org/dav/cal/", "", ""},
      {"https://bob@cal.example.org/dav/", "", "https://cal.example.org/dav/", "bob", ""},
      {"http://127.0.0.1:5232/alice/cal/", "", "http://127.0.0.1:5232/alice/cal/", "", ""},
      {"http://127.45.6.7/x/", "", "http://127.45.6.7/x/", "", ""},
      {"http://[::1]:8080/cal", "", "http://[::1]:8080/cal/", "", ""},
      {"http://alice%40home@localhost:5232/cal/", "", "http://localhost:5232/cal/", "alice@home", "localhost:5232:"},
      {"http://10.0.0.1/cal/", "plain http:// goes only to this machine (127.0.0.0/8, ::1, localhost), and 10.0.0.1 is 10.0.0.1", "", "", ""},
      {"http://192.168.1.20:5232/cal/", "plain http:// goes only to this machine", "", "", ""},
      {"http://[fe80::1]/cal/", "plain http:// goes only to this machine", "", "", ""},
      {"http://alice:hunter2@127.0.0.1/cal/", "a URL holding a password is refused", "", "", ""},
      {"ftp://127.0.0.1/cal/", "only http:// and https://", "", "", ""},
      {"not a url", "not a url is not a URL", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const CheckedUrl checked = CheckCollectionUrl(c.url);
    if (*c.error == '\0') {
      EXPECT_EQ(checked.error, "");
      EXPECT_EQ(checked.url, c.checkedUrl);
      EXPECT_EQ(checked.user, c.user);
      EXPECT_EQ(checked.pin.rfind(c.pin, 0), 0u) << checked.pin;
      if (*c.pin == '\0') {
        EXPECT_EQ(checked.pin, "");
      }
    } else {
      EXPECT_TRUE(Holds(checked.error, c.error)) << checked.error;
      EXPECT_FALSE(Holds(checked.error, "hunter2")) << checked.error;
    }
  }
  // localhost is pinned to the loopback addresses it was checked on, nothing else.
  const std::string pin = CheckCollectionUrl("http://localhost:5232/cal/").pin;
  EXPECT_TRUE(Holds(pin, "127.0.0.1") || Holds(pin, "[::1]")) << pin;
}

TEST(CaldavTransport, ThePasswordIsTheFirstLineOfACommandRunWithoutAShell) {
  struct Case { const char* command; int timeoutMs; const char* password; const char* error; };
  const Case cases[] = {
      {"echo s3cret", 2000, "s3cret", ""},
      {"  echo \t two   words ", 2000, "two words", ""},
      {"echo $HOME;ls|cat", 2000, "$HOME;ls|cat", ""},  // no shell: nothing expanded, nothing piped
      {"printf first\\nsecond", 2000, "first", ""},
      {"printf with\\r\\n", 2000, "with", ""},
      {"false", 2000, "", "the password command \"false\" failed (exit status 1)"},
      {"true", 2000, "", "the password command \"true\" printed no password"},
      {"vespra-no-such-command x", 2000, "", "the password command \"vespra-no-such-command x\" could not be started: No such file or directory"},
      {"sleep 5", 200, "", "the password command \"sleep 5\" gave no password within 0.2 s"},
      {" ", 2000, "", "the password command is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const auto start = std::chrono::steady_clock::now();
    const PasswordOutcome outcome = RunPasswordCommand(c.command, c.timeoutMs);
    EXPECT_EQ(outcome.password, c.password);
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(c.timeoutMs + 500));
  }
}

TEST(CaldavTransport, AnswersThatAreNoCalendarGiveAClearErrorInTime) {
  const std::string big(30 << 20, 'x');
  struct Case { const char* name; std::string answer; const char* error; long status; };
  const Case cases[] = {
      {"malformed XML", HttpBytes("207 Multi-Status", "Content-Type: application/xml\r\n", "<d:multistatus xmlns:d=\"DAV:\"><d:response>"),
       "the listing got malformed XML (line 1: ", 207},
      {"a login page", HttpBytes("200 OK", "Content-Type: text/html; charset=utf-8\r\n", "<html><form>Password</form></html>"),
       "the listing got an HTML page instead of a WebDAV answer (a login page? check the URL)", 200},
      {"30 MB said", HttpBytes("207 Multi-Status", "", big), "the answer is larger than 20 MB; stopped", 0},
      {"30 MB unsaid", "HTTP/1.1 207 Multi-Status\r\nConnection: close\r\n\r\n" + big,
       "the answer is larger than 20 MB; stopped", 0},
      {"a redirect loop", "", "more than 5 redirects (a redirect loop?)", 301},
      {"no answer", "", "no complete answer within 1.5 s", 0},
      {"a server error", HttpBytes("503 Service Unavailable", "", ""), "the listing was refused: 503: an error of the server", 503},
      {"not WebDAV", HttpBytes("405 Method Not Allowed", "", ""), "the listing was refused: 405 Method Not Allowed", 405},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool loop = std::string(c.name) == "a redirect loop";
    FakeServer server([&](const std::string&) {
      return loop ? HttpBytes("301 Moved Permanently", "Location: /cal/\r\n", "") : c.answer;
    });
    CaldavOpening opening = CaldavClient::Open(server.Url() + "/cal/", Quick(), "");
    ASSERT_TRUE(opening.client) << opening.error;
    const auto start = std::chrono::steady_clock::now();
    const CollectionListing listing = opening.client->List();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(listing.result.error.rfind(server.Url() + "/cal/: ", 0), 0u) << listing.result.error;
    EXPECT_TRUE(Holds(listing.result.error, c.error)) << listing.result.error;
    EXPECT_EQ(listing.result.status, c.status);
    EXPECT_TRUE(listing.members.empty());
  }
}

// Everything the client printed on its standard output and error while fn ran.
template <typename Fn>
std::string Printed(Fn fn) {
  const std::string path = testing::TempDir() + "caldav_printed_" + std::to_string(getpid());
  fflush(stdout);
  fflush(stderr);
  const int saved[2] = {dup(1), dup(2)};
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(file, 1);
  dup2(file, 2);
  fn();
  fflush(stdout);
  fflush(stderr);
  dup2(saved[0], 1);
  dup2(saved[1], 2);
  close(saved[0]);
  close(saved[1]);
  close(file);
  std::ifstream in(path);
  std::string printed(std::istreambuf_iterator<char>(in), {});
  std::remove(path.c_str());
  return printed;
}

TEST(CaldavTransport, CredentialsGoOnlyToTheServerNamedAndAreNeverShown) {
  FakeServer elsewhere([](const std::string&) { return HttpBytes("207 Multi-Status", "", kListing); }, "127.0.0.2");
  FakeServer server([&](const std::string& request) {
    if (Holds(request, "PROPFIND /moved/ ")) return HttpBytes("207 Multi-Status", "Content-Type: application/xml\r\n", kListing);
    if (Holds(request, "PROPFIND /cal/ ")) return HttpBytes("301 Moved Permanently", "Location: /moved/\r\n", "");
    if (Holds(request, "PROPFIND /away/ ")) return HttpBytes("302 Found", "Location: " + elsewhere.Url() + "/cal/\r\n", "");
    return HttpBytes("401 Unauthorized", "WWW-Authenticate: Basic realm=\"cal\"\r\n", "");
  });
  const std::string password = "correct horse";
  PasswordOutcome given = RunPasswordCommand("echo " + password, 2000);
  ASSERT_EQ(given.password, password);
  const std::string host = server.Url().substr(7);
  std::vector<std::string> errors;
  const std::string printed = Printed([&] {
    CaldavOpening opening = CaldavClient::Open("http://alice@" + host + "/cal/", Quick(), given.password);
    ASSERT_TRUE(opening.client) << opening.error;
    const CollectionListing followed = opening.client->List();  // a redirect on the same server
    EXPECT_TRUE(followed.result.Ok()) << followed.result.error;
    EXPECT_EQ(followed.members.size(), 1u);
    EXPECT_EQ(followed.syncToken, "token-2");
    CaldavOpening away = CaldavClient::Open("http://alice@" + host + "/away/", Quick(), given.password);
    errors.push_back(away.client->List().result.error);
    CaldavOpening refused = CaldavClient::Open("http://alice@" + host + "/other/", Quick(), given.password);
    const CollectionListing unauthorized = refused.client->List();
    EXPECT_EQ(unauthorized.result.status, 401);
    errors.push_back(unauthorized.result.error);
  });
  EXPECT_TRUE(Holds(errors[0], " redirects to " + elsewhere.Url() + "/cal/, on another server, which is not given the credentials"))
      << errors[0];
  EXPECT_TRUE(Holds(errors[1], "401 Unauthorized")) << errors[1];
  EXPECT_TRUE(elsewhere.Requests().empty()) << elsewhere.Requests()[0];
  const std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 4u);
  for (const std::string& request : requests)
    EXPECT_TRUE(Holds(request, "Authorization: Basic YWxpY2U6Y29ycmVjdCBob3JzZQ==\r\n")) << request;
  for (const std::string& shown : {printed, errors[0], errors[1]}) {
    EXPECT_FALSE(Holds(shown, password)) << shown;
    EXPECT_FALSE(Holds(shown, "YWxpY2U6Y29ycmVjdCBob3JzZQ")) << shown;
  }
}

TEST(CaldavTransport, ThePasswordComesFromTheNetrcFileForTheUserOfTheUrl) {
  FakeServer server([](const std::string&) { return HttpBytes("207 Multi-Status", "", kListing); });
  const std::string netrc = testing::TempDir() + "caldav_netrc_" + std::to_string(getpid());
  std::ofstream(netrc) << "machine 127.0.0.1 login bob password other\nmachine 127.0.0.1 login alice password Tr0ub4dor&3\n";
  CaldavLimits limits = Quick();
  limits.netrcFile = netrc;
  const std::string host = server.Url().substr(7);
  ASSERT_TRUE(CaldavClient::Open("http://alice@" + host + "/cal/", limits, "").client->List().result.Ok());
  ASSERT_TRUE(CaldavClient::Open("http://" + host + "/cal/", limits, "").client->List().result.Ok());
  std::remove(netrc.c_str());
  const std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(Holds(requests[0], "Authorization: Basic YWxpY2U6VHIwdWI0ZG9yJjM=\r\n")) << requests[0];
  EXPECT_TRUE(Holds(requests[1], "Authorization: Basic Ym9iOm90aGVy\r\n")) << requests[1];  // bob:other, the first
  EXPECT_FALSE(CaldavClient::Open("http://" + host + "/cal/", Quick(), "a password").client)
      << "a password needs the user it belongs to";
}

TEST(CaldavTransport, AHostNameIsReachedOnTheAddressesItWasCheckedOn) {
  FakeServer server([](const std::string&) { return HttpBytes("207 Multi-Status", "", kListing); });
  const std::string port = server.Url().substr(server.Url().rfind(':') + 1);
  CaldavOpening local = CaldavClient::Open("http://localhost:" + port + "/cal/", Quick(), "");
  ASSERT_TRUE(local.client) << local.error;
  EXPECT_TRUE(local.client->List().result.Ok());
  // A name no resolver knows reaches the server only through the pin.
  CheckedUrl pinned = CheckCollectionUrl(server.Url() + "/cal/");
  pinned.url = "http://calendar.vespra.invalid:" + port + "/cal/";
  pinned.origin = OriginOf(pinned.url);
  pinned.pin = "calendar.vespra.invalid:" + port + ":127.0.0.1";
  HttpSession session(pinned, Quick(), "");
  const HttpAnswer answer = session.Send({"PROPFIND", pinned.url, "", {"Depth: 1"}});
  EXPECT_EQ(answer.error, "");
  EXPECT_EQ(answer.status, 207);
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_TRUE(Holds(server.Requests()[1], "Host: calendar.vespra.invalid:" + port + "\r\n")) << server.Requests()[1];
}

TEST(CaldavTransport, ARefusedSyncTokenFallsBackToTheWholeListing) {
  FakeServer server([](const std::string& request) {
    if (Holds(request, "REPORT "))
      return HttpBytes("403 Forbidden", "Content-Type: text/xml\r\n",
                       "<?xml version='1.0'?>\n<error xmlns=\"DAV:\"><valid-sync-token /></error>");
    return HttpBytes("207 Multi-Status", "", kListing);
  });
  CaldavOpening opening = CaldavClient::Open(server.Url() + "/cal/", Quick(), "");
  const SyncChanges changes = opening.client->ChangesSince("token-1");
  ASSERT_TRUE(changes.result.Ok()) << changes.result.error;
  EXPECT_TRUE(changes.full);
  ASSERT_EQ(changes.changed.size(), 1u);
  EXPECT_EQ(changes.changed[0].href, "/cal/a.ics");
  EXPECT_EQ(changes.changed[0].etag, "\"e1\"");
  EXPECT_EQ(changes.syncToken, "token-2");
  const std::vector<std::string> requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(Holds(requests[0], "REPORT /cal/ HTTP/1.1\r\n") && Holds(requests[0], "Depth: 0\r\n")) << requests[0];
  EXPECT_TRUE(Holds(requests[0], "<d:sync-token>token-1</d:sync-token>")) << requests[0];
  EXPECT_TRUE(Holds(requests[1], "PROPFIND /cal/ HTTP/1.1\r\n") && Holds(requests[1], "Depth: 1\r\n")) << requests[1];
}

}  // namespace

#endif
