#include "engine/render/compositor/PreviewCompositionPlanner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DamagedMedia.h"
#include "tests/support/PreviewProjects.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz {
namespace preview_composition_planner_test {

int countOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(PreviewCompositionPlannerTest, ThePreviewPlaysOnWithoutUnreadableRecordedFilesAndNamesEachOnce) {
  testing::TemporaryFolder folder;
  const std::filesystem::path project = folder / "project";
  testing::PreviewProjectOptions options;
  options.screen = {.durationSeconds = 1, .withAudio = true};
  options.camera = testing::TestClipOptions{.durationSeconds = 1, .withAudio = false};
  options.microphone = testing::TestClipOptions{.durationSeconds = 1, .withVideo = false, .channels = 1};
  TimelineModel timeline;
  timeline.cameraPiPTrack.style.enabled = true;
  const EditorSession session = testing::previewSession(project, options, timeline);
  testing::replaceWithRandomBytes(project / "mic_audio.m4a", 1);
  testing::replaceWithRandomBytes(project / "camera.mov", 2);

  ::testing::internal::CaptureStderr();
  render::PreviewCompositionPlanner planner(session.package(), CameraAnimator{});
  // Three looks of the tile, each of which opens the camera file again.
  for (const double width : {0.2, 0.3, 0.2}) {
    EditorSession edited = session;
    edited.edits.timeline.cameraPiPTrack.style.widthFraction = width;
    ASSERT_NE(planner.compositor(edited.prepareReframedTimeline(planner.sourceSize(), ExportAspectPreset::horizontal16x9),
                                 session.sharedEvents(), {}),
              nullptr);
  }
  std::vector<std::filesystem::path> missing;
  const std::optional<ExportAudioMix> sound = planner.audioMix(session.edits.timeline, missing);
  const std::string log = ::testing::internal::GetCapturedStderr();

  // The recording's own sound plays; the microphone file is left out.
  ASSERT_TRUE(sound.has_value());
  for (const ExportAudioTrack& track : sound->tracks) EXPECT_NE(track.file, project / "mic_audio.m4a");
  const std::vector<ExportSourceError> unreadable = planner.unreadableRecordings();
  ASSERT_EQ(unreadable.size(), 2u);
  EXPECT_EQ(unreadable[0].source(), ExportSource::microphone);
  EXPECT_EQ(unreadable[0].file(), project / "mic_audio.m4a");
  EXPECT_EQ(unreadable[1].source(), ExportSource::camera);
  EXPECT_EQ(unreadable[1].file(), project / "camera.mov");
  EXPECT_EQ(countOf(log, "path=" + (project / "mic_audio.m4a").string()), 1) << log;
  EXPECT_EQ(countOf(log, "path=" + (project / "camera.mov").string()), 1) << log;
}

}  // namespace preview_composition_planner_test
}  // namespace zividadaz
