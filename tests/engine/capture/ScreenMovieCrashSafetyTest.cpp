#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/Ffprobe.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TemporaryFolder.h"

extern char** environ;

namespace zividadaz {
namespace screen_movie_crash_safety_test {

using namespace std::chrono_literals;

TEST(ScreenMovieCrashSafetyTest, AWriterKilledAfterFourSecondsLeavesThreeDecodableSeconds) {
  testing::TemporaryFolder folder;
  const std::string movie = (folder / "screen.mov").string();
  std::string program = ZIVIDADAZ_SCREEN_WRITER_VICTIM;
  char* argv[] = {program.data(), const_cast<char*>(movie.c_str()), nullptr};
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  pid_t pid = 0;
  const int spawnedCode = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  ASSERT_EQ(spawnedCode, 0);

  // The clock starts with the first picture, not with the process (a loaded machine may take a
  // while to start it).
  pollfd ready{output[0], POLLIN, 0};
  char line[16] = {};
  const bool recording = poll(&ready, 1, 60000) == 1 && read(output[0], line, sizeof line - 1) > 0;
  const auto firstPicture = std::chrono::steady_clock::now();
  close(output[0]);
  if (!recording) kill(pid, SIGKILL);
  ASSERT_TRUE(recording) << "the writer did not start";
  std::this_thread::sleep_until(firstPicture + 4s);
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own: " << status;

  // Every packet the reader finds decodes without a complaint.
  const testing::ProcessOutput decode =
      testing::runProcess({"ffmpeg", "-v", "error", "-i", movie, "-f", "null", "-"});
  EXPECT_EQ(decode.exitCode, 0);
  EXPECT_EQ(decode.standardError, "");
  const nlohmann::json probe = testing::probeMedia(movie, true);
  const nlohmann::json* video = testing::firstStream(probe, "video");
  ASSERT_NE(video, nullptr);
  // 60 pictures a second: three seconds are 180 of them.
  EXPECT_GE(std::stoi(video->value("nb_read_frames", std::string("0"))), 180);
  EXPECT_NE(testing::firstStream(probe, "audio"), nullptr);
}

}  // namespace screen_movie_crash_safety_test
}  // namespace zividadaz
