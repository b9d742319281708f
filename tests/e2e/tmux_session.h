#pragma once
// The built program in a real terminal for the end-to-end tests: tmux runs it in an 80 x 25
// pane, send-keys types, capture-pane reads; each test has a fresh installation folder.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;

inline std::string Shell(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  pclose(pipe);
  return output;
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class TmuxSession {
 public:
  explicit TmuxSession(const std::string& folder)
      : socket_("vespra-e2e-" + fs::path(folder).filename().string()), folder_(folder) {}
  ~TmuxSession() { Shell(Tmux() + " kill-server 2>/dev/null"); }

  std::string Tmux() const { return "tmux -f /dev/null -L " + socket_; }

  // The environment, when given, goes before the program: "HOME='/tmp/home'".
  void Start(const std::string& program, const std::string& environment = "") {
    Shell(Tmux() + " new-session -d -x 80 -y 25 -s vespra \"cd '" + folder_ + "' && " + environment + " '" +
          program + "'; echo \\$? > '" + folder_ + "/exit-code'; sleep 30\"");
    Shell(Tmux() + " set -s escape-time 0");
  }

  void Send(const std::string& keys) { Shell(Tmux() + " send-keys -t vespra " + keys); }

  std::string Pane() const { return Shell(Tmux() + " capture-pane -p -t vespra"); }

  // Waits until the pane shows the text, up to ten seconds.
  bool WaitFor(const std::string& text) const {
    for (int i = 0; i < 200; ++i) {
      if (Pane().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  bool WaitForExit() const {
    for (int i = 0; i < 200; ++i) {
      if (fs::exists(folder_ + "/exit-code") && !ReadAll(folder_ + "/exit-code").empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string socket_;
  std::string folder_;
};

// A fresh copy of the installation in a folder of its own.
inline std::string InstalledFolder() {
  char pattern[] = "/tmp/vespra-e2e-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  for (const auto& entry : fs::directory_iterator(std::string(VESPRA_SOURCE_DIR) + "/data"))
    fs::copy_file(entry.path(), folder + "/" + entry.path().filename().string());
  return folder;
}

// From the start to the main menu: both welcome pages, each taken once it waits for its key.
inline bool PastTheWelcomePages(TmuxSession& tmux) {
  if (!tmux.WaitFor("Press <Enter>")) return false;
  tmux.Send("Enter");
  if (!tmux.WaitFor("HOW TO FIND YOUR WAY")) return false;
  tmux.Send("Enter");
  return tmux.WaitFor("V7-MAIN");
}

// From the main menu to the calendar menu on the events file the file selection offers.
inline bool AtTheCalendarMenu(TmuxSession& tmux) {
  tmux.Send("C");
  if (!tmux.WaitFor("V7-DDFM")) return false;
  tmux.Send("Enter");
  return tmux.WaitFor("V7-CFMN");
}

// From the main menu to the events list of the offered events file.
inline bool AtTheEventsList(TmuxSession& tmux) {
  if (!AtTheCalendarMenu(tmux)) return false;
  tmux.Send("L");
  return tmux.WaitFor("V7-UPDT");
}

// From the main menu out of the program: Escape, and Yes to the exit question.
inline bool OutOfTheProgram(TmuxSession& tmux) {
  tmux.Send("Escape");
  if (!tmux.WaitFor("YOU ARE ABOUT TO EXIT THE PROGRAM")) return false;
  tmux.Send("Y");
  return tmux.WaitForExit();
}

}  // namespace e2e
