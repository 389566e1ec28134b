#pragma once

#include <string>
#include <vector>

namespace zividadaz::testing {

struct ProcessOutput {
  int exitCode = -1;
  std::string standardOutput;
  std::string standardError;
};

// Runs a program with these arguments (no shell), waits for it and returns what it wrote.
ProcessOutput runProcess(const std::vector<std::string>& arguments);

}  // namespace zividadaz::testing
