#pragma once
// Screen tests: the real program on the headless backend, with temporary drives C: and D:,
// a script of keys and mouse steps, and the virtual screen to read back.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/pc_keys.h"

namespace harness {

using platform::ScriptStep;

ScriptStep KeyStep(uint8_t ch, uint8_t code, uint8_t shift = 0);
inline ScriptStep Extended(uint8_t code) { return KeyStep(0, code); }

inline const ScriptStep Enter = KeyStep(13, 0);
inline const ScriptStep Esc = KeyStep(27, 0);
inline const ScriptStep Tab = KeyStep(9, 0);
inline const ScriptStep Backspace = KeyStep(8, 0);
inline const ScriptStep ShiftTab = KeyStep(0, platform::scan::kShiftTab, platform::kLeftShift);
inline const ScriptStep Up = Extended(platform::scan::kUp);
inline const ScriptStep Down = Extended(platform::scan::kDown);
inline const ScriptStep Left = Extended(platform::scan::kLeft);
inline const ScriptStep Right = Extended(platform::scan::kRight);
inline const ScriptStep Home = Extended(platform::scan::kHome);
inline const ScriptStep End = Extended(platform::scan::kEnd);
inline const ScriptStep PgUp = Extended(platform::scan::kPgUp);
inline const ScriptStep PgDn = Extended(platform::scan::kPgDn);
inline const ScriptStep Ins = Extended(platform::scan::kInsert);
inline const ScriptStep Del = Extended(platform::scan::kDelete);
ScriptStep F(int n);       // F1-F10
ScriptStep ShiftF(int n);  // Shift+F1-F10
ScriptStep AltF(int n);    // Alt+F1-F10
ScriptStep Alt(char c);    // Alt+letter or Alt+digit
ScriptStep ShiftBlank();   // Shift+space
ScriptStep MouseMove(int dx, int dy);  // in mouse units
ScriptStep MouseButtons(uint8_t buttons);
ScriptStep ShiftState(uint8_t flags);
ScriptStep Wait(int milliseconds);
ScriptStep Resize(int columns, int rows);  // the terminal's size in characters
ScriptStep Paste(const std::string& text);  // a bracketed paste, all of it arriving at once

// One item of a key script: a step, a character, or a text typed key by key.
struct Input {
  std::vector<ScriptStep> steps;
  Input(const ScriptStep& step) : steps{step} {}
  Input(char c);
  Input(const char* text);
};

// Read-only view of the virtual screen; columns and rows count from 1.
class ScreenView {
 public:
  std::string Text(int column, int row, int length) const;  // CP437 bytes
  std::string Row(int row) const { return Text(1, row, 80); }
  uint8_t Char(int column, int row) const;
  uint8_t Foreground(int column, int row) const;
  uint8_t Background(int column, int row) const;
  int CursorColumn() const;
  int CursorRow() const;
  bool CursorHidden() const;
  std::string Dump() const;  // the whole screen, for failure messages
};

class Headless {
 public:
  Headless();
  ~Headless();
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;
  Headless(Headless&&) noexcept;

  // Host folders of the temporary drives, and of the data directory C:\VESPRA.
  std::string DriveC() const;
  std::string DriveD() const;
  std::string DataDir() const;

  // Copies data/ into C:\VESPRA (or the given fixture files) and makes it current.
  void Install();
  void WriteFile(const std::string& name, const std::string& bytes);  // in DataDir()
  std::string ReadFile(const std::string& name) const;
  bool FileExists(const std::string& name) const;

  // Runs a piece of the program on the program thread until it waits for input or ends.
  void Start(std::function<void()> program);
  void StartProgram(std::vector<std::string> arguments = {});
  // The calendar feature on the installation's C:\VESPRA\VESPRA.EVT (written first when
  // events are given), with HELP.CAL and MACRO.CAL loaded and `first` run on the program's
  // thread before it opens; it stops on the file selection, which offers the file.
  void StartCalendar(const std::string& events = "", std::function<void()> first = nullptr);
  void Keys(std::initializer_list<Input> inputs);
  void Keys(const std::vector<Input>& inputs);

  ScreenView Screen() const { return ScreenView{}; }
  const std::vector<platform::RecordedTone>& Tones() const;
  void ClearTones();
  std::optional<int> ExitCode() const;
  platform::HeadlessBackend& Backend() { return *backend_; }

 private:
  std::string root_;
  std::unique_ptr<platform::HeadlessBackend> backend_;
  std::string previousDirectory_;
};

// A fresh installation from data/ with the program started: it stops at its first wait.
Headless StartInstalled(std::vector<std::string> arguments = {});

// A fixture file's bytes from tests/fixtures/.
std::string Fixture(const std::string& name);

}  // namespace harness
