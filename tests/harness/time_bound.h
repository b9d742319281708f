#pragma once
// A bound on the time a run takes, as the optimised build is held to it: under the sanitizers
// (and their build without optimisation) every step is many times slower, so the same bound is
// that many times longer there, and what it guards against (a walk of every day to 2099, an
// expansion without end) still fails it.

#include <chrono>

namespace harness {

inline constexpr int kSanitizerSlowdown = VESPRA_SANITIZED ? 20 : 1;

template <typename Duration>
constexpr auto TimeBound(Duration bound) {
  return bound * kSanitizerSlowdown;
}

}  // namespace harness
