#include "lib/tool_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host/ending_signals.h"

void ToolOutput::Failed(int error) {
  if (error == EPIPE) platform::host::EndAsBrokenPipe();  // SIGPIPE was blocked: end as if it came
  if (error_ == 0) error_ = error != 0 ? error : EIO;
}

bool ToolOutput::Write(std::string_view text) {
  if (error_ != 0) return false;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) Failed(errno);
  return error_ == 0;
}

bool ToolOutput::Flush() {
  if (error_ == 0 && std::fflush(stdout) != 0) Failed(errno);
  return error_ == 0;
}

int ToolOutput::Finish() {
  Flush();
  if (std::fclose(stdout) != 0) Failed(errno);
  if (error_ == 0) return 0;
  std::fprintf(stderr, "%s: standard output: %s\n", tool_, std::strerror(error_));
  return 1;
}
