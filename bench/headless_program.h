#pragma once
// The real program on the headless backend, in a fresh copy of data/, for the benchmarks.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/program_state.h"
#include "shell/startup.h"

namespace bench {

inline platform::ScriptStep Key(uint8_t ch, uint8_t code = 0) {
  platform::ScriptStep step;
  step.key = platform::KeyStroke{ch, code};
  return step;
}

class HeadlessProgram {
 public:
  HeadlessProgram() : previous_(std::filesystem::current_path()) {
    char pattern[] = "/tmp/vespra-bench-XXXXXX";
    root_ = mkdtemp(pattern);
    const std::string data = root_ + "/c/VESPRA";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(root_ + "/d");
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VESPRA_SOURCE_DIR) + "/data"))
      std::filesystem::copy_file(entry.path(), data + "/" + entry.path().filename().string());
    std::filesystem::current_path(data);
    ResetProgramState();
    backend_ = std::make_unique<platform::HeadlessBackend>(root_ + "/c", root_ + "/d");
    platform::InstallBackend(backend_.get());
  }
  ~HeadlessProgram() {
    backend_.reset();
    platform::InstallBackend(nullptr);
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(root_);
  }
  // Starts the program; it stops at its first wait for a key.
  void Start() { backend_->Run([] { RunVespra({}); }); }
  void Keys(const std::vector<platform::ScriptStep>& steps) { backend_->Feed(steps); }

 private:
  std::filesystem::path previous_;
  std::string root_;
  std::unique_ptr<platform::HeadlessBackend> backend_;
};

}  // namespace bench
