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

}  // namespace platform
