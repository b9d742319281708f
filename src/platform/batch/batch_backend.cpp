#include "platform/batch/batch_backend.h"

#include <cstdlib>

#include "platform/host/ending_signals.h"
#include "platform/host/host_backend.h"

namespace platform {

namespace {

using namespace host;

class BatchBackend final : public HostBackend {
 public:
  // A tool ended by a signal leaves no half-written save behind, as the program does.
  BatchBackend() { InstallEndingSignals(); }

  int StartVideoMode() override { return 3; }

  // There is no keyboard: nothing ever waits, and a wait comes back at once.
  bool KeyWaiting() override { return false; }
  KeyStroke ReadKey() override { return {}; }
  void FlushTypeAhead() override {}
  uint8_t ShiftFlags() override { return 0; }
  void WaitForInput(int) override {}

  bool MouseReset() override { return false; }
  MouseState ReadMouse() override { return {}; }
  void SetMousePosition(int, int) override {}

  void Tone(int, int) override {}
  void Delay(int) override {}

  [[noreturn]] void Exit(int code) override { std::exit(code); }
};

}  // namespace

std::unique_ptr<Backend> MakeBatchBackend() { return std::make_unique<BatchBackend>(); }

}  // namespace platform
