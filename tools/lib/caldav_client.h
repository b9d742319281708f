#pragma once
// A client of one CalDAV calendar collection: its listing, the bodies of its events in one
// calendar-multiget, its changes since a sync-token, and the writes that are refused when
// another device wrote first. Every result keeps the HTTP status it came with, so that a
// caller tells a 412 from a 404, a 401 or a server error; nothing is thrown.

#include <memory>
#include <string>
#include <vector>

#include "lib/caldav_http.h"

// status: the HTTP status of the answer that decided, 0 where none came. error: "" when the
// request did what it asked; else what went wrong, naming the URL (never a credential).
struct DavResult {
  long status = 0;
  std::string error;
  bool Ok() const { return error.empty(); }
};

struct DavResource {
  std::string href;  // as the server names it
  std::string etag;  // as the server gave it, quotes (and a weak W/) included
  std::string contentType;
};

struct CollectionListing {
  DavResult result;
  std::vector<DavResource> members;  // the resources in the collection, sub-collections left out
  std::string syncToken, ctag;       // "" where the server offers none
};

struct FetchedResource {
  std::string href, etag;
  int status = 0;  // 200, or 404 where it is gone since it was listed
  std::string calendarData;
};

struct MultigetResult {
  DavResult result;
  std::vector<FetchedResource> resources;
};

// The changes since a sync-token, or the whole collection where there was no token or the
// server no longer takes it (full: every member is in changed, removed is empty).
struct SyncChanges {
  DavResult result;
  bool full = false;
  std::vector<DavResource> changed;
  std::vector<std::string> removed;  // hrefs
  std::string syncToken;             // to give next time
};

struct WriteResult {
  DavResult result;
  std::string etag;  // from the answer; "" where the server did not say
};

struct CaldavOpening;

class CaldavClient {
 public:
  // url: the collection; password: "" takes it from the netrc file.
  [[nodiscard]] static CaldavOpening Open(const std::string& url, const CaldavLimits& limits, std::string password);

  [[nodiscard]] CollectionListing List();
  [[nodiscard]] MultigetResult Multiget(const std::vector<std::string>& hrefs);
  [[nodiscard]] SyncChanges ChangesSince(const std::string& syncToken);
  // etag "": a new resource, refused where one exists (If-None-Match: *); else the change is
  // refused (412) where the resource is no longer that ETag (If-Match).
  [[nodiscard]] WriteResult Put(const std::string& href, const std::string& calendar, const std::string& etag);
  // Refused (412) where the resource is no longer that ETag; with etag "" nothing is sent.
  [[nodiscard]] DavResult Delete(const std::string& href, const std::string& etag);
  [[nodiscard]] DavResult MakeCalendar();

  // The href of a new resource for an event: the UID made safe for a path.
  std::string HrefFor(const std::string& uid) const;
  const std::string& Url() const { return http_.Target().url; }
  int Requests() const { return http_.Requests(); }

  CaldavClient(CheckedUrl target, const CaldavLimits& limits, std::string password);

 private:
  HttpAnswer Send(const char* method, const std::string& url, std::string body, std::vector<std::string> headers);
  std::string Resolve(const std::string& href, DavResult& result) const;

  HttpSession http_;
};

struct CaldavOpening {
  std::unique_ptr<CaldavClient> client;
  std::string error;  // the URL refused, and why
};
