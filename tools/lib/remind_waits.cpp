#include "lib/remind_waits.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace {

// What a save does to the file's name: a new file renamed over it, or written in place and
// closed; a deletion, or a name moved away, is news too (the file can no longer be read).
constexpr uint32_t kFileNews = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CREATE;
constexpr uint32_t kFolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED;

void Drain(int fd) {
  char bytes[256];
  while (read(fd, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

ReminderWaits::~ReminderWaits() {
  for (int fd : {timer_, watch_, ends_})
    if (fd >= 0) close(fd);
}

bool ReminderWaits::Open(const char* tool, const std::string& path, std::string& error) {
  const std::filesystem::path file(path);
  path_ = path;
  name_ = file.filename();
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
  // the end of a command arrives as a readable descriptor, not as a handler that interrupts
  sigset_t ends;
  sigemptyset(&ends);
  sigaddset(&ends, SIGCHLD);
  sigprocmask(SIG_BLOCK, &ends, nullptr);
  timer_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
  watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ends_ = signalfd(-1, &ends, SFD_NONBLOCK | SFD_CLOEXEC);
  const char* failed = timer_ < 0 ? "the timer" : watch_ < 0 ? "the file watch" : ends_ < 0 ? "the commands' signal" : nullptr;
  if (failed == nullptr && inotify_add_watch(watch_, folder.c_str(), kFileNews | kFolderGone) < 0) failed = "the watch of its folder";
  if (failed == nullptr) return true;
  error = std::string(tool) + ": " + path + ": " + failed + " cannot be set up: " + std::strerror(errno) + "\n";
  return false;
}

bool ReminderWaits::FileChanged() {
  alignas(inotify_event) char bytes[4096];
  bool changed = false;
  for (ssize_t got; (got = read(watch_, bytes, sizeof bytes)) > 0;) {
    for (const char* at = bytes; at < bytes + got;) {
      const auto* news = reinterpret_cast<const inotify_event*>(at);
      at += sizeof(inotify_event) + news->len;
      if (news->mask & kFolderGone) {
        changed = true;
        continue;
      }
      if (news->len == 0 || name_ != news->name) continue;
      // a new regular file is still being written: its close or its rename follows
      struct stat st;
      if ((news->mask & IN_CREATE) && lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) continue;
      changed = true;
    }
  }
  return changed;
}

Woken ReminderWaits::WaitUntil(Instant next) {
  // an absolute time on the wall clock, cancelled when the clock is set: a suspend or a jump
  // wakes the tool when it ends, never an hour late
  itimerspec at{};
  at.it_value.tv_sec = next;
  timerfd_settime(timer_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &at, nullptr);
  pollfd fds[] = {{timer_, POLLIN, 0}, {watch_, POLLIN, 0}, {ends_, POLLIN, 0}};
  Woken woken;
  // news of the folder's other files (the program's own CTRL.CAL) is read and slept through
  for (bool due = false; !due && !woken.file && !woken.commands;) {
    if (poll(fds, 3, -1) < 0) continue;  // a signal that did not end the tool
    due = fds[0].revents != 0;  // the time came, or the clock was set (ECANCELED)
    woken.commands = fds[2].revents != 0;
    if (due) Drain(timer_);
    if (fds[1].revents != 0) woken.file = FileChanged();
    if (woken.commands) Drain(ends_);
  }
  return woken;
}
