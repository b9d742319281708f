#include <string>
#include <vector>

#include "platform/terminal/data_folder.h"
#include "platform/terminal/terminal_backend.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  // the folder is settled before the terminal is taken over, so that a failure reads plainly
  if (!platform::terminal::EnterStartFolder()) return 1;
  auto backend = platform::MakeTerminalBackend();
  if (!backend) return 1;
  platform::InstallBackend(backend.get());
  RunVespra(std::vector<std::string>(argv + 1, argv + argc));
}
