#pragma once
// The backend of the command-line tools: the host's clock, drives and files, no screen to
// show, no keys to read and no sound. A tool reads and writes files and prints to its own
// standard output; it never waits for a key.

#include <memory>

#include "platform/platform.h"

namespace platform {

std::unique_ptr<Backend> MakeBatchBackend();

}  // namespace platform
