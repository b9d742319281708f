#pragma once
// The stand-in for the PC's operating-system, BIOS, keyboard, mouse, speaker and printer
// services. Subsystem code reaches the machine only through this interface; the terminal
// backend serves it on a real terminal, the headless backend in tests.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

constexpr int kColumns = 80;
constexpr int kRows = 25;

// One text-screen cell: a CP437 byte, foreground 0-15 (+128 blinks) and background 0-7.
struct Cell {
  uint8_t ch = ' ';
  uint8_t fg = 7;
  uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

// The whole text screen as the program last drew it, with the hardware cursor.
struct Frame {
  Cell cells[kRows][kColumns];
  int cursorColumn = 1;  // 1-80, absolute
  int cursorRow = 1;     // 1-25, absolute
  uint8_t cursorStart = 6;  // BIOS cursor shape: start line > end line hides it
  uint8_t cursorEnd = 7;
};

// The terminal's size in characters. While it cannot hold the PC's screen nothing of the
// program can be seen, so nothing typed or clicked may act: a backend then drops every key
// and mouse report, those still unread when it became too small as well as those that arrive
// meanwhile (the mouse rests, no button held); its waits still pass time. The first wait
// after it has grown large enough draws the whole screen again.
struct ScreenSize {
  int columns = kColumns;
  int rows = kRows;
  bool HoldsPcScreen() const { return columns >= kColumns && rows >= kRows; }
};

// BIOS keyboard shift flags (the low byte of the shift-state word).
enum ShiftFlag : uint8_t {
  kRightShift = 0x01,
  kLeftShift = 0x02,
  kCtrl = 0x04,
  kAlt = 0x08,
  kCapsLock = 0x40,
};

// One key as the BIOS delivers it: an ASCII character, or 0 and an extended scan code.
struct KeyStroke {
  uint8_t ch = 0;
  uint8_t code = 0;
  bool pasted = false;  // a character of a text pasted into the terminal
};

enum MouseButton : uint8_t { kLeftButton = 1, kRightButton = 2 };

// Where the mouse is put back after every event, in the driver's units.
constexpr int kMouseRestX = 320;
constexpr int kMouseRestY = 100;

// The mouse driver's view: a position in its own units and the buttons held.
struct MouseState {
  int x = kMouseRestX;
  int y = kMouseRestY;
  uint8_t buttons = 0;
};

struct LocalTime {
  int year = 1994, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// Printer status bits as the printer BIOS reports them.
enum PrinterStatusBit : uint8_t {
  kPrinterTimeout = 0x01,
  kPrinterIoError = 0x08,
  kPrinterSelected = 0x10,
  kPrinterOutOfPaper = 0x20,
  kPrinterAcknowledge = 0x40,
  kPrinterNotBusy = 0x80,
};

// The host calls of the file services where a disk can fail, made by these defaults; the
// headless backend puts the failing disk of a test in their way. Results are DOS error numbers.
class DiskAccess {
 public:
  virtual ~DiskAccess() = default;
  [[nodiscard]] virtual int Write(int fd, std::string_view bytes);  // all of them
  [[nodiscard]] virtual int Flush(int fd);
  // Opens a host file for writing, with open()'s flags and mode (O_CREAT makes it).
  [[nodiscard]] virtual int OpenForWriting(const std::string& hostPath, int flags, unsigned mode,
                                           int& fd);
  // Whether a new file can be made in a host folder.
  virtual bool FolderTakesNewFiles(const std::string& hostFolder);
  // Free and total bytes of the file system that holds a host folder.
  [[nodiscard]] virtual int Space(const std::string& hostFolder, int64_t& freeBytes,
                                  int64_t& totalBytes);
};

class Backend : public DiskAccess {
 public:

  // Screen: the video mode found at start-up (3 colour, 7 monochrome); the presenter is
  // fed the console's frame whenever the program waits.
  virtual int StartVideoMode() = 0;

  // Keyboard.
  virtual bool KeyWaiting() = 0;
  virtual KeyStroke ReadKey() = 0;  // only after KeyWaiting() answered true
  virtual void FlushTypeAhead() = 0;
  // The same for the keys typed ahead, while the characters of a paste stay: they are text
  // for the field that waits.
  virtual void FlushTypeAheadKeepingPaste() { FlushTypeAhead(); }
  virtual uint8_t ShiftFlags() = 0;
  // Shows the frame, then waits up to ms milliseconds for input to arrive (0: just poll).
  virtual void WaitForInput(int ms) = 0;

  // Mouse driver.
  virtual bool MouseReset() = 0;  // true when a mouse is present
  virtual MouseState ReadMouse() = 0;
  virtual void SetMousePosition(int x, int y) = 0;

  // Speaker and clock. Delay shows the frame before it sleeps.
  virtual void Tone(int hertz, int milliseconds) = 0;
  virtual void Delay(int milliseconds) = 0;
  virtual LocalTime Now() = 0;

  // Machine.
  virtual int32_t LargestFreeBlock() = 0;
  virtual std::string DriveRoot(char letter) = 0;  // host folder of a drive, "" when absent
  virtual std::string ExecutablePath() = 0;       // host path of the running program

  // Printer ports 1-3.
  virtual uint8_t PrinterStatus(int port) = 0;
  virtual std::string PrinterDevice(int port) = 0;  // host device path, "" when absent
  // After a printout on the port was closed: hands it on where the port is a print queue;
  // false when the queue refused it.
  virtual bool FinishPrintout(int /*port*/) { return true; }

  // Ends the program: restores the terminal (or unwinds to the test harness).
  [[noreturn]] virtual void Exit(int code) = 0;
};

// The backend in use; installed once by main() or by the test harness.
Backend& Sys();
void InstallBackend(Backend* backend);
// The installed backend's disk, or the host's own calls while none is installed (a host file
// is written without one).
DiskAccess& Disk();
// Ends the program through the backend's Exit.
[[noreturn]] void ExitProgram(int code);

// Operating-system version as the program sees it.
constexpr int kDosMajorVersion = 5;
constexpr int kDosMinorVersion = 0;

}  // namespace platform
