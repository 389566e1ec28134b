#pragma once

#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace zividadaz::bench {

// A `timeval` (as `getrusage` reports times) in seconds.
inline double seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

// CPU seconds this process has used so far, user and system together.
inline double ownCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// CPU seconds the calling thread has used so far.
inline double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// How a child program ended: its wait status and what the kernel counted for it.
struct ChildRun {
  int status = 0;
  rusage usage{};
};

// Runs `arguments` (no shell; the first names the program) and waits for it; with
// `silenceOutput` its standard output goes to /dev/null.
inline ChildRun runChild(const std::vector<std::string>& arguments, bool silenceOutput) {
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (silenceOutput && std::freopen("/dev/null", "w", stdout) == nullptr) _exit(126);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  ChildRun run;
  wait4(child, &run.status, 0, &run.usage);
  return run;
}

}  // namespace zividadaz::bench
