// A start whose process dies as the take's files appear (the empty movie and the empty event
// journal made, the note not yet written) leaves nothing that the next coordinator keeps: the
// victim process ends itself as its journal is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/capture/coordinator/CaptureCoordinator.h"
#include "engine/capture/stream/MockScreenStreamCapture.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace killed_start_test {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

TEST(KilledStartTest, TheNextCoordinatorRemovesTheEmptyMovieAndJournalOfAStartKilledAsTheyAppear) {
  TemporaryFolder folder;
  const fs::path captureFolder = folder / "capture";
  const fs::path projectURL = folder / "session-1";
  fs::create_directories(captureFolder);
  const testing::ProcessOutput victim =
      testing::runProcess({ZIVIDADAZ_STARTING_VICTIM, captureFolder.string(), projectURL.string()});
  ASSERT_EQ(victim.exitCode, 9) << victim.standardError;

  // What the start left: its movie and its journal, both empty, and no note.
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(captureFolder)) {
    EXPECT_EQ(entry.file_size(), 0u) << entry.path();
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  ASSERT_EQ(left.size(), 2u);
  EXPECT_TRUE(left[0].starts_with("events-") && left[0].ends_with(".jsonl")) << left[0];
  EXPECT_TRUE(left[1].starts_with("screen-capture-")) << left[1];

  const CaptureCoordinator next(std::make_unique<MockScreenStreamCapture>(MockScreenStreamCapture::Configuration{}),
                                std::make_shared<InputEventRecorder>(), CaptureTimeouts{}, captureFolder);
  EXPECT_TRUE(fs::is_empty(captureFolder));
  EXPECT_TRUE(next.salvagedPackages().empty());
  EXPECT_TRUE(next.waitingRecordings().empty());
}

}  // namespace killed_start_test
}  // namespace zividadaz
