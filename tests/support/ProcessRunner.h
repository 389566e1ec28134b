#pragma once

#include <chrono>
#include <optional>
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

// Starts a program (no shell) that reports on descriptor `reportDescriptor` (Xvfb's -displayfd,
// dbus-daemon's --print-address), its standard error on /dev/null, and waits up to a minute for the
// first line it reports there. The process id and that line without its newline; pid -1 and no
// line when it could not be started or reported nothing in time (it is then killed and reaped).
struct ReportedProcess {
  int pid = -1;
  std::string line;
};
ReportedProcess startProcessReportingLine(const std::vector<std::string>& arguments, int reportDescriptor);

// Ends the process with SIGTERM and reaps it.
void terminateAndReap(int pid);

// Kills the process with SIGKILL and reaps it; true when it died of that signal, false when it
// had ended on its own.
bool killAndReap(int pid);

// Reaps the child once it ends within `timeout`: its exit status, or 128 plus the signal that
// ended it. None while it still runs (it is left running).
std::optional<int> waitForExit(int pid, std::chrono::seconds timeout);

}  // namespace zividadaz::testing
