#include "shell/startup.h"

#include "platform/platform.h"

void RunVespra(const std::vector<std::string>&) {
  platform::Sys().Exit(0);
}
