// Placeholder until the terminal backend lands.
#include "platform/terminal/terminal_backend.h"

#include <cstdio>

namespace platform {

std::unique_ptr<Backend> MakeTerminalBackend() {
  std::fprintf(stderr, "vespra: no terminal backend yet\n");
  return nullptr;
}

}  // namespace platform
