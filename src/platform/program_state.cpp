#include "platform/program_state.h"

#include <vector>

namespace {

std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

}  // namespace

namespace platform {

StateRegistration::StateRegistration(void (*reset)()) { Resets().push_back(reset); }

}  // namespace platform

void ResetProgramState() {
  for (auto reset : Resets()) reset();
}
