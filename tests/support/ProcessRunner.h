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

// Starts a program (no shell) with its standard output on a pipe and waits up to a minute for
// its first output, as the crash tests' victims announce that they run. Returns its process id,
// or -1 when it could not be started or said nothing in time (it is then killed and reaped).
int startProcessAwaitingOutput(const std::vector<std::string>& arguments);

// Kills the process with SIGKILL and reaps it; true when it died of that signal, false when it
// had ended on its own.
bool killAndReap(int pid);

}  // namespace zividadaz::testing
