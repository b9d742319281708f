#pragma once
// The HTTP under the CalDAV client, through libcurl: which URLs it talks to, with what
// credentials, and within which bounds. Certificates are checked against the system's store
// (libcurl's default, never turned off); plain http:// goes only to this machine, to the
// addresses checked before the first request (pinned with CURLOPT_RESOLVE, so a second lookup
// cannot move it elsewhere); redirects are followed only on the same server, so credentials
// never reach another one.

#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

struct CaldavLimits {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 60000;  // per request, redirects each counted apart
  long mostResponseBytes = 20L << 20;
  std::string netrcFile;  // "": the user's ~/.netrc
};

// A collection URL as the transport takes it, or why it is refused.
struct CheckedUrl {
  std::string url;     // without user name, its path ending in "/": the form every message names
  std::string path;    // the collection's path, ending in "/"
  std::string origin;  // scheme://host:port, where redirects may lead
  std::string user;    // the URL's user name, "" where ~/.netrc names it
  std::string pin;     // "host:port:address,..." for a plain-http host name, else ""
  std::string error;
};

[[nodiscard]] CheckedUrl CheckCollectionUrl(const std::string& url);
// "scheme://host:port" of url, the port given even where the URL leaves it out; "" for no URL.
std::string OriginOf(const std::string& url);

struct HttpRequest {
  const char* method = "GET";
  std::string url;
  std::string body;  // sent when not empty
  std::vector<std::string> headers;
};

struct HttpAnswer {
  long status = 0;  // 0: no answer
  std::string url;  // the URL that answered, after redirects
  std::string body, contentType, etag;
  std::string error;  // "" where an answer came; else what went wrong, naming the URL
};

class HttpSession {
 public:
  // password: "" takes it from the netrc file, if it names the host.
  HttpSession(CheckedUrl target, CaldavLimits limits, std::string password);
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  [[nodiscard]] HttpAnswer Send(const HttpRequest& request);
  int Requests() const { return requests_; }
  const CheckedUrl& Target() const { return target_; }
  struct Exchange;  // one request's buffers, filled by libcurl's callbacks

 private:
  HttpAnswer SendOnce(const HttpRequest& request, const std::string& url, std::string& location);
  void SetOptions(const HttpRequest& request, const std::string& url, Exchange& exchange);

  CheckedUrl target_;
  CaldavLimits limits_;
  std::string password_;
  CURL* curl_;
  curl_slist* pin_ = nullptr;
  int requests_ = 0;
};
