#pragma once
// The WebDAV XML a CalDAV client sends and reads, through libxml2: the bodies of PROPFIND,
// calendar-multiget and sync-collection, and the multistatus answers to them.

#include <string>
#include <string_view>
#include <vector>

// One <response> of a multistatus: a member of the collection, the collection itself, a
// fetched resource or a removed one. Properties count only from a propstat that says 2xx.
struct DavEntry {
  std::string href;  // as the server wrote it, blanks around it dropped
  int status = 0;    // the response's own status, else 200 where a propstat was 2xx, else the first propstat's
  bool collection = false;
  std::string etag, contentType, syncToken, ctag, calendarData;
};

struct DavMultistatus {
  std::vector<DavEntry> entries;
  std::string syncToken;  // the new token a sync-collection answer ends with
  std::string error;      // "" when the text was a multistatus; else what it was instead
};

[[nodiscard]] DavMultistatus ParseMultistatus(std::string_view xml);

std::string PropfindBody();
std::string MultigetBody(const std::vector<std::string>& hrefs);
std::string SyncCollectionBody(const std::string& syncToken);
