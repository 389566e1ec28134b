// The per-frame effect pipeline of an export, probed at known pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "engine/render/compositor/EffectFrameCompositor.h"
#include "engine/render/overlays/FramedPictureRenderer.h"
#include "engine/timeline/tracks/SpeedRegion.h"
#include "engine/timeline/tracks/ZoomSegment.h"
#include "tests/fakes/FakeCompositionFrameReader.h"
#include "tests/support/TestPictures.h"
#include "tests/support/TestUuids.h"

namespace zividadaz {
namespace effect_frame_compositor_test {

using testing::pixelAt;

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// A plain export of a 10 s recording of `kWidth` × `kHeight` to the same size at 30 fps: no
// padding, no corners, no watermark, the system pointer in the movie (so no drawn body).
EffectCompositorInputs plainInputs() {
  EffectCompositorInputs inputs;
  inputs.timeline.framingTrack.style.padding = 0;
  inputs.timeline.framingTrack.style.cornerRadius = 0;
  inputs.timeline.framingTrack.style.shadow.opacity = 0;
  inputs.timeline.watermarkTrack.style.enabled = false;
  inputs.timeMapper = TimelineTimeMapper(SourceSeconds(10), {});
  inputs.outputWidth = kWidth;
  inputs.outputHeight = kHeight;
  inputs.framesPerSecond = 30;
  inputs.sourceDurationSeconds = 10;
  inputs.editedDurationSeconds = 10;
  inputs.sourceSize = {kWidth, kHeight};
  inputs.sourceEmbedsCursor = true;
  inputs.cameraAnimator = CameraAnimator::make({.transitionFraction = 0.22, .minimumTransitionDuration = 0.12});
  return inputs;
}

media::VideoFrame renderFrame(const EffectFrameCompositor& compositor, std::int64_t index,
                              const media::VideoFrame& source) {
  media::VideoFrame out = testing::uniformFrame(compositor.outputWidth(), compositor.outputHeight(), 0x12345678u);
  EffectFrameCompositor::Scratch scratch;
  compositor.render(index, source, testing::viewOf(out), scratch);
  return out;
}

graphics::ConstBgraView constView(const media::VideoFrame& frame) {
  return {frame.data(), frame.width(), frame.height(), frame.stride()};
}

TEST(EffectFrameCompositorTest, AFrameWithoutEffectsIsTheSourcePicture) {
  const EffectFrameCompositor compositor(plainInputs());
  const media::VideoFrame source = testing::positionPatternFrame(kWidth, kHeight);
  const media::VideoFrame out = renderFrame(compositor, 12, source);
  EXPECT_EQ(testing::largestChannelDifference(constView(out), constView(source)), 0);
}

TEST(EffectFrameCompositorTest, PaddedFramingShowsItsBackgroundInTheCornerAndThePictureInside) {
  EffectCompositorInputs inputs = plainInputs();
  inputs.timeline.framingTrack.style.padding = 30;
  inputs.timeline.framingTrack.style.cornerRadius = 12;
  inputs.timeline.framingTrack.style.background = BackgroundStyle::solid("#00FF00");
  const EffectFrameCompositor compositor(std::move(inputs));
  const media::VideoFrame out = renderFrame(compositor, 0, testing::uniformFrame(kWidth, kHeight, 0xFF0000FFu));
  const graphics::ConstBgraView view = constView(out);
  for (const auto& [x, y] : {std::pair{1, 1}, std::pair{kWidth - 2, 1}, std::pair{1, kHeight - 2}}) {
    SCOPED_TRACE(::testing::Message() << x << "," << y);
    EXPECT_EQ(pixelAt(view, x, y), 0xFF00FF00u);
  }
  EXPECT_EQ(pixelAt(view, kWidth / 2, kHeight / 2), 0xFF0000FFu);
}

TEST(EffectFrameCompositorTest, TheCameraFollowsTheSourceTimeTheSpeedRegionsMapTo) {
  EffectCompositorInputs inputs = plainInputs();
  // Source 2–4 s plays twice as fast: edited 3.0 s shows source 4.0 s.
  const std::vector<SpeedRegion> regions{SpeedRegion::make({.id = testing::uuidNumbered(1), .startTime = 2, .endTime = 4, .speed = PlaybackSpeed::x2})};
  inputs.timeMapper = TimelineTimeMapper(SourceSeconds(10), regions);
  inputs.timeline.speedTrack.regions = regions;
  inputs.editedDurationSeconds = 9;
  inputs.timeline.zoomTrack.segments = {
      ZoomSegment::make({.id = testing::uuidNumbered(2), .startTime = 3.2, .endTime = 7, .focus = {0.25, 0.75}, .scale = 2.5})};
  const ZoomTrack track = inputs.timeline.zoomTrack;
  const CameraAnimator animator = inputs.cameraAnimator;
  const EffectFrameCompositor compositor(std::move(inputs));
  EXPECT_EQ(compositor.frameCount(), 270);

  const media::VideoFrame source = testing::positionPatternFrame(kWidth, kHeight);
  const FramedPictureRenderer oracle(compositor.layout(), FramingStyle{}, {});
  for (const std::int64_t index : {60, 75, 90, 150}) {
    SCOPED_TRACE(index);
    const double sourceSeconds = compositor.sourceTime(compositor.frameTime(index));
    media::VideoFrame expected = testing::uniformFrame(kWidth, kHeight, 0);
    graphics::ResampleScratch scratch;
    oracle.render(constView(source), animator.transform(sourceSeconds, track), testing::viewOf(expected), scratch);
    EXPECT_EQ(testing::largestChannelDifference(constView(renderFrame(compositor, index, source)), constView(expected)),
              0);
  }
  EXPECT_DOUBLE_EQ(compositor.sourceTime(3.0), 4.0);
  // Inside the zoom, away from its focus, the picture has moved.
  EXPECT_NE(pixelAt(constView(renderFrame(compositor, 150, source)), kWidth - 10, kHeight - 10),
            pixelAt(constView(source), kWidth - 10, kHeight - 10));
}

TEST(EffectFrameCompositorTest, TheOutputRateIsTheRoundedPresetRateAndCountsCoverTheEditedDuration) {
  struct RateCase {
    double fps;
    int expected;
  };
  for (const RateCase c : {RateCase{29.97, 30}, RateCase{0.4, 1}, RateCase{60, 60}, RateCase{-3, 1},
                           RateCase{std::numeric_limits<double>::quiet_NaN(), 1}}) {
    SCOPED_TRACE(c.fps);
    EXPECT_EQ(EffectFrameCompositor::outputFrameRate(c.fps), c.expected);
  }
  struct CountCase {
    double duration;
    int fps;
    std::int64_t expected;
  };
  for (const CountCase c : {CountCase{7, 30, 210}, CountCase{7.01, 30, 211}, CountCase{0.1 * 3, 10, 3},
                            CountCase{0, 30, 0}, CountCase{-1, 30, 0},
                            CountCase{std::numeric_limits<double>::infinity(), 30, 0}}) {
    SCOPED_TRACE(c.duration);
    EXPECT_EQ(EffectFrameCompositor::frameCountFor(c.duration, c.fps), c.expected);
  }
}

TEST(EffectFrameCompositorTest, OnlyAPlanWithIntensityAndTwoOffsetsBlursAndOtherwiseTheCameraAloneDraws) {
  struct Case {
    double intensity;
    std::vector<double> offsets;
    bool blurs;
  };
  for (const Case& c : {Case{0, {-0.01, 0, 0.01}, false}, Case{0.5, {0}, false}, Case{0.5, {-0.01, 0.01}, true}}) {
    SCOPED_TRACE(c.intensity);
    EffectCompositorInputs inputs = plainInputs();
    inputs.motionBlurPlan = MotionBlurPlan::make({c.intensity, static_cast<int>(c.offsets.size()), c.offsets});
    const EffectFrameCompositor compositor(std::move(inputs));
    EXPECT_EQ(compositor.blurs(), c.blurs);
    if (!c.blurs) {
      const media::VideoFrame source = testing::positionPatternFrame(kWidth, kHeight);
      EXPECT_EQ(testing::largestChannelDifference(constView(renderFrame(compositor, 3, source)), constView(source)),
                0);
    }
  }
}

TEST(EffectFrameCompositorTest, ReadingAheadLeavesTheDrawingThreadNothingToDecode) {
  const auto picture = [](double) { return testing::uniformFrame(kWidth, kHeight, 0xFF808080u); };
  auto blurScript = std::make_shared<testing::FakeFrameScript>();
  auto cameraScript = std::make_shared<testing::FakeFrameScript>();
  auto passScript = std::make_shared<testing::FakeFrameScript>();
  blurScript->image = cameraScript->image = passScript->image = picture;
  const auto quantizer = TemporalFrameQuantizer::make({.durationSeconds = 10, .frameRate = 30});
  EffectCompositorInputs inputs = plainInputs();
  inputs.motionBlurPlan = MotionBlurPlan::make({0.5, 3, {-0.01, 0, 0.01}});
  inputs.mainSampler = std::make_shared<TemporalFrameSampler>(quantizer, testing::fakeReaderFactory(blurScript));
  CameraCompositeContext camera;
  camera.sampler = std::make_shared<TemporalFrameSampler>(quantizer, testing::fakeReaderFactory(cameraScript));
  camera.style.enabled = true;
  camera.durationSeconds = 10;
  inputs.cameraComposite = camera;
  const EffectFrameCompositor compositor(std::move(inputs));
  ASSERT_TRUE(compositor.blurs());

  testing::FakeCompositionFrameReader passReader(passScript);
  std::vector<double> times;
  compositor.readAhead(45, passReader, times);
  const int cameraDecodes = cameraScript->decodes.load();
  EXPECT_GE(passScript->decodes.load(), 1);
  EXPECT_EQ(cameraDecodes, 1);

  std::jthread([&] { renderFrame(compositor, 45, testing::uniformFrame(kWidth, kHeight, 0xFF808080u)); }).join();
  EXPECT_EQ(blurScript->readersMade.load(), 0);  // every blur sample came from the pass's reader
  EXPECT_EQ(cameraScript->readersMade.load(), 1);  // the reading thread's only
  EXPECT_EQ(cameraScript->decodes.load(), cameraDecodes);
}

TEST(EffectFrameCompositorTest, TheWatermarkIsDrawnLastOverEveryFrame) {
  EffectCompositorInputs inputs = plainInputs();
  WatermarkStyle& watermark = inputs.timeline.watermarkTrack.style;
  watermark.enabled = true;
  watermark.kind = WatermarkKind::text;
  watermark.text = "ZIVIDADAZ";
  watermark.opacity = 1;
  watermark.widthFraction = 0.4;
  watermark.marginFraction = 0;
  watermark.anchor = WatermarkAnchor::center;
  const EffectFrameCompositor compositor(std::move(inputs));
  const media::VideoFrame source = testing::uniformFrame(kWidth, kHeight, 0xFF000000u);
  const media::VideoFrame out = renderFrame(compositor, 0, source);
  // Somewhere in the middle the light text shows over the black picture; the corners stay black.
  int lit = 0;
  for (int x = kWidth / 4; x < 3 * kWidth / 4; ++x) lit += (pixelAt(constView(out), x, kHeight / 2) & 0xFF) > 0x80;
  EXPECT_GT(lit, 0);
  EXPECT_EQ(pixelAt(constView(out), 0, 0), 0xFF000000u);
}

// After an edit the preview's new compositor takes from the one before only what the edit left
// alone: whatever it shares, it draws exactly what a compositor made afresh draws.
TEST(EffectFrameCompositorTest, AnEarlierCompositorLendsOnlyWhatTheEditLeftAlone) {
  EffectCompositorInputs base = plainInputs();
  TimelineModel& timeline = base.timeline;
  timeline.cropTrack.region = CropRegion::make({0.1, 0.1, 0.6, 0.6});
  timeline.framingTrack.style.padding = 20;
  timeline.framingTrack.style.cornerRadius = 10;
  timeline.framingTrack.style.shadow.opacity = 0.5;
  timeline.framingTrack.style.background = BackgroundStyle::solid("#204080");
  WatermarkStyle& watermark = timeline.watermarkTrack.style;
  watermark.enabled = true;
  watermark.kind = WatermarkKind::text;
  watermark.text = "ZIVIDADAZ";
  watermark.opacity = 0.9;
  watermark.shadowEnabled = true;
  AnnotationRegion note;
  note.id = testing::uuidNumbered(1);
  note.type = AnnotationType::text;
  note.content = "Look";
  note.endTime = 10;
  note.position = {0.2, 0.3};
  note.size = {0.3, 0.2};
  timeline.annotationTrack.regions = {note};

  struct Case {
    const char* name;
    std::function<void(EffectCompositorInputs&)> edit;
    bool sharesPlate;
  };
  const Case cases[] = {
      {"nothing drawn changes", [](EffectCompositorInputs& in) { in.timeline.cursorTrack.style.sizeMultiplier = 2; }, true},
      {"the crop moves", [](EffectCompositorInputs& in) { in.timeline.cropTrack.region.x = 0.2; }, true},
      {"the crop grows", [](EffectCompositorInputs& in) { in.timeline.cropTrack.region.width = 0.7; }, false},
      {"the padding", [](EffectCompositorInputs& in) { in.timeline.framingTrack.style.padding = 30; }, false},
      {"the shadow", [](EffectCompositorInputs& in) { in.timeline.framingTrack.style.shadow.opacity = 0.2; }, false},
      {"the watermark", [](EffectCompositorInputs& in) { in.timeline.watermarkTrack.style.opacity = 0.4; }, true},
      {"the annotation", [](EffectCompositorInputs& in) { in.timeline.annotationTrack.regions[0].position.x = 0.5; }, true},
      {"the output size", [](EffectCompositorInputs& in) { in.outputWidth = kWidth / 2; }, false},
  };
  const media::VideoFrame source = testing::positionPatternFrame(kWidth, kHeight);
  const EffectFrameCompositor earlier(base);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectCompositorInputs edited = base;
    c.edit(edited);
    const EffectFrameCompositor lent(edited, &earlier);
    const EffectFrameCompositor fresh(std::move(edited));
    EXPECT_EQ(lent.framingPlate() == earlier.framingPlate(), c.sharesPlate);
    const media::VideoFrame expected = renderFrame(fresh, 30, source);
    EXPECT_EQ(testing::largestChannelDifference(constView(renderFrame(lent, 30, source)), constView(expected)), 0);
  }
}

// A renderer that keeps its framed pictures draws, frame after frame, exactly what a fresh one
// draws: a repeat of the same picture through the same camera is a copy, anything else draws anew.
TEST(EffectFrameCompositorTest, KeptFramedPicturesDrawWhatAFreshScratchDraws) {
  EffectCompositorInputs inputs = plainInputs();
  inputs.timeline.framingTrack.style = FramingStyle{};  // padding, rounded corners and a shadow
  inputs.timeline.zoomTrack.segments = {
      ZoomSegment::make({.id = testing::uuidNumbered(1), .startTime = 1, .endTime = 3, .focus = {0.3, 0.6}, .scale = 2})};
  const EffectFrameCompositor compositor(std::move(inputs));
  const media::VideoFrame first = testing::positionPatternFrame(kWidth, kHeight);
  const media::VideoFrame second = testing::noiseFrame(kWidth, kHeight, 7);
  const media::VideoFrame smaller = testing::noiseFrame(kWidth / 2, kHeight / 2, 9);
  const media::VideoFrame none;
  struct Step {
    const char* what;
    std::int64_t index;
    const media::VideoFrame* source;
  };
  const std::vector<Step> steps{
      {"first frame", 0, &first},
      {"the same frame again", 0, &first},
      {"the camera at rest", 1, &first},
      {"the camera moving", 32, &first},
      {"the camera moving on", 33, &first},
      {"another picture", 33, &second},
      {"the zoom held", 60, &second},
      {"the zoom held on", 61, &second},
      {"a smaller picture", 61, &smaller},
      {"no picture", 61, &none},
      {"after no picture", 62, &second},
      {"the zoom left", 120, &second},
  };
  EffectFrameCompositor::Scratch kept;
  kept.keepFramedPictures();
  std::uint32_t backdrop = 0xFF102030u;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    backdrop += 0x00050505u;  // a frame the drawing leaves alone shows it
    media::VideoFrame expected = testing::uniformFrame(kWidth, kHeight, backdrop);
    EffectFrameCompositor::Scratch fresh;
    compositor.render(step.index, *step.source, testing::viewOf(expected), fresh);
    media::VideoFrame frame = testing::uniformFrame(kWidth, kHeight, backdrop);
    compositor.render(step.index, *step.source, testing::viewOf(frame), kept);
    EXPECT_EQ(testing::largestChannelDifference(constView(frame), constView(expected)), 0);
  }
}

TEST(EffectFrameCompositorTest, AFrameOfAnotherSizeIsLeftAlone) {
  const EffectFrameCompositor compositor(plainInputs());
  media::VideoFrame out = testing::uniformFrame(kWidth / 2, kHeight, 0x12345678u);
  EffectFrameCompositor::Scratch scratch;
  compositor.render(0, testing::positionPatternFrame(kWidth, kHeight), testing::viewOf(out), scratch);
  EXPECT_EQ(pixelAt(constView(out), 3, 3), 0x12345678u);
}

}  // namespace effect_frame_compositor_test
}  // namespace zividadaz
