#include "app/recorder/capture/EngineCaptureCoordinator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/capture/coordinator/CaptureSessionNote.h"
#include "engine/capture/stream/MockScreenStreamCapture.h"
#include "engine/support/values/WallClock.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace engine_capture_coordinator_test {

using namespace zividadaz;
using namespace zividadaz::app;
namespace fs = std::filesystem;

TEST(EngineCaptureCoordinatorTest, RecordingsOfADeadProcessAreSavedOnlyWhenAskedAndOnce) {
  zividadaz::testing::TemporaryFolder folder;
  const fs::path captureFolder = folder / "capture";
  const fs::path projectURL = folder / "Projects" / "session-1";
  // A second one is meant for a folder below a plain file: it cannot be saved now.
  const fs::path blockedURL = folder / "Blocked" / "session-2";
  zividadaz::testing::writeText(folder / "Blocked", "a file where a folder must be");
  // What a killed recording leaves: its movie and its note (its journal was never flushed).
  for (const auto& [id, project] : {std::pair{"A", projectURL}, std::pair{"B", blockedURL}}) {
    const std::string movie = std::string("screen-capture-") + id + ".mov";
    zividadaz::testing::writeText(captureFolder / movie, "movie");
    CaptureSessionNote note;
    note.projectURL = project;
    note.startedAt = currentWallClockSeconds() - 30;
    note.options.target = RecordingTarget::display("1");
    note.journalFileName = std::string("events-") + id + ".jsonl";
    note.screenFileName = movie;
    zividadaz::testing::writeText(captureFolder / (std::string("session-") + id + ".json"), note.encode());
  }
  const auto before = zividadaz::testing::folderSnapshot(folder.path());

  EngineCaptureCoordinator coordinator(std::make_shared<MockScreenStreamCapture>(MockScreenStreamCapture::Configuration{}),
                                       CaptureTimeouts{}, captureFolder);
  coordinator.recordMouseMove(1, 2, 3);
  EXPECT_EQ(zividadaz::testing::folderSnapshot(folder.path()), before);

  const InterruptedRecordings recordings = coordinator.salvageInterruptedRecordings();
  ASSERT_EQ(recordings.saved.size(), 1u);
  EXPECT_EQ(recordings.saved[0].rootURL(), projectURL);
  EXPECT_TRUE(fs::exists(projectURL / "manifest.json"));
  ASSERT_EQ(recordings.waiting.size(), 1u);
  EXPECT_EQ(recordings.waiting[0].projectURL, blockedURL);
  ASSERT_TRUE(recordings.waiting[0].error);
  EXPECT_TRUE(fs::exists(captureFolder / "session-B.json"));
  EXPECT_TRUE(fs::exists(captureFolder / "screen-capture-B.mov"));
  const InterruptedRecordings again = coordinator.salvageInterruptedRecordings();
  EXPECT_TRUE(again.saved.empty());
  EXPECT_TRUE(again.waiting.empty());
}

TEST(EngineCaptureCoordinatorTest, StopWithoutAStartFindsNoSession) {
  EngineCaptureCoordinator coordinator(std::make_shared<MockScreenStreamCapture>(MockScreenStreamCapture::Configuration{}),
                                       CaptureTimeouts{}, std::nullopt);
  EXPECT_THROW(coordinator.stopAndOpenEditor(), CaptureCoordinatorError);
}

}  // namespace engine_capture_coordinator_test
