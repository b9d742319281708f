#pragma once
// Every Part keeps its module-level state in one plain struct with one instance. Each
// instance registers itself here so that ResetProgramState() can give every test a fresh
// program.

namespace platform {

class StateRegistration {
 public:
  explicit StateRegistration(void (*reset)());
};

}  // namespace platform

void ResetProgramState();

// Put after the definition of a state instance: VESPRA_STATE(helpPanel);
#define VESPRA_STATE(instance)                                                   \
  static const ::platform::StateRegistration instance##Registration([] {          \
    instance = decltype(instance){};                                             \
  })
