// Starting the whole program, kept apart so that tests of single pieces do not link it.
#include "harness/headless_run.h"
#include "shell/startup.h"

namespace harness {

void Headless::StartProgram(std::vector<std::string> arguments) {
  Start([arguments] { RunVespra(arguments); });
}

Headless StartInstalled(std::vector<std::string> arguments) {
  Headless run;
  run.Install();
  run.StartProgram(std::move(arguments));
  return run;
}

}  // namespace harness
