// The real application as a process: without a tray it keeps running with its main window, and
// the session ending (SIGTERM) ends it cleanly once nothing records.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "tests/support/ProcessRunner.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz::app {
namespace application_process_test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using ::zividadaz::testing::waitForExit;

// The application on the test's platform, its folders in `home`.
pid_t startApplication(const fs::path& home) {
  const pid_t child = fork();
  if (child == 0) {
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    setenv("XDG_VIDEOS_DIR", (home / "Videos").c_str(), 1);
    execl(ZIVIDADAZ_APPLICATION, ZIVIDADAZ_APPLICATION, static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

bool waitForPath(const fs::path& path, std::chrono::seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(ApplicationProcessTest, WithoutATrayItRunsUntilTheSessionEndsThenExitsCleanly) {
  ::zividadaz::testing::TemporaryFolder home;
  const pid_t child = startApplication(home.path());
  ASSERT_GT(child, 0);
  // The main window's first show starts the recorder, which makes its project folder.
  const bool started = waitForPath(home.path() / "Videos" / "ZividadazProjects", std::chrono::seconds(30));
  EXPECT_TRUE(started);
  EXPECT_EQ(waitForExit(child, std::chrono::seconds(1)), std::nullopt);

  kill(child, SIGTERM);
  const std::optional<int> status = waitForExit(child, std::chrono::seconds(20));
  if (!status) kill(child, SIGKILL), waitpid(child, nullptr, 0);
  EXPECT_EQ(status, 0);
}

}  // namespace application_process_test
}  // namespace zividadaz::app
