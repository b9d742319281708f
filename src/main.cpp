#include <string>
#include <vector>

#include "platform/terminal/terminal_backend.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  auto backend = platform::MakeTerminalBackend();
  if (!backend) return 1;
  platform::InstallBackend(backend.get());
  RunVespra(std::vector<std::string>(argv + 1, argv + argc));
}
