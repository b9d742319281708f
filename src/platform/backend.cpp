#include <cstdlib>

#include "platform/platform.h"

namespace platform {

namespace {
Backend* installed = nullptr;
}

Backend& Sys() {
  if (installed == nullptr) std::abort();  // main() and the harness install one first
  return *installed;
}

void InstallBackend(Backend* backend) { installed = backend; }

void ExitProgram(int code) {
  Sys().Exit(code);
  std::abort();  // no backend returns from Exit
}

}  // namespace platform
