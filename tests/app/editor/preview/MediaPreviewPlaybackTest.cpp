// The workspace's drawn preview: frames from the export's compositor in the mailbox, the movie's
// sound on a (scripted) device whose position is the playhead, edits redrawn while it plays.
// ctest: real-time
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/fakes/FakePreviewAudioOutput.h"
#include "tests/support/CraftedPictures.h"
#include "tests/support/DamagedMedia.h"
#include "tests/support/PreviewFrameCatcher.h"
#include "tests/support/TestPictures.h"
#include "tests/support/ToneAnalysis.h"

namespace zividadaz::app {
namespace media_preview_playback_test {

using zividadaz::testing::eventsUntil;
using zividadaz::testing::FakePreviewAudioState;
using zividadaz::testing::PreviewFrameCatcher;
using zividadaz::testing::WorkspaceFixture;

constexpr int kRate = 48000;

// A fixture whose model draws the preview of a real movie and plays its sound on a scripted device.
struct DrawnPreview {
  WorkspaceFixture fixture;
  QObject canvas;  // stands for the view that shows the frames
  std::shared_ptr<FakePreviewAudioState> sound = std::make_shared<FakePreviewAudioState>();

  explicit DrawnPreview(double seconds, bool withMovie = true) {
    fixture.drawPreview = true;
    fixture.scriptedPlayer = false;
    fixture.useRealProbe = true;
    fixture.withMovie = withMovie;
    if (withMovie) {
      fixture.movieClip = zividadaz::testing::TestClipOptions{
          .width = 128, .height = 72, .framesPerSecond = 30, .durationSeconds = seconds, .toneHz = 440};
    }
    fixture.openAudioOutput = [state = sound] {
      return std::make_unique<zividadaz::testing::FakePreviewAudioOutput>(state);
    };
  }

  std::unique_ptr<EditorWorkspaceModel> open(double seconds) {
    auto model = fixture.open(eventsUntil(seconds));
    model->setPreviewCanvasSize(&canvas, 320, 180);  // small frames keep the tests quick
    if (fixture.withMovie) {
      EXPECT_TRUE(WorkspaceFixture::waitUntil([&] { return model->previewPlayer() != nullptr; }));
    }
    return model;
  }
};

void setWatermark(EditorWorkspaceModel& model, bool enabled) {
  model.mutateTimeline(
      [enabled](TimelineModel& timeline) {
        timeline.watermarkTrack.style = WatermarkStyle::make(
            {.enabled = enabled, .text = "Edited", .imagePath = std::nullopt, .opacity = 1, .widthFraction = 0.5, .marginFraction = 0.05});
      },
      EditorWorkspaceModel::PreviewRebuild::rebuild);
}

TEST(MediaPreviewPlaybackTest, ThePlayheadFollowsTheSoundDeviceForAMinuteAndStopsAtTheEnd) {
  DrawnPreview preview(60);
  const auto model = preview.open(60);
  PreviewFrameCatcher catcher(model->previewFrameMailbox());
  model->togglePreviewPlayback();
  ASSERT_TRUE(model->isPreviewPlaying());
  ASSERT_EQ(preview.sound->starts, 1);
  ASSERT_EQ(preview.sound->sampleRate, kRate);

  const double end = model->playbackEndTime();
  std::int64_t played = 0;
  while (played < static_cast<std::int64_t>(end * kRate) - kRate / 2) {
    ASSERT_TRUE(preview.sound->pump(kRate / 2));
    played += kRate / 2;
    const double device = static_cast<double>(played) / kRate;
    ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return std::fabs(model->previewPlayhead() - device) <= 1.0 / 30; }))
        << "device at " << device << " s, playhead at " << model->previewPlayhead();
    ASSERT_TRUE(model->isPreviewPlaying());
  }
  EXPECT_GT(catcher.count(), 0u);
  preview.sound->pump(kRate);
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return !model->isPreviewPlaying(); }));
  EXPECT_EQ(model->previewPlayhead(), end);
  EXPECT_EQ(preview.sound->stops, 1);
  // Paused on the end, the exact frame there is drawn.
  EXPECT_TRUE(catcher.waitForTime(end));
}

// A sound server can take seconds to report the first played samples: playback starts at once
// on the monotonic clock, a first report behind it does not move the playhead back, and from
// then on the playhead follows the device.
TEST(MediaPreviewPlaybackTest, PlaybackStartsAtOnceOnADeviceThatReportsNothingForAWhile) {
  DrawnPreview preview(6);
  const auto model = preview.open(6);
  PreviewFrameCatcher catcher(model->previewFrameMailbox());
  model->togglePreviewPlayback();
  ASSERT_EQ(preview.sound->starts, 1);
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->previewPlayhead() >= 0.3; }));
  EXPECT_TRUE(catcher.waitFor([](const media::VideoFrame& frame) { return PreviewFrameCatcher::secondsOf(frame) >= 0.2; }));
  EXPECT_EQ(preview.sound->played, 0);

  const double before = model->previewPlayhead();
  ASSERT_TRUE(preview.sound->pump(kRate / 10));
  double lowest = before;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (std::chrono::steady_clock::now() < until) {
    WorkspaceFixture::runEventsFor(std::chrono::milliseconds(10));
    lowest = std::min(lowest, model->previewPlayhead());
  }
  EXPECT_GE(lowest, before);

  ASSERT_TRUE(preview.sound->pump(2 * kRate));
  EXPECT_TRUE(WorkspaceFixture::waitUntil([&] { return std::fabs(model->previewPlayhead() - 2.1) <= 1.0 / 30; }))
      << model->previewPlayhead();
}

// Whether `frame` differs from `plain` where the watermark of `setWatermark` lies (bottom right of a
// 320 × 180 picture, where the test movie and the pointer draw nothing that changes).
bool watermarkShown(const media::VideoFrame& frame, const media::VideoFrame& plain) {
  if (frame.width() != 320 || frame.height() != 180) return false;
  return std::memcmp(frame.row(150) + 150 * 4, plain.row(150) + 150 * 4, 150 * 4) != 0;
}

// Moves the playhead to 1 s and waits for its frame, before any edit.
std::optional<media::VideoFrame> showPlainFrameAtOne(EditorWorkspaceModel& model, PreviewFrameCatcher& catcher) {
  model.setPreviewPlayhead(1);
  return catcher.waitFor([](const media::VideoFrame& frame) {
    return frame.width() == 320 && PreviewFrameCatcher::secondsOf(frame) == 1;
  });
}

TEST(MediaPreviewPlaybackTest, AnEditRedrawsThePreviewPausedAndPlayingWithoutStoppingIt) {
  DrawnPreview preview(4);
  const auto model = preview.open(4);
  PreviewFrameCatcher catcher(model->previewFrameMailbox());
  const auto plain = showPlainFrameAtOne(*model, catcher);
  ASSERT_TRUE(plain.has_value());

  std::size_t posted = catcher.count();
  setWatermark(*model, true);
  const auto marked = catcher.waitFor([&](const media::VideoFrame& frame) { return watermarkShown(frame, *plain); }, posted);
  ASSERT_TRUE(marked.has_value());
  EXPECT_DOUBLE_EQ(PreviewFrameCatcher::secondsOf(*marked), 1);

  model->togglePreviewPlayback();
  preview.sound->pump(kRate / 10);
  posted = catcher.count();
  ASSERT_TRUE(catcher.waitFor([](const media::VideoFrame& frame) { return PreviewFrameCatcher::secondsOf(frame) > 1; },
                              posted));
  setWatermark(*model, false);
  posted = catcher.count();
  // The frames drawn from now on lose the watermark; playback and its sound go on.
  ASSERT_TRUE(catcher.waitFor(
      [&](const media::VideoFrame& frame) { return frame.width() == 320 && !watermarkShown(frame, *plain); }, posted));
  EXPECT_TRUE(model->isPreviewPlaying());
  EXPECT_EQ(preview.sound->starts, 1);
  preview.sound->pump(kRate / 10);
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->previewPlayhead() >= 1.2 - 1.0 / 30; }));
}

// The preview draws what an export draws of a background picture holding another picture than its
// header states: the fallback gradient, as for a missing picture.
TEST(MediaPreviewPlaybackTest, ABackgroundPictureAnExportWouldRefuseShowsTheFallbackInThePreview) {
  DrawnPreview preview(2);
  const auto model = preview.open(2);
  const std::filesystem::path& root = preview.fixture.root();
  zividadaz::testing::writeBytes(root / "red.png", zividadaz::testing::solidColourPng(16, 16, 1, 0, 0));
  zividadaz::testing::writeBytes(root / "canvas.webp", zividadaz::testing::webpOverCanvas(16, 16, 14000, 14000));
  zividadaz::testing::writeBytes(
      root / "frames.jpg", zividadaz::testing::withFrameHeaderBefore(zividadaz::testing::greyJpeg(12000, 12000), 16, 16));
  zividadaz::testing::writeBytes(root / "rows.png", zividadaz::testing::pngOverRows(100, 100, 3000, 100));
  PreviewFrameCatcher catcher(model->previewFrameMailbox());
  model->setPreviewPlayhead(1);
  // The top-left corner, inside the padding: the background alone.
  const auto corner = [](const media::VideoFrame& frame) {
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, frame.row(2) + 2 * 4, 4);
    return pixel;
  };
  const auto red = [&](const media::VideoFrame& frame) { return frame.width() == 320 && corner(frame) == 0xFFFF0000u; };
  // Shows `path` as the background, after the red picture, and gives the corner of the first frame
  // drawn without it.
  const auto cornerShowing = [&](const char* path) -> std::optional<std::uint32_t> {
    for (const char* shown : {"red.png", path}) {
      model->mutateTimeline(
          [shown](TimelineModel& timeline) {
            timeline.framingTrack.style.padding = 40;
            timeline.framingTrack.style.background = BackgroundStyle::image(shown);
          },
          EditorSessionModel::PreviewRebuild::rebuild);
      const std::size_t posted = catcher.count();
      const auto frame = catcher.waitFor(
          [&](const media::VideoFrame& f) { return f.width() == 320 && red(f) == (shown == std::string("red.png")); },
          posted);
      if (!frame) return std::nullopt;
      if (shown == path) return corner(*frame);
    }
    return std::nullopt;
  };
  const std::optional<std::uint32_t> fallback = cornerShowing("missing.png");
  ASSERT_TRUE(fallback.has_value());
  for (const char* crafted : {"canvas.webp", "frames.jpg", "rows.png"}) {
    SCOPED_TRACE(crafted);
    EXPECT_EQ(cornerShowing(crafted), fallback);
  }
}

// Edits faster than their compositors are made: the newest wins, and no older one shows after it.
TEST(MediaPreviewPlaybackTest, ABurstOfEditsEndsOnTheLastLookAndStaysThere) {
  DrawnPreview preview(4);
  const auto model = preview.open(4);
  PreviewFrameCatcher catcher(model->previewFrameMailbox());
  const auto plain = showPlainFrameAtOne(*model, catcher);
  ASSERT_TRUE(plain.has_value());

  const std::size_t posted = catcher.count();
  for (int i = 0; i < 21; ++i) setWatermark(*model, i % 2 == 0);  // the last one shows it
  ASSERT_TRUE(catcher.waitFor([&](const media::VideoFrame& frame) { return watermarkShown(frame, *plain); }, posted));
  WorkspaceFixture::runEventsFor(std::chrono::milliseconds(150));
  const auto newest = model->previewFrameMailbox()->newerThan(0);
  ASSERT_TRUE(newest.has_value());
  EXPECT_TRUE(watermarkShown(newest->frame, *plain));
  EXPECT_DOUBLE_EQ(PreviewFrameCatcher::secondsOf(newest->frame), 1);
}

TEST(MediaPreviewPlaybackTest, MutingTheRecordingIsHeardAtOnce) {
  DrawnPreview preview(3);
  const auto model = preview.open(3);
  model->togglePreviewPlayback();
  ASSERT_TRUE(preview.sound->pump(kRate / 5));
  EXPECT_GT(zividadaz::testing::toneAmplitude(preview.sound->channel(0), kRate, 440), 0.3);

  model->mutateTimeline([](TimelineModel& timeline) { timeline.audioMix.setStyle({.muted = true}, AudioTrackRole::system); },
                        EditorWorkspaceModel::PreviewRebuild::keep);
  EXPECT_EQ(preview.sound->starts, 2);
  ASSERT_TRUE(preview.sound->pump(kRate / 5));
  EXPECT_LT(zividadaz::testing::rootMeanSquare(preview.sound->channel(0)), 0.001);
  EXPECT_TRUE(model->isPreviewPlaying());
}

TEST(MediaPreviewPlaybackTest, WithoutAMovieTheOverlaysAreDrawnOverAClearPictureAtTheCanvasSize) {
  DrawnPreview preview(3, false);
  const auto model = preview.open(3);
  EXPECT_EQ(model->previewPlayer(), nullptr);
  PreviewFrameCatcher catcher(model->previewFrameMailbox());
  model->setPreviewCanvasSize(&preview.canvas, 640, 480);
  ASSERT_TRUE(catcher.waitFor([](const media::VideoFrame& frame) { return frame.width() == 640 && frame.height() == 360; }));
  model->setPreviewHalfResolution(true);
  model->setPreviewCanvasSize(&preview.canvas, 1600, 900);
  EXPECT_TRUE(catcher.waitFor([](const media::VideoFrame& frame) { return frame.width() == 960 && frame.height() == 540; }));
  // Scrubbing and playing on the monotonic clock still draw.
  model->setPreviewPlayhead(2);
  EXPECT_TRUE(catcher.waitForTime(2));
}

// The crop editor draws over the recording's own picture: the one each frame was drawn from,
// before any effect, at the movie's size.
TEST(MediaPreviewPlaybackTest, EachFrameComesWithTheRecordingsOwnPictureAtItsTime) {
  DrawnPreview preview(4);
  const auto model = preview.open(4);
  PreviewFrameCatcher sources(model->previewSourceMailbox());
  PreviewFrameCatcher frames(model->previewFrameMailbox());
  setWatermark(*model, true);
  model->setPreviewPlayhead(2);
  const auto atTwo = [](const media::VideoFrame& frame) {
    return std::fabs(PreviewFrameCatcher::secondsOf(frame) - 2) < 1.0 / 60;
  };
  ASSERT_TRUE(frames.waitFor(atTwo).has_value());
  const auto source = sources.waitFor(atTwo);
  ASSERT_TRUE(source.has_value());
  EXPECT_EQ(source->width(), 128);
  EXPECT_EQ(source->height(), 72);

  // Playing, the pictures keep coming with the frames.
  const std::size_t before = sources.count();
  model->togglePreviewPlayback();
  preview.sound->pump(kRate / 5);
  EXPECT_TRUE(sources.waitFor([](const media::VideoFrame& frame) { return PreviewFrameCatcher::secondsOf(frame) > 2; },
                              before));
}

// The docked and the detached canvas show the same frames, drawn once at the larger one's size.
TEST(MediaPreviewPlaybackTest, TwoCanvasesGetFramesForTheLargerAndTheOneLeftWhenItGoes) {
  DrawnPreview preview(3, false);
  const auto model = preview.open(3);
  PreviewFrameCatcher catcher(model->previewFrameMailbox());
  ASSERT_TRUE(catcher.waitFor([](const media::VideoFrame& frame) { return frame.width() == 320; }));

  auto detached = std::make_unique<QObject>();
  model->setPreviewCanvasSize(detached.get(), 640, 480);
  ASSERT_TRUE(catcher.waitFor([](const media::VideoFrame& frame) { return frame.width() == 640 && frame.height() == 360; }));
  // The smaller canvas changing size does not shrink the frames of the larger.
  std::size_t posted = catcher.count();
  model->setPreviewCanvasSize(&preview.canvas, 200, 150);
  model->setPreviewPlayhead(1);
  const auto still = catcher.waitForTime(1, posted);
  ASSERT_TRUE(still.has_value());
  EXPECT_EQ(still->width(), 640);

  // The detached window closes: its canvas goes and the frames fit the docked one again.
  posted = catcher.count();
  detached.reset();
  EXPECT_TRUE(catcher.waitFor([](const media::VideoFrame& frame) { return frame.width() == 200; }, posted));

  // Hidden, the last canvas withdraws; the frames keep their size until one shows again.
  posted = catcher.count();
  model->setPreviewCanvasSize(&preview.canvas, 0, 0);
  model->setPreviewPlayhead(2);
  const auto hidden = catcher.waitForTime(2, posted);
  ASSERT_TRUE(hidden.has_value());
  EXPECT_EQ(hidden->width(), 200);
  model->setPreviewCanvasSize(nullptr, 1000, 1000);  // no canvas: ignored
  model->setPreviewCanvasSize(&preview.canvas, 480, 270);
  EXPECT_TRUE(catcher.waitFor([](const media::VideoFrame& frame) { return frame.width() == 480; }, posted));
}

TEST(MediaPreviewPlaybackTest, AModelDestroyedWhilePlayingStopsItsSoundAndPostsNothingMore) {
  DrawnPreview preview(3);
  auto model = preview.open(3);
  const std::shared_ptr<render::PreviewFrameMailbox> mailbox = model->previewFrameMailbox();
  auto posts = std::make_shared<std::atomic<int>>(0);
  mailbox->setOnPosted([posts] { ++*posts; });
  model->togglePreviewPlayback();
  preview.sound->pump(kRate / 10);
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return *posts > 0; }));
  model.reset();
  EXPECT_FALSE(preview.sound->pump(16));  // the device was stopped
  const int afterwards = *posts;
  WorkspaceFixture::runEventsFor(std::chrono::milliseconds(150));
  EXPECT_EQ(*posts, afterwards);
}

TEST(MediaPreviewPlaybackTest, ThePreviewPlaysOnWithoutUnreadableRecordedFilesAndSaysOnceWhichTheyAre) {
  DrawnPreview preview(2);
  preview.fixture.audioTracks = {{AudioTrackDescriptor::Kind::microphone, "mic_audio.m4a"}};
  preview.fixture.cameraTracks = {CameraTrackDescriptor::make({.fileName = "camera.mov"})};
  zividadaz::testing::writeTestClip(preview.fixture.root() / "mic_audio.m4a", {.withVideo = false});
  zividadaz::testing::writeTestClip(preview.fixture.root() / "camera.mov", {.withAudio = false});
  zividadaz::testing::replaceWithRandomBytes(preview.fixture.root() / "mic_audio.m4a", 1);
  zividadaz::testing::replaceWithRandomBytes(preview.fixture.root() / "camera.mov", 2);
  EditsDocument edits;
  edits.timeline.cameraPiPTrack.style.enabled = true;
  ::testing::internal::CaptureStderr();
  const auto model = preview.fixture.open(eventsUntil(2), edits);
  int changes = 0;
  QObject::connect(model.get(), &EditorWorkspaceModel::previewNoticeChanged, [&] { ++changes; });
  model->setPreviewCanvasSize(&preview.canvas, 320, 180);
  const QString expected =
      "The preview plays without the microphone recording (mic_audio.m4a): it could not be read.\n"
      "The preview plays without the camera recording (camera.mov): it could not be read.";
  EXPECT_TRUE(WorkspaceFixture::waitUntil([&] { return model->previewNotice() == expected; })) << model->previewNotice().toStdString();

  // It plays on, with the recording's own sound; looks of the tile that open the camera file again
  // say nothing more.
  PreviewFrameCatcher catcher(model->previewFrameMailbox());
  model->togglePreviewPlayback();
  EXPECT_TRUE(model->isPreviewPlaying());
  EXPECT_EQ(preview.sound->starts, 1);
  const int said = changes;
  for (const double width : {0.3, 0.25}) {
    model->mutateTimeline([width](TimelineModel& timeline) { timeline.cameraPiPTrack.style.widthFraction = width; },
                          EditorWorkspaceModel::PreviewRebuild::rebuild);
  }
  EXPECT_TRUE(WorkspaceFixture::waitUntil([&] { return catcher.count() >= 3; }));
  WorkspaceFixture::runEventsFor(std::chrono::milliseconds(200));
  EXPECT_EQ(changes, said);
  EXPECT_EQ(model->previewNotice(), expected);
  model->togglePreviewPlayback();
  ::testing::internal::GetCapturedStderr();
}

}  // namespace media_preview_playback_test
}  // namespace zividadaz::app
