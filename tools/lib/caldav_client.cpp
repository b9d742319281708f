#include "lib/caldav_client.h"

#include "lib/caldav_xml.h"

namespace {

constexpr const char* kXmlType = "Content-Type: application/xml; charset=utf-8";

std::string StatusText(long status) {
  switch (status) {
    case 401: return "401 Unauthorized: the user name or password was refused (see ~/.netrc or --password-command)";
    case 403: return "403 Forbidden";
    case 404: return "404 Not Found";
    case 405: return "405 Method Not Allowed: no calendar collection there";
    case 409: return "409 Conflict";
    case 412: return "412 Precondition Failed: another client changed it since it was read";
    default: return status / 100 == 5 ? std::to_string(status) + ": an error of the server" : "HTTP " + std::to_string(status);
  }
}

// The result of an answer whose status should be one of wanted.
DavResult Judge(const HttpAnswer& answer, const char* what, std::initializer_list<long> wanted) {
  if (!answer.error.empty()) return {answer.status, answer.error};
  for (const long status : wanted)
    if (answer.status == status) return {answer.status, ""};
  return {answer.status, answer.url + ": " + what + " was refused: " + StatusText(answer.status)};
}

bool IsHtml(const HttpAnswer& answer) {
  return answer.contentType.rfind("text/html", 0) == 0 || answer.contentType.rfind("application/xhtml", 0) == 0;
}

// A 207 answer read as a multistatus; a login page or broken XML in its place is an error.
DavMultistatus ReadMultistatus(const HttpAnswer& answer, const char* what, DavResult& result) {
  result = Judge(answer, what, {207});
  if (!answer.error.empty() || answer.status / 100 != 2) return {};
  if (IsHtml(answer)) {
    result.error = answer.url + ": " + what + " got an HTML page instead of a WebDAV answer (a login page? check the URL)";
    return {};
  }
  if (answer.status != 207) {
    result.error = answer.url + ": " + what + " got HTTP " + std::to_string(answer.status) +
                   " where a WebDAV server answers 207 Multi-Status";
    return {};
  }
  DavMultistatus multistatus = ParseMultistatus(answer.body);
  if (!multistatus.error.empty()) result.error = answer.url + ": " + what + " got " + multistatus.error;
  return multistatus;
}

bool IsSuccess(int status) { return status / 100 == 2; }

}  // namespace

CaldavClient::CaldavClient(CheckedUrl target, const CaldavLimits& limits, std::string password)
    : http_(std::move(target), limits, std::move(password)) {}

CaldavOpening CaldavClient::Open(const std::string& url, const CaldavLimits& limits, std::string password) {
  CheckedUrl target = CheckCollectionUrl(url);
  if (!target.error.empty()) return {nullptr, target.error};
  if (!password.empty() && target.user.empty())
    return {nullptr, target.url + ": the URL names no user for the password (user@host)"};
  return {std::make_unique<CaldavClient>(std::move(target), limits, std::move(password)), ""};
}

HttpAnswer CaldavClient::Send(const char* method, const std::string& url, std::string body,
                              std::vector<std::string> headers) {
  return http_.Send({method, url, std::move(body), std::move(headers)});
}

// An href of an answer as the URL to ask for it; one on another server is refused.
std::string CaldavClient::Resolve(const std::string& href, DavResult& result) const {
  CURLU* url = curl_url();
  char* text = nullptr;
  if (curl_url_set(url, CURLUPART_URL, Url().c_str(), 0) == CURLUE_OK &&
      curl_url_set(url, CURLUPART_URL, href.c_str(), 0) == CURLUE_OK)
    curl_url_get(url, CURLUPART_URL, &text, 0);
  std::string resolved = text != nullptr ? text : "";
  curl_free(text);
  curl_url_cleanup(url);
  if (resolved.empty() || OriginOf(resolved) != http_.Target().origin) {
    result.error = Url() + ": the server names a resource elsewhere: " + href;
    return "";
  }
  return resolved;
}

std::string CaldavClient::HrefFor(const std::string& uid) const {
  char* escaped = curl_easy_escape(nullptr, uid.c_str(), static_cast<int>(uid.size()));
  std::string href = http_.Target().path + escaped + ".ics";
  curl_free(escaped);
  return href;
}

CollectionListing CaldavClient::List() {
  CollectionListing listing;
  const DavMultistatus multistatus =
      ReadMultistatus(Send("PROPFIND", Url(), PropfindBody(), {kXmlType, "Depth: 1"}), "the listing", listing.result);
  if (!listing.result.Ok()) return listing;
  bool tokenTaken = false;
  for (const DavEntry& entry : multistatus.entries) {
    const std::string url = Resolve(entry.href, listing.result);
    if (!listing.result.Ok()) return listing;
    if (entry.collection) {
      if (!tokenTaken || url == Url()) listing.syncToken = entry.syncToken, listing.ctag = entry.ctag;
      tokenTaken = tokenTaken || url == Url();
    } else if (IsSuccess(entry.status)) {
      listing.members.push_back({entry.href, entry.etag, entry.contentType});
    }
  }
  return listing;
}

MultigetResult CaldavClient::Multiget(const std::vector<std::string>& hrefs) {
  MultigetResult fetched;
  if (hrefs.empty()) return fetched;
  const DavMultistatus multistatus = ReadMultistatus(
      Send("REPORT", Url(), MultigetBody(hrefs), {kXmlType, "Depth: 1"}), "the calendar-multiget", fetched.result);
  if (!fetched.result.Ok()) return fetched;
  for (const DavEntry& entry : multistatus.entries)
    fetched.resources.push_back({entry.href, entry.etag, entry.status, entry.calendarData});
  return fetched;
}

SyncChanges CaldavClient::ChangesSince(const std::string& syncToken) {
  SyncChanges changes;
  if (!syncToken.empty()) {
    const HttpAnswer answer = Send("REPORT", Url(), SyncCollectionBody(syncToken), {kXmlType, "Depth: 0"});
    if (!answer.error.empty()) return {{answer.status, answer.error}, false, {}, {}, ""};
    // Whatever the server makes of the token (RFC 6578 has 403 valid-sync-token, some answer 409,
    // Xandikos 500), the whole listing is still right.
    const DavMultistatus multistatus = ReadMultistatus(answer, "the sync-collection", changes.result);
    bool listInstead = !changes.result.Ok() || multistatus.syncToken.empty();
    for (const DavEntry& entry : multistatus.entries) {
      if (entry.status == 507) listInstead = true;  // more changes than one answer holds
      else if (entry.status == 404) changes.removed.push_back(entry.href);
      else if (IsSuccess(entry.status) && !entry.collection) changes.changed.push_back({entry.href, entry.etag, entry.contentType});
    }
    changes.syncToken = multistatus.syncToken;
    if (!listInstead) return changes;
  }
  CollectionListing listing = List();
  return {listing.result, true, std::move(listing.members), {}, listing.syncToken};
}

WriteResult CaldavClient::Put(const std::string& href, const std::string& calendar, const std::string& etag) {
  DavResult where;
  const std::string url = Resolve(href, where);
  if (!where.Ok()) return {where, ""};
  const HttpAnswer answer = Send("PUT", url, calendar,
                                 {"Content-Type: text/calendar; charset=utf-8",
                                  etag.empty() ? "If-None-Match: *" : "If-Match: " + etag});
  return {Judge(answer, etag.empty() ? "the new event" : "the change", {200, 201, 204}), answer.etag};
}

DavResult CaldavClient::Delete(const std::string& href, const std::string& etag) {
  DavResult result;
  const std::string url = Resolve(href, result);
  if (!result.Ok()) return result;
  if (etag.empty()) return {0, url + ": no ETag to delete it with, so it is left on the server"};
  return Judge(Send("DELETE", url, "", {"If-Match: " + etag}), "the deletion", {200, 204});
}

DavResult CaldavClient::MakeCalendar() { return Judge(Send("MKCALENDAR", Url(), "", {}), "the new calendar", {201}); }
