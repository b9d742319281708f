#include "lib/caldav_http.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <sstream>

namespace {

constexpr int kMostRedirects = 5;

struct UrlFree {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlFree>;

std::string Part(CURLU* url, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, flags) != CURLUE_OK) return "";
  std::string value = text;
  curl_free(text);
  return value;
}

std::string Seconds(long ms) { return (std::ostringstream() << ms / 1000.0).str() + " s"; }

bool IsLoopback(const sockaddr* address) {
  if (address->sa_family == AF_INET)
    return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
  if (address->sa_family != AF_INET6) return false;
  const in6_addr& six = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
  if (IN6_IS_ADDR_LOOPBACK(&six)) return true;
  return IN6_IS_ADDR_V4MAPPED(&six) && six.s6_addr[12] == 127;
}

std::string AddressText(const sockaddr* address) {
  char text[INET6_ADDRSTRLEN] = "";
  const void* raw = address->sa_family == AF_INET
                        ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(address)->sin_addr)
                        : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
  inet_ntop(address->sa_family, raw, text, sizeof text);
  return address->sa_family == AF_INET6 ? "[" + std::string(text) + "]" : text;
}

// Plain http:// only to this machine: every address the host has must be a loopback one. A
// host name gets the pin that keeps libcurl on the addresses checked here.
std::string CheckLoopback(const std::string& host, const std::string& port, std::string& pin) {
  const std::string bare = host.size() > 2 && host.front() == '[' ? host.substr(1, host.size() - 2) : host;
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(bare.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
    return "the host " + host + " cannot be found";
  std::string addresses, refused;
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
    const std::string text = AddressText(a->ai_addr);
    if (!IsLoopback(a->ai_addr)) refused = text;
    if (addresses.find(text) == std::string::npos) addresses += (addresses.empty() ? "" : ",") + text;
  }
  freeaddrinfo(found);
  if (!refused.empty())
    return "plain http:// goes only to this machine (127.0.0.0/8, ::1, localhost), and " + host + " is " + refused +
           ": use https://";
  hints.ai_flags = AI_NUMERICHOST;
  if (getaddrinfo(bare.c_str(), nullptr, &hints, &found) == 0) freeaddrinfo(found);
  else pin = host + ":" + port + ":" + addresses;
  return "";
}

}  // namespace

std::string OriginOf(const std::string& url) {
  Url parsed(curl_url());
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return "";
  return Part(parsed.get(), CURLUPART_SCHEME) + "://" + Part(parsed.get(), CURLUPART_HOST) + ":" +
         Part(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
}

CheckedUrl CheckCollectionUrl(const std::string& url) {
  CheckedUrl checked;
  Url parsed(curl_url());
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    checked.error = url + " is not a URL";
    return checked;
  }
  const std::string scheme = Part(parsed.get(), CURLUPART_SCHEME);
  checked.user = Part(parsed.get(), CURLUPART_USER, CURLU_URLDECODE);
  const bool holdsPassword = !Part(parsed.get(), CURLUPART_PASSWORD).empty();
  curl_url_set(parsed.get(), CURLUPART_USER, nullptr, 0);
  curl_url_set(parsed.get(), CURLUPART_PASSWORD, nullptr, 0);
  curl_url_set(parsed.get(), CURLUPART_FRAGMENT, nullptr, 0);
  const std::string path = Part(parsed.get(), CURLUPART_PATH);
  if (path.empty() || path.back() != '/') curl_url_set(parsed.get(), CURLUPART_PATH, (path + "/").c_str(), 0);
  checked.path = Part(parsed.get(), CURLUPART_PATH);
  checked.url = Part(parsed.get(), CURLUPART_URL);
  checked.origin = OriginOf(checked.url);
  if (holdsPassword)
    checked.error = checked.url + ": a URL holding a password is refused (it shows in the list of processes): put "
                                  "it in ~/.netrc or give --password-command";
  else if (scheme != "http" && scheme != "https")
    checked.error = checked.url + ": only http:// and https:// reach a calendar server";
  else if (scheme == "http")
    if (const std::string refused = CheckLoopback(Part(parsed.get(), CURLUPART_HOST),
                                                  Part(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT), checked.pin);
        !refused.empty())
      checked.error = checked.url + ": " + refused;
  return checked;
}

// One request's buffers: the answer's body up to the bound, the headers, libcurl's error text.
struct HttpSession::Exchange {
  std::string url;  // as libcurl is given it
  std::string body;
  long most = 0;
  bool tooLarge = false;
  curl_slist* headers = nullptr;
  char error[CURL_ERROR_SIZE] = "";
  ~Exchange() { curl_slist_free_all(headers); }
};

namespace {

size_t TakeBody(char* data, size_t size, size_t count, void* exchangeAddress) {
  auto& exchange = *static_cast<HttpSession::Exchange*>(exchangeAddress);
  const size_t bytes = size * count;
  if (exchange.body.size() + bytes > static_cast<size_t>(exchange.most)) {
    exchange.tooLarge = true;
    return 0;  // stops the transfer
  }
  exchange.body.append(data, bytes);
  return bytes;
}

// libcurl looks up the password of a netrc login only for a user named in the URL itself.
std::string WithUser(const std::string& url, const std::string& user) {
  Url parsed(curl_url());
  curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0);
  curl_url_set(parsed.get(), CURLUPART_USER, user.c_str(), CURLU_URLENCODE);
  return Part(parsed.get(), CURLUPART_URL);
}

std::string Header(CURL* curl, const char* name) {
  curl_header* header = nullptr;
  return curl_easy_header(curl, name, 0, CURLH_HEADER, -1, &header) == CURLHE_OK ? header->value : "";
}

}  // namespace

HttpSession::HttpSession(CheckedUrl target, CaldavLimits limits, std::string password)
    : target_(std::move(target)), limits_(std::move(limits)), password_(std::move(password)), curl_(curl_easy_init()) {
  if (!target_.pin.empty()) pin_ = curl_slist_append(nullptr, target_.pin.c_str());
}

HttpSession::~HttpSession() {
  curl_easy_cleanup(curl_);
  curl_slist_free_all(pin_);
  explicit_bzero(password_.data(), password_.size());
}

void HttpSession::SetOptions(const HttpRequest& request, const std::string& url, Exchange& exchange) {
  curl_easy_reset(curl_);  // keeps the open connection, drops the last request's options
  exchange.url = password_.empty() && !target_.user.empty() ? WithUser(url, target_.user) : url;
  curl_easy_setopt(curl_, CURLOPT_URL, exchange.url.c_str());
  curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, request.method);
  curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
  curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
  curl_easy_setopt(curl_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.mostResponseBytes));
  curl_easy_setopt(curl_, CURLOPT_USERAGENT, "vespra-sync");
  curl_easy_setopt(curl_, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, exchange.error);
  curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, TakeBody);
  curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &exchange);
  exchange.most = limits_.mostResponseBytes;
  // Basic, sent with the first request: every request costs one round trip, never two.
  curl_easy_setopt(curl_, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
  if (!password_.empty()) {
    curl_easy_setopt(curl_, CURLOPT_USERNAME, target_.user.c_str());
    curl_easy_setopt(curl_, CURLOPT_PASSWORD, password_.c_str());
  } else {
    curl_easy_setopt(curl_, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_OPTIONAL));
    if (!limits_.netrcFile.empty()) curl_easy_setopt(curl_, CURLOPT_NETRC_FILE, limits_.netrcFile.c_str());
  }
  if (pin_ != nullptr) curl_easy_setopt(curl_, CURLOPT_RESOLVE, pin_);
  if (target_.origin.rfind("http:", 0) == 0) curl_easy_setopt(curl_, CURLOPT_PROXY, "");  // this machine: no proxy between
  for (const std::string& header : request.headers) exchange.headers = curl_slist_append(exchange.headers, header.c_str());
  if (!request.body.empty()) {
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    exchange.headers = curl_slist_append(exchange.headers, "Expect:");  // no wait for a 100 Continue
  }
  curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, exchange.headers);
}

HttpAnswer HttpSession::SendOnce(const HttpRequest& request, const std::string& url, std::string& location) {
  if (curl_ == nullptr) return {0, url, "", "", "", url + ": libcurl could not start"};
  Exchange exchange;
  SetOptions(request, url, exchange);
  ++requests_;
  const CURLcode done = curl_easy_perform(curl_);
  HttpAnswer answer;
  answer.url = url;
  if (done != CURLE_OK) {
    if (exchange.tooLarge || done == CURLE_FILESIZE_EXCEEDED)
      answer.error = url + ": the answer is larger than " + std::to_string(limits_.mostResponseBytes >> 20) + " MB; stopped";
    else if (done == CURLE_OPERATION_TIMEDOUT)
      answer.error = url + ": no complete answer within " + Seconds(limits_.totalTimeoutMs);
    else
      answer.error = url + ": " + (exchange.error[0] != '\0' ? exchange.error : curl_easy_strerror(done));
    return answer;
  }
  curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &answer.status);
  const char* type = nullptr;
  if (curl_easy_getinfo(curl_, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr) answer.contentType = type;
  const char* redirect = nullptr;
  if (curl_easy_getinfo(curl_, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect != nullptr) location = redirect;
  answer.etag = Header(curl_, "ETag");
  answer.body = std::move(exchange.body);
  return answer;
}

HttpAnswer HttpSession::Send(const HttpRequest& request) {
  std::string url = request.url;
  for (int redirects = 0;; ++redirects) {
    std::string location;
    HttpAnswer answer = SendOnce(request, url, location);
    if (!answer.error.empty() || answer.status / 100 != 3 || location.empty()) return answer;
    if (redirects == kMostRedirects) {
      answer.error = request.url + ": more than " + std::to_string(kMostRedirects) + " redirects (a redirect loop?)";
      return answer;
    }
    if (OriginOf(location) != target_.origin) {
      answer.error = url + " redirects to " + location + ", on another server, which is not given the credentials: give "
                     "that URL if it is the calendar";
      return answer;
    }
    url = location;
  }
}
