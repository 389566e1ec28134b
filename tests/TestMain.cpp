// Entry point of the engine's and the harness's test executables. A library of its own, so that
// the headers it parses once are reused by every test file of those programs.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
