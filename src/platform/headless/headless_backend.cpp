#include "platform/headless/headless_backend.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/console.h"
#include "platform/dos_files.h"

namespace platform {

namespace {

// Unwinds the program thread when its test is over while it still waits for input.
struct ProgramAbandoned {};

void PrintFrame(const Frame& frame) {
  std::fprintf(stderr, "--- screen ---\n");
  for (const auto& row : frame.cells) {
    std::string text;
    for (const Cell& cell : row) text += (cell.ch >= 32 && cell.ch < 127) ? char(cell.ch) : '?';
    std::fprintf(stderr, "|%s|\n", text.c_str());
  }
}

// With VESPRA_SCREEN_RECORD naming a folder, every screen the program waits on is appended to
// a file named after the test program, as one hash a line (a screen unchanged since the last
// one is not repeated): two runs of the same tests that
// show the same screens give the same files, which is how a change that must not alter what
// the user sees is checked.
void RecordFrame(const Frame& frame) {
  static const char* folder = std::getenv("VESPRA_SCREEN_RECORD");
  if (folder == nullptr) return;
  static FILE* record = [] {
    char name[64] = "program";
    if (FILE* comm = std::fopen("/proc/self/comm", "r")) {
      if (std::fgets(name, sizeof name, comm)) name[std::strcspn(name, "\n")] = 0;
      std::fclose(comm);
    }
    return std::fopen((std::string(folder) + "/" + name + ".screens").c_str(), "a");
  }();
  if (record == nullptr) return;
  uint64_t hash = 14695981039346656037ull;  // FNV-1a over every cell and the cursor
  auto mix = [&hash](uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
  for (const auto& row : frame.cells)
    for (const Cell& cell : row) {
      mix(cell.ch);
      mix(cell.fg);
      mix(cell.bg);
    }
  for (int value : {frame.cursorColumn, frame.cursorRow, int(frame.cursorStart), int(frame.cursorEnd)}) mix(uint8_t(value));
  static uint64_t last = 0;  // a screen waited on again unchanged is one line
  if (hash == last) return;
  last = hash;
  std::fprintf(record, "%016llx\n", static_cast<unsigned long long>(hash));
  std::fflush(record);
}

}  // namespace

HeadlessBackend::HeadlessBackend(std::string driveC, std::string driveD)
    : driveC_(std::move(driveC)), driveD_(std::move(driveD)) {
  executable_ = driveC_ + "/VESPRA/VESPRA";
  SetStartTime(LocalTime{2026, 12, 22, 9, 15, 30, 0});
  // a recording shows one disk, whatever the host's free space is at the moment
  if (std::getenv("VESPRA_SCREEN_RECORD") != nullptr) SetDiskSpace(40'000'000'000, 100'000'000'000);
}

HeadlessBackend::~HeadlessBackend() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      abandon_ = true;
      programBusy_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
}

void HeadlessBackend::SetStartTime(const LocalTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  startSeconds_ = timegm(&tm);
  elapsed_ = t.hundredths * 10;
}

LocalTime HeadlessBackend::Now() {
  const time_t seconds = static_cast<time_t>(startSeconds_ + elapsed_ / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                   tm.tm_min,         tm.tm_sec,     static_cast<int>(elapsed_ % 1000) / 10};
}

void HeadlessBackend::SetPrinterStatus(int port, uint8_t status) {
  if (port >= 1 && port <= 3) printerStatus_[port] = status;
}

uint8_t HeadlessBackend::PrinterStatus(int port) {
  return (port >= 1 && port <= 3) ? printerStatus_[port] : 0;
}

std::string HeadlessBackend::DriveRoot(char letter) {
  if (letter == 'C' || letter == 'c') return driveC_;
  if (letter == 'D' || letter == 'd') return driveD_;
  return "";
}

// A failing disk takes the bytes its budget allows, then fails the write.
int HeadlessBackend::Write(int fd, std::string_view bytes) {
  if (writeBudget_ < 0) return DiskAccess::Write(fd, bytes);
  const bool fails = static_cast<int64_t>(bytes.size()) > writeBudget_;
  if (fails) bytes = bytes.substr(0, static_cast<size_t>(writeBudget_));
  writeBudget_ -= static_cast<int64_t>(bytes.size());
  const int result = DiskAccess::Write(fd, bytes);
  return result == kDosOk && fails ? writeResult_ : result;
}

int HeadlessBackend::Flush(int fd) {
  if (heldFlush_ != nullptr) heldFlush_();
  if (writeBudget_ >= 0) return writeResult_;  // a failing disk that no write met fails the flush
  return DiskAccess::Flush(fd);
}

bool HeadlessBackend::IsRefusedFolder(const std::string& hostFolder) const {
  struct stat folder, refused;
  return !refusedFolder_.empty() && stat(hostFolder.c_str(), &folder) == 0 &&
         stat(refusedFolder_.c_str(), &refused) == 0 && folder.st_dev == refused.st_dev &&
         folder.st_ino == refused.st_ino;
}

// A file that is not there yet cannot be made in the refused folder.
int HeadlessBackend::OpenForWriting(const std::string& hostPath, int flags, unsigned mode, int& fd) {
  struct stat st;
  const size_t slash = hostPath.rfind('/');
  if ((flags & O_CREAT) != 0 && lstat(hostPath.c_str(), &st) != 0 &&
      IsRefusedFolder(slash == 0 ? "/" : hostPath.substr(0, slash)))
    return kDosAccessDenied;
  return DiskAccess::OpenForWriting(hostPath, flags, mode, fd);
}

bool HeadlessBackend::FolderTakesNewFiles(const std::string& hostFolder) {
  return !IsRefusedFolder(hostFolder) && DiskAccess::FolderTakesNewFiles(hostFolder);
}

int HeadlessBackend::Space(const std::string& hostFolder, int64_t& freeBytes, int64_t& totalBytes) {
  if (diskTotal_ < 0) return DiskAccess::Space(hostFolder, freeBytes, totalBytes);
  freeBytes = diskFree_;
  totalBytes = diskTotal_;
  return kDosOk;
}

KeyStroke HeadlessBackend::ReadKey() {
  if (keyBuffer_.empty()) return KeyStroke{};
  KeyStroke key = keyBuffer_.front();
  keyBuffer_.erase(keyBuffer_.begin());
  return key;
}

void HeadlessBackend::FlushTypeAheadKeepingPaste() {
  std::erase_if(keyBuffer_, [](const KeyStroke& key) { return !key.pasted; });
}

void HeadlessBackend::SetMousePosition(int x, int y) {
  mouse_.x = x;
  mouse_.y = y;
}

void HeadlessBackend::Tone(int hertz, int milliseconds) {
  tones_.push_back(RecordedTone{hertz, milliseconds});
  elapsed_ += milliseconds;
}

void HeadlessBackend::ApplyStep(const ScriptStep& step) {
  const bool seen = size_.HoldsPcScreen();  // nothing typed or clicked acts unseen
  switch (step.kind) {
    case ScriptStep::kKey:
      if (!seen) break;
      keyBuffer_.push_back(step.key);
      shift_ = static_cast<uint8_t>((shift_ & kCapsLock) | step.shift);
      break;
    case ScriptStep::kPaste:  // arrives whole, as a terminal sends it
      if (!seen) break;
      for (char c : step.text) keyBuffer_.push_back(KeyStroke{static_cast<uint8_t>(c), 0, true});
      shift_ &= kCapsLock;
      break;
    case ScriptStep::kMouseMove:
      if (!seen) break;
      mouse_.x += step.dx;
      mouse_.y += step.dy;
      break;
    case ScriptStep::kButtons:
      if (seen) mouse_.buttons = step.buttons;
      break;
    case ScriptStep::kShift: shift_ = step.shift; break;
    case ScriptStep::kWait: elapsed_ += step.milliseconds; break;
    case ScriptStep::kResize:
      size_ = step.size;
      if (!size_.HoldsPcScreen()) {
        keyBuffer_.clear();
        mouse_ = MouseState{};
      }
      break;
  }
}

void HeadlessBackend::WaitForInput(int ms) {
  std::unique_lock lock(mutex_);
  RecordFrame(console.frame);
  if (next_ == script_.size()) {
    if (ms == 0) return;
    programBusy_ = false;
    changed_.notify_all();
    changed_.wait(lock, [this] { return abandon_ || next_ < script_.size(); });
    if (abandon_) throw ProgramAbandoned{};
  }
  ApplyStep(script_[next_++]);
}

void HeadlessBackend::Exit(int code) { throw ProgramExit{code}; }

void HeadlessBackend::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  if (!changed_.wait_for(lock, std::chrono::seconds(30), [this] { return !programBusy_; })) {
    std::fprintf(stderr, "headless: the program did not come back to wait for input\n");
    PrintFrame(console.frame);
    std::abort();
  }
}

void HeadlessBackend::Run(std::function<void()> program) {
  {
    std::lock_guard lock(mutex_);
    programBusy_ = true;
  }
  thread_ = std::thread([this, program = std::move(program)] {
    int code = 0;
    bool abandoned = false;
    try {
      program();
    } catch (const ProgramExit& exit) {
      code = exit.code;
    } catch (const ProgramAbandoned&) {
      abandoned = true;
    }
    std::lock_guard lock(mutex_);
    if (!abandoned) exitCode_ = code;
    programBusy_ = false;
    changed_.notify_all();
  });
  WaitUntilIdle();
}

void HeadlessBackend::Feed(const std::vector<ScriptStep>& steps) {
  {
    std::lock_guard lock(mutex_);
    if (exitCode_.has_value()) return;
    script_.insert(script_.end(), steps.begin(), steps.end());
    programBusy_ = true;
  }
  changed_.notify_all();
  WaitUntilIdle();
}

}  // namespace platform
