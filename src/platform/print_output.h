#pragma once
// The destination of a printout as the operating system opens it: a print file, created or
// truncated and written straight through (no temporary copy: what was sent before a failure
// stays), or a printer device that takes every byte at once. Result codes are DOS error
// numbers.

#include <string>
#include <string_view>

namespace platform {

class PrintOutput {
 public:
  PrintOutput() = default;
  PrintOutput(const PrintOutput&) = delete;
  PrintOutput& operator=(const PrintOutput&) = delete;
  PrintOutput(PrintOutput&& other) noexcept;
  PrintOutput& operator=(PrintOutput&& other) noexcept;  // closes what this one held
  ~PrintOutput();

  // A file of the DOS path, truncated when it exists; only a regular file is written into.
  [[nodiscard]] int CreateFile(std::string_view dosPath);
  // A printer device of the host ("" when the port has none).
  [[nodiscard]] int OpenDevice(const std::string& hostDevice);
  [[nodiscard]] int Write(std::string_view bytes);
  [[nodiscard]] int Close();
  bool IsOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
