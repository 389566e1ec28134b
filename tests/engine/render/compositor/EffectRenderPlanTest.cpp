// The render plan of an export: what it reads, on which time line, and with which settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/media/MediaSourceInfo.h"
#include "engine/planning/ZoomTrackIndex.h"
#include "engine/render/compositor/EffectRenderPlan.h"
#include "engine/render/composition/ExportError.h"
#include "engine/render/compositor/ParallelFramePass.h"
#include "engine/render/compositor/PreviewCompositionPlanner.h"
#include "engine/timeline/tracks/SpeedRegion.h"
#include "engine/timeline/tracks/ZoomSegment.h"
#include "tests/support/ExportSessions.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"
#include "tests/support/TestPictures.h"
#include "tests/support/TestUuids.h"

namespace zividadaz {
namespace effect_render_plan_test {

EffectRenderSettings settings(int width = 320, int height = 180, double fps = 30) {
  EffectRenderSettings result;
  result.width = width;
  result.height = height;
  result.fps = fps;
  return result;
}

EffectRenderPlan planOf(const EditorSession& session, const EffectRenderSettings& s = settings()) {
  return makeEffectRenderPlan(session, s, CameraAnimator{}, 2);
}

testing::TestClipOptions clipOf(double seconds) {
  testing::TestClipOptions clip;
  clip.durationSeconds = seconds;
  return clip;
}

TEST(EffectRenderPlanTest, ATrimmedRecordingWithASpeedRegionShowsTheFramesTheMapperNames) {
  testing::TemporaryFolder folder;
  TimelineModel timeline = testing::plainTimeline();
  timeline.trimRange = ClipTimeRange{1, 9};
  timeline.speedTrack.regions = {SpeedRegion::make({.id = testing::uuidNumbered(1), .startTime = 2, .endTime = 4, .speed = PlaybackSpeed::x2})};
  const EditorSession session = testing::recordedSession(folder / "project", clipOf(10), timeline);

  const EffectRenderPlan plan = planOf(session);
  EXPECT_EQ(plan.sourceURL, folder / "project" / "screen.mov");
  ASSERT_NE(plan.videoComposition, nullptr);
  EXPECT_NEAR(static_cast<double>(plan.videoComposition->frameCount()) / 30, 7, 1.0 / 60);
  EXPECT_NEAR(plan.asset->composition.durationSeconds, 7, 1.0 / 60);
  ASSERT_NE(plan.audioMix, nullptr);
  EXPECT_NEAR(plan.audioMix->durationSeconds, 7, 1.0 / 60);

  // Trimmed time u: 0–1 s as it is, 1–3 s (source 2–4) in half the time, then one second behind.
  const auto recordedFrame = [](std::int64_t k) {
    const double t = static_cast<double>(k) / 30;
    const double u = t < 1 ? t : t < 2 ? 1 + 2 * (t - 1) : t + 1;
    return std::lround((u + 1) * 30);
  };
  const std::unique_ptr<ExportVideoFrameStream> pass = plan.videoComposition->start({});
  std::int64_t k = 0;
  while (media::FramePtr frame = pass->next()) {
    ASSERT_EQ(testing::readFrameIndex(frame->data[0], frame->linesize[0], frame->width), recordedFrame(k))
        << "output frame " << k;
    ++k;
  }
  EXPECT_EQ(k, plan.videoComposition->frameCount());
}

TEST(EffectRenderPlanTest, ARecordingWithoutVideoFailsAsAnExport) {
  testing::TemporaryFolder folder;
  testing::TestClipOptions audioOnly = clipOf(1);
  audioOnly.withVideo = false;
  const EditorSession session = testing::recordedSession(folder / "project", audioOnly, testing::plainTimeline());
  try {
    planOf(session);
    FAIL() << "a plan without pictures";
  } catch (const ExportError& error) {
    EXPECT_EQ(error.errorCase(), ExportErrorCase::exportFailed);
    EXPECT_STREQ(error.what(), "MP4 export failed.");
  }
}

TEST(EffectRenderPlanTest, TheAssetIsTheRecordingUnlessATrimOrEditsMakeItAComposition) {
  testing::TemporaryFolder folder;
  std::filesystem::create_directories(folder / "project");
  testing::writeTestClip(folder / "project" / "music.m4a",
                         {.durationSeconds = 1, .withVideo = false, .toneHz = 660});
  struct Case {
    const char* name;
    std::optional<ClipTimeRange> trim;
    bool speedRegion;
    bool extraAudio;
    std::size_t segments;
    double firstSourceStart;
    double duration;
  };
  const Case cases[] = {
      {"nothing", std::nullopt, false, false, 1, 0, 4},
      {"a trim covering everything", ClipTimeRange{0, 4}, false, false, 1, 0, 4},
      {"a trim", ClipTimeRange{1, 3}, false, false, 1, 1, 2},
      {"extra audio alone", std::nullopt, false, true, 1, 0, 4},
      {"a speed region", std::nullopt, true, false, 3, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimelineModel timeline = testing::plainTimeline();
    timeline.trimRange = c.trim;
    if (c.speedRegion) {
      timeline.speedTrack.regions = {SpeedRegion::make({.id = testing::uuidNumbered(1), .startTime = 1, .endTime = 3, .speed = PlaybackSpeed::x2})};
    }
    if (c.extraAudio) {
      timeline.extraAudioTrack.regions = {ExtraAudioRegion::make({.id = testing::uuidNumbered(3), .startTime = 0.5, .endTime = 1.5, .filePath = "music.m4a"})};
    }
    const EditorSession session = testing::recordedSession(folder / "project", clipOf(4), timeline);
    const EffectRenderPlan plan = planOf(session);
    const MediaComposition& asset = plan.asset->composition;
    EXPECT_EQ(plan.sourceURL, folder / "project" / "screen.mov");
    ASSERT_EQ(asset.segments.size(), c.segments);
    EXPECT_NEAR(asset.segments.front().sourceRange.startTime, c.firstSourceStart, 1e-9);
    EXPECT_NEAR(asset.durationSeconds, c.duration, 0.05);
    EXPECT_EQ(plan.videoComposition->asset().segments, asset.segments);
    const std::size_t expectedTracks = c.extraAudio ? 2 : 1;
    ASSERT_NE(plan.audioMix, nullptr);
    EXPECT_EQ(plan.audioMix->tracks.size(), expectedTracks);
  }
}

// The white pixels of a frame: their bounding box in output pixels (empty when there are none).
graphics::PixelRect whiteArea(const media::VideoFrame& frame) {
  return testing::areaWhere({frame.data(), frame.width(), frame.height(), frame.stride()},
                            [](std::uint32_t pixel, int, int) { return pixel == 0xFFFFFFFFu; });
}

// The five aspects at the sizes the tests export and preview them.
struct AspectCase {
  ExportAspectPreset aspect;
  int width;
  int height;
};
constexpr AspectCase kAspectCases[] = {{ExportAspectPreset::horizontal16x9, 320, 180},
                                       {ExportAspectPreset::vertical9x16, 180, 320},
                                       {ExportAspectPreset::square1x1, 240, 240},
                                       {ExportAspectPreset::horizontal4x3, 320, 240},
                                       {ExportAspectPreset::vertical3x4, 240, 320}};

// The export's plan of `session` in one aspect, and the compositor its preview draws with there.
struct AspectCompositors {
  EffectRenderPlan plan;
  std::shared_ptr<const EffectFrameCompositor> preview;
  const EffectFrameCompositor& exported() const { return plan.videoComposition->compositor(); }
};

AspectCompositors compositorsIn(const AspectCase& c, const EditorSession& session,
                                render::PreviewCompositionPlanner& preview) {
  EffectRenderSettings exported = settings(c.width, c.height);
  exported.aspect = c.aspect;
  render::PreviewRenderSettings shown;
  shown.width = c.width;
  shown.height = c.height;
  shown.aspect = c.aspect;
  return {planOf(session, exported),
          preview.compositor(session.prepareReframedTimeline(preview.sourceSize(), c.aspect), session.sharedEvents(), shown)};
}

TEST(EffectRenderPlanTest, TheWatermarkKeepsItsCornerAndMarginInEveryAspectInPreviewAndExport) {
  testing::TemporaryFolder folder;
  const std::filesystem::path project = folder / "project";
  std::filesystem::create_directories(project);
  {
    // An opaque white picture of aspect 2: the mark's pixels are exactly its rectangle.
    std::ofstream out(project / "mark.ppm", std::ios::binary);
    out << "P6\n40 20\n255\n";
    for (int i = 0; i < 40 * 20; ++i) out.write("\xFF\xFF\xFF", 3);
  }
  for (const WatermarkAnchor anchor : {WatermarkAnchor::topLeft, WatermarkAnchor::bottomRight}) {
    TimelineModel timeline = testing::plainTimeline();
    timeline.watermarkTrack.style = WatermarkStyle::make({.enabled = true,
                                                          .kind = WatermarkKind::image,
                                                          .text = "",
                                                          .imagePath = std::string("mark.ppm"),
                                                          .opacity = 1,
                                                          .widthFraction = 0.2,
                                                          .marginFraction = 0.05,
                                                          .anchor = anchor,
                                                          .shadowEnabled = false});
    // A 16:9 recording, as most are.
    const EditorSession session = testing::recordedSession(project, clipOf(1), timeline);
    render::PreviewCompositionPlanner preview(session.package(), CameraAnimator{});
    for (const AspectCase& c : kAspectCases) {
      SCOPED_TRACE(::testing::Message() << rawValue(c.aspect) << (anchor == WatermarkAnchor::topLeft ? " top left" : " bottom right"));
      const double margin = 0.05 * std::min(c.width, c.height);
      const double markWidth = 0.2 * c.width;
      const double left = anchor == WatermarkAnchor::topLeft ? margin : c.width - margin - markWidth;
      const double top = anchor == WatermarkAnchor::topLeft ? margin : c.height - margin - markWidth / 2;

      const AspectCompositors compositors = compositorsIn(c, session, preview);
      for (const EffectFrameCompositor* compositor : {&compositors.exported(), compositors.preview.get()}) {
        SCOPED_TRACE(compositor == compositors.preview.get() ? "preview" : "export");
        const media::VideoFrame source = testing::uniformFrame(320, 180, 0xFF000000u);
        media::VideoFrame out = testing::uniformFrame(c.width, c.height, 0xFF000000u);
        EffectFrameCompositor::Scratch scratch;
        compositor->render(0, source, testing::viewOf(out), scratch);
        const graphics::PixelRect mark = whiteArea(out);
        EXPECT_NEAR(mark.x, left, 1.5);
        EXPECT_NEAR(mark.y, top, 1.5);
        EXPECT_NEAR(mark.width, markWidth, 1.5);
        EXPECT_NEAR(mark.height, markWidth / 2, 1.5);
      }
    }
  }
}

TEST(EffectRenderPlanTest, PreviewAndExportShowTheSameFramesOfAZoomOntoAnEdgeInEveryAspect) {
  testing::TemporaryFolder folder;
  TimelineModel timeline = testing::plainTimeline();
  timeline.framingTrack.style.padding = 12;
  timeline.framingTrack.style.cornerRadius = 8;
  timeline.framingTrack.style.background = BackgroundStyle::solid("#3366CC");
  timeline.zoomTrack = ZoomTrack::make({ZoomSegment::make(
      {.id = testing::uuidNumbered(1), .startTime = 1, .endTime = 3, .focus = {0.9, 0.5}, .scale = 1.9})});
  const EditorSession session = testing::recordedSession(folder / "project", clipOf(4), timeline);
  render::PreviewCompositionPlanner preview(session.package(), CameraAnimator{});
  const media::VideoFrame source = testing::positionPatternFrame(320, 180);
  for (const AspectCase& c : kAspectCases) {
    SCOPED_TRACE(rawValue(c.aspect));
    const AspectCompositors compositors = compositorsIn(c, session, preview);
    // At rest, through the ramp in, at the peak and through the ramp out.
    for (const double seconds : {0.5, 1.2, 2.0, 2.8}) {
      SCOPED_TRACE(seconds);
      media::VideoFrame a = testing::uniformFrame(c.width, c.height, 0);
      media::VideoFrame b = testing::uniformFrame(c.width, c.height, 0);
      EffectFrameCompositor::Scratch scratch;
      compositors.exported().renderAt(seconds, source, testing::viewOf(a), scratch);
      compositors.preview->renderAt(seconds, source, testing::viewOf(b), scratch);
      EXPECT_EQ(testing::largestChannelDifference({a.data(), a.width(), a.height(), a.stride()},
                                                  {b.data(), b.width(), b.height(), b.stride()}),
                0);
    }
  }
}

TEST(EffectRenderPlanTest, ATrimMovesEventsAndTimelineToItsStart) {
  testing::TemporaryFolder folder;
  TimelineModel timeline = testing::plainTimeline();
  timeline.trimRange = ClipTimeRange{1, 3};
  timeline.zoomTrack.segments = {ZoomSegment::make({.id = testing::uuidNumbered(2), .startTime = 1.5, .endTime = 2.5, .focus = {0.5, 0.5}, .scale = 2})};
  const EventTimeline events = EventTimeline::make({{2.0, {10, 10}, MouseEventKind::moved, std::nullopt}}, {}, {});
  const EditorSession session = testing::recordedSession(folder / "project", clipOf(4), timeline, events);
  const EffectRenderPlan plan = planOf(session);
  const EffectCompositorInputs& inputs = plan.videoComposition->compositor().inputs();
  ASSERT_EQ(inputs.timeline.zoomTrack.segments.size(), 1u);
  EXPECT_NEAR(inputs.timeline.zoomTrack.segments[0].startTime, 0.5, 1e-9);
  ASSERT_NE(inputs.events, nullptr);
  ASSERT_FALSE(inputs.events->mouseEvents.empty());
  EXPECT_NEAR(inputs.events->mouseEvents.back().timestamp, 1.0, 1e-9);
  EXPECT_NEAR(inputs.sourceDurationSeconds, 2, 1e-9);
  EXPECT_NEAR(inputs.editedDurationSeconds, 2, 1e-9);
}

TEST(EffectRenderPlanTest, AMovieThatShowsThePointerGetsTheFollowingCursorStyle) {
  testing::TemporaryFolder folder;
  TimelineModel timeline = testing::plainTimeline();
  CursorStyle& style = timeline.cursorTrack.style;
  style.hideWhenIdle = true;
  style.hideDuringZoomSegments = true;
  style.bodyStyle = CursorBodyStyle::touch;
  style.glyphSelectionMode = CursorGlyphSelectionMode::manual;
  style.endBehavior = CursorEndBehavior::stop;
  for (const bool cursorExcluded : {true, false}) {
    SCOPED_TRACE(cursorExcluded);
    const EditorSession session =
        testing::recordedSession(folder / "project", clipOf(1), timeline, {}, cursorExcluded);
    const EffectRenderPlan plan = planOf(session);
  const EffectCompositorInputs& inputs = plan.videoComposition->compositor().inputs();
    EXPECT_EQ(inputs.sourceEmbedsCursor, !cursorExcluded);
    if (cursorExcluded) {
      EXPECT_EQ(inputs.cursorStyle, style);
    } else {
      CursorStyle expected = style;
      expected.hideWhenIdle = false;
      expected.hideDuringZoomSegments = false;
      expected.bodyStyle = CursorBodyStyle::pointer;
      expected.glyphSelectionMode = CursorGlyphSelectionMode::automatic;
      EXPECT_EQ(inputs.cursorStyle, expected);
    }
  }
}

// Frames off a 60 fps grid by up to 7 ms either way (the list taken in turn): no pace.
const std::vector<double> kIrregularOffsets{0, 0.005, -0.003, 0.007, 0.001, -0.006, 0.006, -0.001, 0.004, -0.007};

TEST(EffectRenderPlanTest, FramesAtAVariablePaceGetOneBlurSampleAndNoSampler) {
  testing::TemporaryFolder folder;
  TimelineModel timeline = testing::plainTimeline();
  timeline.motionBlurStyle = MotionBlurStyle::make(0.5);
  struct Case {
    const char* name;
    std::vector<int> dropped;
    std::vector<double> offsets;
    bool blurs;
  };
  const Case cases[] = {
      {"steady", {}, {}, true},
      // A recording's grabs: stamped when they happen, a frame missed now and then.
      {"jitter and a missed frame", {5}, {0.0012, -0.0009, 0.0017, 0, -0.0014}, true},
      {"irregular", {}, kIrregularOffsets, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TestClipOptions clip = clipOf(1);
    clip.framesPerSecond = 60;
    clip.withAudio = false;
    clip.droppedFrames = c.dropped;
    clip.frameTimeOffsetsSeconds = c.offsets;
    const EditorSession session = testing::recordedSession(folder / c.name, clip, timeline);
    const EffectRenderPlan plan = planOf(session);
    const EffectCompositorInputs& inputs = plan.videoComposition->compositor().inputs();
    EXPECT_EQ(plan.videoComposition->compositor().blurs(), c.blurs);
    EXPECT_EQ(inputs.mainSampler != nullptr, c.blurs);
    EXPECT_GT(inputs.motionBlurPlan.intensity, 0);
    if (!c.blurs) {
      EXPECT_EQ(inputs.motionBlurPlan.sampleCount, 1);
      EXPECT_EQ(inputs.motionBlurPlan.temporalOffsets, std::vector<double>{0.0});
    }
  }
}

// The mean difference of two frames' luma, per sample.
double meanLumaDifference(const AVFrame& a, const AVFrame& b) {
  double sum = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      sum += std::abs(a.data[0][y * a.linesize[0] + x] - b.data[0][y * b.linesize[0] + x]);
    }
  }
  return sum / (a.width * a.height);
}

// Two seconds at 60 fps with a white mark, and a timeline that zooms onto it from 0.5 to 1.5 s.
testing::TestClipOptions markedClipAt60() {
  testing::TestClipOptions clip = clipOf(2);
  clip.framesPerSecond = 60;
  clip.withAudio = false;
  clip.mark = {.side = 24, .x = 0.3, .y = 0.4};
  return clip;
}

TimelineModel zoomingTimeline() {
  TimelineModel timeline = testing::plainTimeline();
  timeline.zoomTrack = ZoomTrack::make({ZoomSegment::make(
      {.id = testing::uuidNumbered(1), .startTime = 0.5, .endTime = 1.5, .focus = {0.3, 0.6}, .scale = 2})});
  return timeline;
}

// A 60 fps movie exported at 60 fps: every sample of a frame lands on the frame decoded for it,
// so only the zoom's motion can blur. Its ramps do; frames at rest are the unblurred ones (their
// frame numbers change from frame to frame, so a sample that took a neighbour's picture shows).
// So with a take's jittered stamps on a finer spacing than its frames, and frames it missed.
class MotionBlurAtRestTest : public ::testing::TestWithParam<bool> {};

TEST_P(MotionBlurAtRestTest, MotionBlurBlursAZoomsRampsAndLeavesFramesAtRestAlone) {
  testing::TemporaryFolder folder;
  testing::TestClipOptions clip = markedClipAt60();
  if (GetParam()) {
    clip.frameTimeOffsetsSeconds = {0, 1.0 / 240, 0, 0, -1.0 / 240, 0};
    clip.droppedFrames = {9, 31, 32, 47, 88, 101};
  }
  TimelineModel timeline = zoomingTimeline();
  const CameraAnimator animator = CameraAnimator::make({.transitionFraction = 0.22, .minimumTransitionDuration = 0.12});
  const auto framesWithBlur = [&](double intensity) {
    timeline.motionBlurStyle = MotionBlurStyle::make(intensity);
    const EditorSession session = testing::recordedSession(folder / std::to_string(intensity), clip, timeline);
    const EffectRenderPlan plan = makeEffectRenderPlan(session, settings(320, 180, 60), animator, 2);
    EXPECT_EQ(plan.videoComposition->compositor().blurs(), intensity > 0);
    std::vector<media::FramePtr> frames;
    const std::unique_ptr<ExportVideoFrameStream> pass = plan.videoComposition->start({});
    while (media::FramePtr frame = pass->next()) frames.push_back(std::move(frame));
    return frames;
  };
  const std::vector<media::FramePtr> off = framesWithBlur(0);
  const std::vector<media::FramePtr> cinematic = framesWithBlur(0.5);
  ASSERT_EQ(off.size(), 120u);
  ASSERT_EQ(cinematic.size(), off.size());

  const ZoomTrackIndex zoom(timeline.zoomTrack);
  int ramps = 0;
  double largest = 0;
  for (std::size_t k = 0; k < off.size(); ++k) {
    SCOPED_TRACE(::testing::Message() << "frame " << k);
    const double t = static_cast<double>(k) / 60;
    // The camera over the frame's shutter: the same at its start, centre and end means at rest.
    const double shutter = 0.5 / 60 / 2;
    const CameraTransform before = animator.transform(std::max(t - shutter, 0.0), zoom);
    const CameraTransform after = animator.transform(t + shutter, zoom);
    const bool atRest = before == after && before == animator.transform(t, zoom);
    const double difference = meanLumaDifference(*off[k], *cinematic[k]);
    if (atRest) {
      EXPECT_EQ(difference, 0);
    } else if (std::abs(after.scale - before.scale) > 0.02) {
      EXPECT_GT(difference, 0);
      largest = std::max(largest, difference);
      ++ramps;
    }
  }
  EXPECT_GT(ramps, 10);
  EXPECT_GT(largest, 1);
}

INSTANTIATE_TEST_SUITE_P(Takes, MotionBlurAtRestTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "JitteredWithMissedFrames" : "OnItsTime"; });

// The preview plans the export's blur: in the export's quality it draws the export's frames; in
// its own it blurs the same ramps with fewer samples and leaves frames at rest alone.
TEST(EffectRenderPlanTest, ThePreviewBlursAZoomAsTheExportDoes) {
  testing::TemporaryFolder folder;
  const testing::TestClipOptions clip = markedClipAt60();
  TimelineModel timeline = zoomingTimeline();
  timeline.motionBlurStyle = MotionBlurStyle::make(0.5);
  const EditorSession session = testing::recordedSession(folder / "project", clip, timeline);
  const EffectRenderPlan plan = planOf(session, settings(320, 180, 60));
  render::PreviewCompositionPlanner preview(session.package(), CameraAnimator{});
  render::PreviewRenderSettings shown;
  shown.width = 320;
  shown.height = 180;
  shown.framesPerSecond = 60;
  const auto reframed = session.prepareReframedTimeline(preview.sourceSize(), shown.aspect);
  const auto exportQuality = preview.compositor(reframed, session.sharedEvents(), shown);
  shown.blurMode = MotionBlurQualityMode::preview;
  const auto previewQuality = preview.compositor(reframed, session.sharedEvents(), shown);
  TimelineModel still = reframed;
  still.motionBlurStyle = MotionBlurStyle::make(0);
  const auto unblurred = preview.compositor(still, session.sharedEvents(), shown);
  ASSERT_TRUE(exportQuality->blurs());
  ASSERT_TRUE(previewQuality->blurs());

  // Each instant's own decoded frame, as a pass hands it over.
  const auto draw = [&](const EffectFrameCompositor& compositor, double seconds) {
    const auto decoded = exportQuality->inputs().mainSampler->sample(seconds);
    EXPECT_NE(decoded, nullptr);
    media::VideoFrame out = testing::uniformFrame(320, 180, 0);
    EffectFrameCompositor::Scratch scratch;
    compositor.renderAt(seconds, decoded->image, testing::viewOf(out), scratch);
    return out;
  };
  const auto difference = [](const media::VideoFrame& a, const media::VideoFrame& b) {
    return testing::largestChannelDifference({a.data(), a.width(), a.height(), a.stride()},
                                             {b.data(), b.width(), b.height(), b.stride()});
  };
  // At rest, early in the ramp in, mid-ramp, at the peak and in the ramp out.
  struct Instant {
    double seconds;
    bool moving;
  };
  for (const Instant instant : {Instant{0.3, false}, Instant{0.55, true}, Instant{0.6, true}, Instant{1.0, false},
                                Instant{1.45, true}}) {
    SCOPED_TRACE(instant.seconds);
    const media::VideoFrame exported = draw(plan.videoComposition->compositor(), instant.seconds);
    EXPECT_EQ(difference(draw(*exportQuality, instant.seconds), exported), 0);
    const media::VideoFrame sharp = draw(*unblurred, instant.seconds);
    if (instant.moving) {
      EXPECT_GT(difference(draw(*previewQuality, instant.seconds), sharp), 8);
    } else {
      EXPECT_EQ(difference(draw(*previewQuality, instant.seconds), sharp), 0);
    }
  }
}

// A take trimmed to its last two seconds whose frames come irregularly before the trim and steadily
// within it, or the reverse (the first 60 frames, more than the pace is judged by, are steady):
// the preview judges the pace of the frames the export shows, so both blur the trimmed part or
// neither does, and they draw its frames alike.
TEST(EffectRenderPlanTest, ThePreviewJudgesThePaceOfTheTrimmedFramesAsTheExportDoes) {
  testing::TemporaryFolder folder;
  struct Case {
    const char* name;
    bool irregularBeforeTrim;
    bool blurs;
  };
  for (const Case c : {Case{"irregular before the trim", true, true}, Case{"irregular after its start", false, false}}) {
    SCOPED_TRACE(c.name);
    testing::TestClipOptions clip = markedClipAt60();
    clip.durationSeconds = 3;
    clip.frameTimeOffsetsSeconds.assign(180, 0.0);
    for (std::size_t n = c.irregularBeforeTrim ? 0 : 60; n < (c.irregularBeforeTrim ? 60 : 180); ++n) {
      clip.frameTimeOffsetsSeconds[n] = kIrregularOffsets[n % kIrregularOffsets.size()];
    }
    TimelineModel timeline = testing::plainTimeline();
    timeline.trimRange = ClipTimeRange{1, 3};
    timeline.zoomTrack = ZoomTrack::make({ZoomSegment::make(
        {.id = testing::uuidNumbered(1), .startTime = 1.5, .endTime = 2.5, .focus = {0.3, 0.6}, .scale = 2})});
    timeline.motionBlurStyle = MotionBlurStyle::make(0.5);
    const EditorSession session = testing::recordedSession(folder / c.name, clip, timeline);
    const EffectRenderPlan plan = planOf(session, settings(320, 180, 60));
    const EffectFrameCompositor& exported = plan.videoComposition->compositor();
    render::PreviewCompositionPlanner planner(session.package(), CameraAnimator{});
    render::PreviewRenderSettings shown;
    shown.width = 320;
    shown.height = 180;
    shown.framesPerSecond = 60;
    TimelineModel reframed = session.prepareReframedTimeline(planner.sourceSize(), shown.aspect);
    // Untrimmed first, as the preview was before the trim was set: the take's first frames judge.
    TimelineModel whole = reframed;
    whole.trimRange.reset();
    EXPECT_EQ(planner.compositor(whole, session.sharedEvents(), shown)->blurs(), !c.blurs);
    const auto previewed = planner.compositor(std::move(reframed), session.sharedEvents(), shown);

    EXPECT_EQ(exported.blurs(), c.blurs);
    EXPECT_EQ(previewed->blurs(), c.blurs);
    EXPECT_EQ(previewed->inputs().motionBlurPlan, exported.inputs().motionBlurPlan);
    const auto& previewSampler = previewed->inputs().mainSampler;
    const auto& exportSampler = exported.inputs().mainSampler;
    EXPECT_EQ(previewSampler != nullptr, c.blurs);
    if (previewSampler && exportSampler) {
      EXPECT_EQ(previewSampler->quantizer().frameStep, exportSampler->quantizer().frameStep);
    }

    // The export's time line starts at the trim; both are handed the same decoded frame.
    const auto recorded = makeTemporalFrameSampler(MediaComposition::wholeSource(planner.source()->source), 60);
    const auto draw = [&](const EffectFrameCompositor& compositor, double seconds, const media::VideoFrame& decoded) {
      media::VideoFrame out = testing::uniformFrame(320, 180, 0);
      EffectFrameCompositor::Scratch scratch;
      compositor.renderAt(seconds, decoded, testing::viewOf(out), scratch);
      return out;
    };
    // At rest, in the ramp in, at the peak and in the ramp out.
    for (const double seconds : {1.25, 1.5625, 1.625, 2.0, 2.4375}) {
      SCOPED_TRACE(seconds);
      const auto decoded = recorded->sample(seconds);
      ASSERT_NE(decoded, nullptr);
      const media::VideoFrame a = draw(exported, seconds - 1, decoded->image);
      const media::VideoFrame b = draw(*previewed, seconds, decoded->image);
      EXPECT_EQ(testing::largestChannelDifference({a.data(), a.width(), a.height(), a.stride()},
                                                  {b.data(), b.width(), b.height(), b.stride()}),
                0);
    }
  }
}

TEST(EffectRenderPlanTest, TheVariablePaceRuleKeepsPlansWithoutTwoOffsets) {
  const MotionBlurPlan twoOffsets = MotionBlurPlan::make({0.9, 4, {-0.01, 0.01}});
  EXPECT_EQ(exportMotionBlurPlan(twoOffsets, false), twoOffsets);
  EXPECT_EQ(exportMotionBlurPlan(twoOffsets, true), MotionBlurPlan::make({0.65, 1, {0.0}}));
  const MotionBlurPlan oneOffset = MotionBlurPlan::make({0.3, 1, {0.0}});
  EXPECT_EQ(exportMotionBlurPlan(oneOffset, true), oneOffset);
}

}  // namespace effect_render_plan_test
}  // namespace zividadaz
