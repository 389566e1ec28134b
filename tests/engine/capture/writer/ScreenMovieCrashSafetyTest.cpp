// ctest: real-time
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/Ffprobe.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace screen_movie_crash_safety_test {

using namespace std::chrono_literals;

TEST(ScreenMovieCrashSafetyTest, AWriterKilledAfterFourSecondsLeavesThreeDecodableSeconds) {
  testing::TemporaryFolder folder;
  const std::string movie = (folder / "screen.mov").string();
  // The clock starts with the first picture, not with the process.
  const int pid = testing::startProcessAwaitingOutput({ZIVIDADAZ_SCREEN_WRITER_VICTIM, movie});
  const auto firstPicture = std::chrono::steady_clock::now();
  ASSERT_GT(pid, 0) << "the writer did not start";
  std::this_thread::sleep_until(firstPicture + 4s);
  ASSERT_TRUE(testing::killAndReap(pid)) << "the writer ended on its own";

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
