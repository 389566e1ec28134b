// The preview's sound: the export's mix heard from the playhead, faded at the trim's ends.
#include "engine/render/audio/PreviewAudioFeed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/planning/CameraAnimator.h"
#include "engine/render/compositor/PreviewCompositionPlanner.h"
#include "tests/support/ExportSessions.h"
#include "tests/support/PreviewProjects.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/ToneAnalysis.h"

namespace zividadaz::render {
namespace preview_audio_feed_test {

constexpr int kRate = 48000;

// The left channel of `seconds` of `feed`.
std::vector<float> pullLeft(PreviewAudioFeed& feed, double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  std::vector<float> interleaved(frames * 2, -9.0f);
  const std::size_t written = feed.pull(interleaved.data(), frames);
  std::vector<float> left;
  for (std::size_t i = 0; i < written; ++i) left.push_back(interleaved[i * 2]);
  return left;
}

struct Project {
  testing::TemporaryFolder folder;
  EditorSession session;
  PreviewCompositionPlanner planner;

  explicit Project(testing::PreviewProjectOptions options)
      : session(testing::previewSession(folder / "project", options, testing::plainTimeline())),
        planner(session.package(), CameraAnimator{}) {}

  ExportAudioMix mix(const AudioMixState& state) {
    TimelineModel timeline = session.edits.timeline;
    timeline.audioMix = state;
    std::vector<std::filesystem::path> missing;
    std::optional<ExportAudioMix> mix = planner.audioMix(timeline, missing);
    EXPECT_TRUE(mix.has_value());
    EXPECT_TRUE(missing.empty());
    return mix.value_or(ExportAudioMix{});
  }
};

testing::PreviewProjectOptions screenWithMicrophone() {
  testing::PreviewProjectOptions options;
  options.screen = {.width = 128, .height = 72, .durationSeconds = 3, .toneHz = 440};
  options.microphone = testing::TestClipOptions{.durationSeconds = 3, .withVideo = false, .channels = 1, .toneHz = 220};
  return options;
}

TEST(PreviewAudioFeedTest, TheMicrophoneFilePlaysInItsRoleAndIsSilentWhenMuted) {
  Project project(screenWithMicrophone());
  struct Case {
    const char* name;
    AudioMixState state;
    bool microphoneHeard;
  };
  AudioMixState muted;
  muted.setStyle({.muted = true}, AudioTrackRole::microphone);
  const Case cases[] = {{"both", {}, true}, {"microphone muted", muted, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreviewAudioFeed feed(project.mix(c.state), 1.0, {0, 3});
    const std::vector<float> left = pullLeft(feed, 0.5);
    ASSERT_EQ(left.size(), static_cast<std::size_t>(kRate / 2));
    EXPECT_GT(testing::toneAmplitude(left, kRate, 440), 0.2);
    if (c.microphoneHeard) {
      EXPECT_GT(testing::toneAmplitude(left, kRate, 220), 0.1);
    } else {
      EXPECT_LT(testing::toneAmplitude(left, kRate, 220), 0.01);
    }
  }
}

TEST(PreviewAudioFeedTest, SoundStartsAtThePlayheadAndEndsWithTheRecording) {
  testing::PreviewProjectOptions options;
  options.screen = {.width = 128, .height = 72, .durationSeconds = 3, .toneHz = 440, .toneChangeSeconds = 2,
                    .toneHzAfterChange = 880};
  Project project(options);
  const ExportAudioMix mix = project.mix({});

  PreviewAudioFeed early(mix, 1.5, {0, 3});
  const std::vector<float> beforeChange = pullLeft(early, 0.4);
  EXPECT_GT(testing::toneAmplitude(beforeChange, kRate, 440), 0.3);
  EXPECT_LT(testing::toneAmplitude(beforeChange, kRate, 880), 0.02);

  PreviewAudioFeed late(mix, 2.5, {0, 3});
  const std::vector<float> afterChange = pullLeft(late, 0.4);
  EXPECT_GT(testing::toneAmplitude(afterChange, kRate, 880), 0.3);
  EXPECT_LT(testing::toneAmplitude(afterChange, kRate, 440), 0.02);
  // About half a second was left; a pull past it gives what there is, then nothing.
  EXPECT_NEAR(static_cast<double>(pullLeft(late, 0.5).size()), (mix.durationSeconds - 2.9) * kRate, 2);
  EXPECT_TRUE(pullLeft(late, 0.1).empty());
}

TEST(PreviewAudioFeedTest, FadesLieAtTheTrimEndsWhereverPlaybackStarts) {
  testing::PreviewProjectOptions options;
  options.screen = {.width = 128, .height = 72, .durationSeconds = 4, .toneHz = 440};
  Project project(options);
  AudioMixState fading;
  fading.setStyle({.fadeInSeconds = 1, .fadeOutSeconds = 1}, AudioTrackRole::system);
  const ExportAudioMix mix = project.mix(fading);
  const ClipTimeRange trim{1, 3.5};

  struct Case {
    const char* name;
    double from;
    double at;         // a window of 0.04 s starts here
    double expected;   // the gain there, 0 to 1
  };
  const Case cases[] = {
      {"the trim start is silent", 1.0, 1.0, 0.02},
      {"half way up", 1.0, 1.48, 0.5},
      {"half way up, started there", 1.48, 1.48, 0.5},
      {"steady", 1.5, 2.2, 1.0},
      {"half way down", 2.5, 2.98, 0.5},
      {"the trim end is silent", 3.0, 3.46, 0.02},
  };
  PreviewAudioFeed plain(project.mix({}), 2, trim);
  const double steady = testing::rootMeanSquare(pullLeft(plain, 0.2));
  ASSERT_GT(steady, 0.2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreviewAudioFeed feed(mix, c.from, trim);
    pullLeft(feed, c.at - c.from);
    const double level = testing::rootMeanSquare(pullLeft(feed, 0.04)) / steady;
    EXPECT_NEAR(level, c.expected, 0.05);
  }
}

}  // namespace preview_audio_feed_test
}  // namespace zividadaz::render
