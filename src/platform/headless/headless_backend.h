#pragma once
// The scripted backend for tests: a virtual screen (the console's frame), a script of keys,
// pastes, mouse steps, waits and terminal sizes, a virtual clock, recorded tones, temporary drives,
// a settable memory figure and a disk that fails where a test says. The program runs on its own
// thread; whenever it waits for input with the script used up it stops there, so a test can look
// at the screen and give it more input.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace platform {

struct ScriptStep {
  enum Kind { kKey, kPaste, kMouseMove, kButtons, kShift, kWait, kResize } kind = kKey;
  KeyStroke key;
  uint8_t shift = 0;    // kKey: modifiers held with the key; kShift: the new shift flags
  int dx = 0, dy = 0;   // kMouseMove, in mouse units
  uint8_t buttons = 0;  // kButtons
  int milliseconds = 0; // kWait
  ScreenSize size;      // kResize: the terminal's new size
  std::string text;     // kPaste: CP437 characters as the terminal's decoder gives them
};

struct RecordedTone {
  int hertz;
  int milliseconds;
  bool operator==(const RecordedTone&) const = default;
};

// Thrown on the program thread by Exit(); caught only by the headless runner.
struct ProgramExit {
  int code;
};

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend(std::string driveC, std::string driveD);
  ~HeadlessBackend() override;

  // Test side.
  void SetStartTime(const LocalTime& time);
  void SetMemory(int32_t bytes) { memory_ = bytes; }
  void SetVideoMode(int mode) { videoMode_ = mode; }
  void SetMousePresent(bool present) { mousePresent_ = present; }
  void SetPrinterStatus(int port, uint8_t status);
  // A host file that stands for the printer of a port, so that tests read what it was sent.
  void SetPrinterDevice(int port, std::string hostPath) {
    if (port >= 1 && port <= 3) printerDevice_[port] = std::move(hostPath);
  }
  // A port whose print queue refuses the printouts handed to it when they are closed.
  void SetPrintoutRefused(int port, bool refused) {
    if (port >= 1 && port <= 3) printoutRefused_[port] = refused;
  }
  void SetExecutablePath(std::string path) { executable_ = std::move(path); }
  // Disk faults, so that tests show what a failing disk does: every write past the next
  // `bytes` bytes (or else the flush) fails with the DOS result (-1 bytes: none fails); the
  // drives report the given space.
  void FailWritesAfter(int64_t bytes, int result) {
    writeBudget_ = bytes;
    writeResult_ = result;
  }
  void SetDiskSpace(int64_t freeBytes, int64_t totalBytes) {
    diskFree_ = freeBytes;
    diskTotal_ = totalBytes;
  }
  // A host folder said to take no new file, as root could not be refused one by its mode bits.
  void RefuseNewFilesIn(std::string hostFolder) { refusedFolder_ = std::move(hostFolder); }
  // Called as a save flushes its new file: a test holds the save there.
  void HoldFlush(void (*hold)()) { heldFlush_ = hold; }

  // Starts the program on its thread and returns when it waits with no input left, or ends.
  void Run(std::function<void()> program);
  // Gives the waiting program more input and returns when it waits again, or ends.
  void Feed(const std::vector<ScriptStep>& steps);
  bool Ended() const { return exitCode_.has_value(); }
  std::optional<int> ExitCode() const { return exitCode_; }
  const std::vector<RecordedTone>& Tones() const { return tones_; }
  void ClearTones() { tones_.clear(); }
  int64_t ElapsedMilliseconds() const { return elapsed_; }

  // Backend.
  int StartVideoMode() override { return videoMode_; }
  bool KeyWaiting() override { return !keyBuffer_.empty(); }
  KeyStroke ReadKey() override;
  void FlushTypeAhead() override { keyBuffer_.clear(); }
  void FlushTypeAheadKeepingPaste() override;
  uint8_t ShiftFlags() override { return shift_; }
  void WaitForInput(int ms) override;
  bool MouseReset() override { return mousePresent_; }
  MouseState ReadMouse() override { return mouse_; }
  void SetMousePosition(int x, int y) override;
  void Tone(int hertz, int milliseconds) override;
  void Delay(int milliseconds) override { elapsed_ += milliseconds; }
  LocalTime Now() override;
  int32_t LargestFreeBlock() override { return memory_; }
  std::string DriveRoot(char letter) override;
  std::string ExecutablePath() override { return executable_; }
  uint8_t PrinterStatus(int port) override;
  std::string PrinterDevice(int port) override {
    return (port >= 1 && port <= 3) ? printerDevice_[port] : "";
  }
  bool FinishPrintout(int port) override { return !(port >= 1 && port <= 3 && printoutRefused_[port]); }
  int Write(int fd, std::string_view bytes) override;
  int Flush(int fd) override;
  int OpenForWriting(const std::string& hostPath, int flags, unsigned mode, int& fd) override;
  bool FolderTakesNewFiles(const std::string& hostFolder) override;
  int Space(const std::string& hostFolder, int64_t& freeBytes, int64_t& totalBytes) override;
  [[noreturn]] void Exit(int code) override;

 private:
  void ApplyStep(const ScriptStep& step);
  void WaitUntilIdle();
  bool IsRefusedFolder(const std::string& hostFolder) const;

  std::string driveC_, driveD_, executable_;
  int32_t memory_ = 600000;
  int videoMode_ = 3;
  bool mousePresent_ = true;
  uint8_t printerStatus_[4] = {0, 0x30, 0x30, 0x30};
  std::string printerDevice_[4];
  bool printoutRefused_[4] = {};
  int64_t startSeconds_ = 0;
  int64_t elapsed_ = 0;
  std::vector<KeyStroke> keyBuffer_;
  uint8_t shift_ = 0;
  MouseState mouse_;
  ScreenSize size_;
  std::vector<RecordedTone> tones_;
  int64_t writeBudget_ = -1;  // bytes that may still be written; -1: no fault
  int writeResult_ = 0;       // the DOS result of the write that goes past the budget
  int64_t diskFree_ = -1;     // -1: the file system's own figures
  int64_t diskTotal_ = -1;
  std::string refusedFolder_;  // "": none
  void (*heldFlush_)() = nullptr;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<ScriptStep> script_;
  size_t next_ = 0;
  bool programBusy_ = false;
  bool abandon_ = false;
  std::optional<int> exitCode_;
  std::thread thread_;
};

}  // namespace platform
