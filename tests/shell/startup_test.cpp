#include <gtest/gtest.h>

#include "harness/headless_run.h"

using namespace harness;

TEST(Smoke, Dump) {
  Headless run = StartInstalled();
  std::cerr << run.Screen().Dump();
  run.Keys({Enter});
  std::cerr << run.Screen().Dump();
  run.Keys({Enter});
  std::cerr << run.Screen().Dump();
  run.Keys({Esc, 'Y'});
  std::cerr << run.Screen().Dump();
  EXPECT_EQ(run.ExitCode(), 0);
  std::cerr << run.ReadFile("CTRL.CAL");
}
