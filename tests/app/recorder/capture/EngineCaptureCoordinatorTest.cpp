#include "app/recorder/capture/EngineCaptureCoordinator.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/capture/coordinator/CaptureSessionNote.h"
#include "engine/capture/stream/MockScreenStreamCapture.h"
#include "engine/support/values/WallClock.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace engine_capture_coordinator_test {

using namespace zividadaz;
using namespace zividadaz::app;
namespace fs = std::filesystem;

TEST(EngineCaptureCoordinatorTest, ARecordingOfADeadProcessIsSavedOnlyWhenAskedAndOnce) {
  zividadaz::testing::TemporaryFolder folder;
  const fs::path captureFolder = folder / "capture";
  const fs::path projectURL = folder / "Projects" / "session-1";
  // What a killed recording leaves: its movie and its note (its journal was never flushed).
  zividadaz::testing::writeText(captureFolder / "screen-capture-A.mov", "movie");
  CaptureSessionNote note;
  note.projectURL = projectURL;
  note.startedAt = currentWallClockSeconds() - 30;
  note.options.target = RecordingTarget::display("1");
  note.journalFileName = "events-A.jsonl";
  note.screenFileName = "screen-capture-A.mov";
  zividadaz::testing::writeText(captureFolder / "session-A.json", note.encode());
  const auto before = zividadaz::testing::folderSnapshot(folder.path());

  EngineCaptureCoordinator coordinator(std::make_shared<MockScreenStreamCapture>(MockScreenStreamCapture::Configuration{}),
                                       CaptureTimeouts{}, captureFolder);
  coordinator.recordMouseMove(1, 2, 3);
  EXPECT_EQ(zividadaz::testing::folderSnapshot(folder.path()), before);

  const std::vector<ProjectPackage> saved = coordinator.salvageInterruptedRecordings();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].rootURL(), projectURL);
  EXPECT_TRUE(fs::exists(projectURL / "manifest.json"));
  EXPECT_TRUE(coordinator.salvageInterruptedRecordings().empty());
}

TEST(EngineCaptureCoordinatorTest, StopWithoutAStartFindsNoSession) {
  EngineCaptureCoordinator coordinator(std::make_shared<MockScreenStreamCapture>(MockScreenStreamCapture::Configuration{}),
                                       CaptureTimeouts{}, std::nullopt);
  EXPECT_THROW(coordinator.stopAndOpenEditor(), CaptureCoordinatorError);
}

}  // namespace engine_capture_coordinator_test
