#pragma once
// Calendar servers for the CalDAV client's tests: Radicale and Xandikos started on 127.0.0.1
// with a fresh store each and stopped by their process id, and a fake server of our own that
// answers fixed bytes, for the answers no real server gives.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <poll.h>
#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lib/caldav_client.h"
#include "lib/caldav_password.h"

namespace caldavtest {

// A port no one listens on now: the kernel's pick for a socket bound to port 0.
inline int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), size);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

inline bool Answers(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

inline std::string OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string candidate = folders.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

// A child process with its output in a log file, ended by its id when the test ends.
class Process {
 public:
  Process() = default;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process() { Stop(); }

  bool Start(const std::vector<std::string>& words, const std::string& logPath) {
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int spawnError = 0;
    pid_ = SpawnWords(words, log, log, spawnError);
    close(log);
    return pid_ > 0;
  }

  // Reaps the child once it has ended, so that Stop never signals an id the system gave again.
  bool Running() {
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
    return pid_ > 0;
  }

  // SIGTERM, and SIGKILL where it has not ended within two seconds.
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int waited = 0; waited < 200; ++waited) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      usleep(10000);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

enum class Kind { kRadicale, kXandikos };

inline const char* NameOf(Kind kind) { return kind == Kind::kRadicale ? "Radicale" : "Xandikos"; }

// A real server on a free port of 127.0.0.1 with a fresh store in its own temporary folder,
// holding one empty calendar collection. Radicale asks for a password (htpasswd, plain).
struct RealServer {
  bool installed = true;
  Kind kind;
  std::string folder, url, user, password, netrcPath;
  int port = 0;
  Process process;

  explicit RealServer(Kind serverKind) : kind(serverKind) {}
  ~RealServer() {
    process.Stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // "" where it runs with its calendar made; else why not. installed is false where the
  // server is not on this machine: the one reason a test skips rather than fails.
  std::string Start() {
    const std::string program = kind == Kind::kRadicale ? "radicale" : "xandikos";
    installed = !OnPath(program).empty();
    if (!installed) return program + " is not installed";
    std::string pattern = testing::TempDir() + "caldav_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return "no temporary folder";
    folder = pattern;
    std::string why;
    for (int attempt = 0; attempt < 3; ++attempt) {  // a port found free may be taken by a test beside it
      why = Run(program);
      if (why.empty() || process.Running()) break;
    }
    if (!why.empty()) return why;
    CaldavOpening opening = Client();
    if (!opening.client) return opening.error;
    const DavResult made = opening.client->MakeCalendar();
    return made.Ok() ? "" : "no calendar made: " + made.error;
  }

  // Starts the server on a free port and waits until it answers there.
  std::string Run(const std::string& program) {
    process.Stop();
    port = FreePort();
    const std::string host = "http://127.0.0.1:" + std::to_string(port);
    if (!process.Start(kind == Kind::kRadicale ? RadicaleWords() : XandikosWords(), folder + "/log"))
      return "cannot start " + program;
    url = host + (kind == Kind::kRadicale ? "/alice/vespra/" : "/user/calendars/vespra/");
    for (int waited = 0; !Answers(port); ++waited) {
      if (waited == 1000 || !process.Running()) return program + " did not start: " + Log();
      usleep(10000);
    }
    return "";
  }

  std::string Log() const {
    std::ifstream in(folder + "/log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // A client of the collection, its password from the netrc file written here.
  CaldavOpening Client(CaldavLimits limits = {}) const {
    limits.netrcFile = netrcPath;
    return CaldavClient::Open(url, limits, "");
  }

 private:
  std::vector<std::string> RadicaleWords() {
    user = "alice";
    password = "Tr0ub4dor&3";
    netrcPath = folder + "/netrc";
    std::ofstream(folder + "/users") << user << ":" << password << "\n";
    std::ofstream(netrcPath) << "machine 127.0.0.1 login " << user << " password " << password << "\n";
    std::ofstream(folder + "/config") << "[server]\nhosts = 127.0.0.1:" << port << "\n"
                                      << "[auth]\ntype = htpasswd\nhtpasswd_filename = " << folder << "/users\n"
                                      << "htpasswd_encryption = plain\n"
                                      << "[storage]\nfilesystem_folder = " << folder << "/store\n"
                                      << "[logging]\nlevel = warning\n";
    return {"radicale", "-C", folder + "/config"};
  }

  std::vector<std::string> XandikosWords() {
    return {"xandikos", "--defaults", "-d", folder + "/store", "-l", "127.0.0.1", "-p", std::to_string(port)};
  }
};

// A server of our own on 127.0.0.x that reads each request and answers what answer returns for
// it ("" answers nothing and keeps the connection open, a server that never answers). It closes
// each connection after its answer.
class FakeServer {
 public:
  using Answer = std::function<std::string(const std::string& request)>;

  explicit FakeServer(Answer answer, const char* address = "127.0.0.1") : answer_(std::move(answer)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    inet_pton(AF_INET, address, &bound.sin_addr);
    socklen_t size = sizeof bound;
    bind(listener_, reinterpret_cast<sockaddr*>(&bound), size);
    listen(listener_, 8);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&bound), &size);
    url_ = std::string("http://") + address + ":" + std::to_string(ntohs(bound.sin_port));
    thread_ = std::thread([this] { Serve(); });
  }
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;
  ~FakeServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }

  const std::string& Url() const { return url_; }
  std::vector<std::string> Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd ready{listener_, POLLIN, 0};
      if (poll(&ready, 1, 20) <= 0) continue;
      const int connection = accept(listener_, nullptr, nullptr);
      if (connection < 0) continue;
      const std::string request = ReadRequest(connection);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
      }
      const std::string bytes = answer_(request);
      if (bytes.empty()) {
        while (!stop_) usleep(10000);  // never answers
      } else {
        for (size_t sent = 0; sent < bytes.size();) {
          const ssize_t wrote = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
          if (wrote <= 0) break;
          sent += static_cast<size_t>(wrote);
        }
      }
      close(connection);
    }
  }

  // The head of the request and as much body as its Content-Length says.
  static std::string ReadRequest(int connection) {
    std::string request;
    char buffer[4096];
    for (;;) {
      const size_t head = request.find("\r\n\r\n");
      if (head != std::string::npos) {
        const size_t length = request.find("Content-Length: ");
        const size_t body = length != std::string::npos && length < head ? std::stoul(request.substr(length + 16)) : 0;
        if (request.size() >= head + 4 + body) return request;
      }
      pollfd ready{connection, POLLIN, 0};
      if (poll(&ready, 1, 2000) <= 0) return request;
      const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) return request;
      request.append(buffer, static_cast<size_t>(got));
    }
  }

  Answer answer_;
  int listener_ = -1;
  std::string url_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

// A whole HTTP answer: status line, the headers given, the body's length and the body.
inline std::string HttpBytes(const std::string& status, const std::string& headers, const std::string& body) {
  return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// What python3-caldav, a client not ours, prints for the script, run with the Debian python
// that has it; "" with skip set where it is not installed.
inline std::string RunPython(const std::string& script, std::string& skip) {
  const std::string python = "/usr/bin/python3";
  if (std::system((python + " -c 'import caldav' 2>/dev/null").c_str()) != 0) {
    skip = "python3-caldav is not installed";
    return "";
  }
  const std::string path = testing::TempDir() + "caldav_check_" + std::to_string(getpid()) + ".py";
  std::ofstream(path) << script;
  FILE* out = popen((python + " " + path + " 2>&1").c_str(), "r");
  std::string text;
  char buffer[4096];
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, got);
  pclose(out);
  std::remove(path.c_str());
  return text;
}

}  // namespace caldavtest
