#include "engine/capture/coordinator/PrimaryFlowController.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/capture/coordinator/FFmpegCaptureMediaProbe.h"
#include "engine/capture/coordinator/InitialRecordingEdits.h"
#include "engine/support/storage/Files.h"
#include "engine/support/values/WallClock.h"
#include "tests/fakes/ScriptedScreenCapture.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"

namespace zividadaz {
namespace primary_flow_controller_test {

namespace fs = std::filesystem;
using testing::ScreenCaptureScript;
using testing::ScriptedScreenCapture;

// A flow over a coordinator whose scripted capture records a 20 s movie.
class PrimaryFlowControllerTest : public ::testing::Test {
 protected:
  PrimaryFlowControllerTest() {
    fs::create_directories(captureFolder);
    script->onStart = [this] {
      startedAt = currentWallClockSeconds();
      testing::writeText(captureFolder / "screen-capture-1.mov", "movie");
    };
    script->result = [this] {
      return ScreenCaptureResult::make({.screenSourceURL = captureFolder / "screen-capture-1.mov",
                                        .startedAt = startedAt,
                                        .endedAt = startedAt + 20});
    };
    options.mappingContext = CaptureCoordinateMappingContext{Rect2D{0, 0, 1000, 1000}, 1000.0};
  }

  testing::TemporaryFolder folder;
  fs::path captureFolder = folder / "capture";
  fs::path projectURL = folder / "session-1";
  double startedAt = 0;
  std::shared_ptr<ScreenCaptureScript> script = std::make_shared<ScreenCaptureScript>();
  std::shared_ptr<CaptureCoordinator> coordinator = std::make_shared<CaptureCoordinator>(
      std::make_unique<ScriptedScreenCapture>(script), std::make_shared<InputEventRecorder>(), CaptureTimeouts{}, captureFolder);
  PrimaryFlowController flow{coordinator};
  CaptureOptions options;
};

TEST_F(PrimaryFlowControllerTest, EveryClickClusterBecomesOneZoomInTheSessionAndOnDisk) {
  options.audio = {.includeSystemAudio = true, .includeMicrophone = true};
  flow.newRecording(projectURL, options);
  // Two clusters: 2.0 and 2.9 s (0.9 s apart), then 4.0 s (1.1 s after the previous click).
  for (const double time : {2.0, 2.9, 4.0}) coordinator->recordMouseClick(startedAt + time, 500, 500, 0);
  coordinator->recordMouseClick(startedAt + 0.1, 100, 100, 0);

  const EditorSession session = flow.stopAndOpenEditor();
  const auto& segments = session.edits.timeline.zoomTrack.segments;
  ASSERT_EQ(segments.size(), 3u);
  struct Expected {
    double start, end;
  };
  // The first starts at 0, not 0.25 s before its click.
  const Expected expected[] = {{0, 1.1}, {1.75, 3.9}, {3.75, 5.0}};
  for (std::size_t i = 0; i < segments.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(segments[i].startTime, expected[i].start, 1e-6);
    EXPECT_NEAR(segments[i].endTime, expected[i].end, 1e-6);
    EXPECT_EQ(segments[i].scale, 1.9);
  }
  EXPECT_TRUE(session.canUndo());
  // The rewritten edits hold the zooms, the routing is fixed whatever the options were.
  const EditsDocument onDisk = session.package().loadEdits();
  EXPECT_EQ(onDisk, session.edits);
  EXPECT_EQ(onDisk.audioRouting.preferredRoles,
            (std::vector<AudioTrackRole>{AudioTrackRole::microphone, AudioTrackRole::system}));
  EXPECT_FALSE(onDisk.audioRouting.normalizeBeforeMix);
  EXPECT_EQ(onDisk.exportSettings.selectedAspect, std::nullopt);
}

TEST_F(PrimaryFlowControllerTest, AZoomNearTheEndEndsWithTheMovie) {
  // The take's movie is shorter than the time the capture says it ran.
  script->onStart = [this] {
    testing::writeTestClip(captureFolder / "screen-capture-1.mov", {.durationSeconds = 3, .withAudio = false});
    startedAt = currentWallClockSeconds();
  };
  flow.newRecording(projectURL, options);
  const double movieSeconds = FFmpegCaptureMediaProbe().mediaInfo(captureFolder / "screen-capture-1.mov").duration;
  coordinator->recordMouseClick(startedAt + movieSeconds - 0.7, 500, 500, 0);

  const EditorSession session = flow.stopAndOpenEditor();
  const auto& segments = session.edits.timeline.zoomTrack.segments;
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_NEAR(segments[0].startTime, movieSeconds - 0.95, 1e-6);
  EXPECT_EQ(segments[0].endTime, movieSeconds);
  EXPECT_EQ(session.package().loadEdits(), session.edits);
}

TEST_F(PrimaryFlowControllerTest, ARecordingWithoutClicksStillRewritesTheEdits) {
  flow.newRecording(projectURL, options);
  coordinator->recordMouseMove(startedAt + 1, 10, 10);
  const EditorSession session = flow.stopAndOpenEditor();
  EXPECT_TRUE(session.edits.timeline.zoomTrack.segments.empty());
  EXPECT_EQ(session.package().loadEdits(), initialRecordingEdits());
  EXPECT_EQ(readFile(projectURL / "edits.json"), ProjectPackage::encodeDocument(session.edits));
}

TEST_F(PrimaryFlowControllerTest, StoppingWithoutARecordingWritesNothing) {
  EXPECT_THROW(flow.stopAndOpenEditor(), CaptureCoordinatorError);
  EXPECT_FALSE(fs::exists(projectURL));
}

}  // namespace primary_flow_controller_test
}  // namespace zividadaz
