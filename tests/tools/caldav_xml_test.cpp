// The WebDAV XML of the CalDAV client: the answers of real servers, with their different
// namespace spellings, read the same; what is not a multistatus says what it is instead.
#ifdef VESPRA_HAVE_CALDAV

#include "lib/caldav_xml.h"

#include <gtest/gtest.h>

namespace {

// Radicale's listing: DAV: as the default namespace, properties it lacks in a 404 propstat.
constexpr const char* kRadicaleListing =
    "<?xml version='1.0' encoding='utf-8'?>\n<multistatus xmlns=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\" "
    "xmlns:CS=\"http://calendarserver.org/ns/\"><response><href>/alice/cal/</href><propstat><prop><resourcetype>"
    "<C:calendar /><collection /></resourcetype><getetag>\"20fd\"</getetag><getcontenttype>text/calendar"
    "</getcontenttype><sync-token>http://radicale.org/ns/sync/e272</sync-token><CS:getctag>\"20fd\"</CS:getctag>"
    "</prop><status>HTTP/1.1 200 OK</status></propstat></response><response><href>/alice/cal/e1%40x.ics</href>"
    "<propstat><prop><resourcetype /><getetag>\"eea4\"</getetag><getcontenttype>text/calendar;charset=utf-8;"
    "component=VEVENT</getcontenttype></prop><status>HTTP/1.1 200 OK</status></propstat><propstat><prop>"
    "<sync-token>stale</sync-token><CS:getctag /></prop><status>HTTP/1.1 404 Not Found</status></propstat>"
    "</response></multistatus>";

// Xandikos's multiget: prefixed names, the status before the prop, a missing href with its own status.
constexpr const char* kXandikosMultiget =
    "<ns0:multistatus xmlns:ns0=\"DAV:\" xmlns:ns1=\"urn:ietf:params:xml:ns:caldav\"><ns0:response><ns0:href>"
    "/user/calendars/c/e1.ics</ns0:href><ns0:propstat><ns0:status>HTTP/1.1 200 OK</ns0:status><ns0:prop>"
    "<ns0:getetag>\"a6f8\"</ns0:getetag><ns1:calendar-data>BEGIN:VCALENDAR\nSUMMARY:One &amp; two\nEND:VCALENDAR\n"
    "</ns1:calendar-data></ns0:prop></ns0:propstat></ns0:response><ns0:response><ns0:href>/user/calendars/c/nope.ics"
    "</ns0:href><ns0:status>HTTP/1.1 404 Not Found</ns0:status></ns0:response><ns0:sync-token>8a9c</ns0:sync-token>"
    "</ns0:multistatus>";

TEST(CaldavXml, ReadsTheAnswersOfBothServers) {
  const DavMultistatus listing = ParseMultistatus(kRadicaleListing);
  ASSERT_EQ(listing.error, "");
  ASSERT_EQ(listing.entries.size(), 2u);
  EXPECT_TRUE(listing.entries[0].collection);
  EXPECT_EQ(listing.entries[0].syncToken, "http://radicale.org/ns/sync/e272");
  EXPECT_EQ(listing.entries[0].ctag, "\"20fd\"");
  const DavEntry& member = listing.entries[1];
  EXPECT_FALSE(member.collection);
  EXPECT_EQ(member.href, "/alice/cal/e1%40x.ics");
  EXPECT_EQ(member.status, 200);
  EXPECT_EQ(member.etag, "\"eea4\"");
  EXPECT_EQ(member.contentType, "text/calendar;charset=utf-8;component=VEVENT");
  EXPECT_EQ(member.syncToken, "") << "a property in a 404 propstat is not there";

  const DavMultistatus fetched = ParseMultistatus(kXandikosMultiget);
  ASSERT_EQ(fetched.error, "");
  ASSERT_EQ(fetched.entries.size(), 2u);
  EXPECT_EQ(fetched.entries[0].etag, "\"a6f8\"");
  EXPECT_EQ(fetched.entries[0].calendarData, "BEGIN:VCALENDAR\nSUMMARY:One & two\nEND:VCALENDAR\n");
  EXPECT_EQ(fetched.entries[1].href, "/user/calendars/c/nope.ics");
  EXPECT_EQ(fetched.entries[1].status, 404);
  EXPECT_EQ(fetched.syncToken, "8a9c");
}

TEST(CaldavXml, SaysWhatCameInsteadOfAMultistatus) {
  struct Case { const char* text; const char* errorStart; };
  const Case cases[] = {
      {"", "an empty answer"},
      {" \n", "malformed XML (line 2: Start tag expected"},
      {"<d:multistatus xmlns:d=\"DAV:\"><d:response>", "malformed XML (line 1: "},
      {"<html><body><form>Log in</form></body></html>", "XML but no WebDAV multistatus (its root is <html>)"},
      {"<multistatus><response/></multistatus>", "XML but no WebDAV multistatus (its root is <multistatus>)"},
      {"<!DOCTYPE m [<!ENTITY a \"aaaa\">]><d:multistatus xmlns:d=\"DAV:\">&a;</d:multistatus>",
       "XML with a document type declaration"},
      {"<!DOCTYPE m SYSTEM \"file:///etc/passwd\"><d:multistatus xmlns:d=\"DAV:\"/>",
       "XML with a document type declaration"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DavMultistatus answer = ParseMultistatus(c.text);
    EXPECT_EQ(answer.error.rfind(c.errorStart, 0), 0u) << answer.error;
    EXPECT_TRUE(answer.entries.empty());
  }
}

TEST(CaldavXml, RequestBodiesEscapeWhatTheyCarry) {
  const std::string body = MultigetBody({"/cal/a&b.ics", "/cal/<c>.ics"});
  EXPECT_NE(body.find("<d:href>/cal/a&amp;b.ics</d:href><d:href>/cal/&lt;c&gt;.ics</d:href>"), std::string::npos)
      << body;
  EXPECT_NE(body.find("<c:calendar-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"),
            std::string::npos)
      << body;
  const std::string sync = SyncCollectionBody("http://radicale.org/ns/sync/1&2");
  EXPECT_NE(sync.find("<d:sync-token>http://radicale.org/ns/sync/1&amp;2</d:sync-token><d:sync-level>1</d:sync-level>"),
            std::string::npos)
      << sync;
  EXPECT_NE(PropfindBody().find("<cs:getctag/>"), std::string::npos) << PropfindBody();
}

}  // namespace

#endif
