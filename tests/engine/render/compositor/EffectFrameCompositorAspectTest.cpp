// What an output of another shape than the recording shows while the camera zooms: the part of
// the frame it keeps follows the camera, and what belongs to the output stays whole in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/compositor/EffectFrameCompositor.h"
#include "engine/timeline/model/ReframingEngine.h"
#include "engine/timeline/tracks/AnnotationTrack.h"
#include "engine/timeline/tracks/ZoomSegment.h"
#include "tests/support/EventFixtures.h"
#include "tests/support/TestPictures.h"
#include "tests/support/TestUuids.h"

namespace zividadaz {
namespace effect_frame_compositor_aspect_test {

constexpr int kSourceWidth = 320;
constexpr int kSourceHeight = 180;
constexpr std::uint32_t kDark = 0xFF202020u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// The mark: 8 × 8 white pixels centred at 90 % of the width, half way down.
constexpr int kMarkLeft = 284;
constexpr int kMarkTop = 86;
constexpr int kMarkSide = 8;
constexpr double kZoomStart = 1;
constexpr double kZoomEnd = 3;
constexpr double kRest = 0.5;
constexpr double kPeak = 2;

struct Aspect {
  const char* name;
  AspectPreset preset;
  int width;
  int height;
};
constexpr Aspect kAspects[] = {{"16:9", AspectPreset::horizontal16x9, 320, 180},
                               {"9:16", AspectPreset::vertical9x16, 180, 320},
                               {"1:1", AspectPreset::square1x1, 240, 240},
                               {"4:3", AspectPreset::horizontal4x3, 240, 180},
                               {"3:4", AspectPreset::vertical3x4, 180, 240}};

media::VideoFrame markedSource() {
  media::VideoFrame frame = testing::uniformFrame(kSourceWidth, kSourceHeight, kDark);
  const graphics::BgraView view = testing::viewOf(frame);
  for (int y = kMarkTop; y < kMarkTop + kMarkSide; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(view.row(y));
    std::fill(row + kMarkLeft, row + kMarkLeft + kMarkSide, kWhite);
  }
  return frame;
}

ZoomSegment zoom(int number, double start, double end, Vec2 focus, double scale = 1.9) {
  return ZoomSegment::make(
      {.id = testing::uuidNumbered(number), .startTime = start, .endTime = end, .focus = focus, .scale = scale});
}

// An export of a 10 s recording in `aspect`, its zooms reframed as an export's are.
EffectCompositorInputs inputsFor(const Aspect& aspect, std::vector<ZoomSegment> zooms) {
  EffectCompositorInputs inputs;
  inputs.timeline.framingTrack.style.padding = 0;
  inputs.timeline.framingTrack.style.cornerRadius = 0;
  inputs.timeline.framingTrack.style.shadow.opacity = 0;
  inputs.timeline.watermarkTrack.style.enabled = false;
  inputs.timeline.zoomTrack = ReframingEngine().reframedTrack(ZoomTrack::make(std::move(zooms)),
                                                              {kSourceWidth, kSourceHeight}, aspect.preset);
  inputs.timeMapper = TimelineTimeMapper(SourceSeconds(10), {});
  inputs.outputWidth = aspect.width;
  inputs.outputHeight = aspect.height;
  inputs.framesPerSecond = 60;
  inputs.sourceDurationSeconds = 10;
  inputs.editedDurationSeconds = 10;
  inputs.sourceSize = {kSourceWidth, kSourceHeight};
  inputs.sourceEmbedsCursor = true;
  inputs.cameraAnimator = CameraAnimator::make({});
  return inputs;
}

std::vector<ZoomSegment> zoomOntoTheMark() { return {zoom(1, kZoomStart, kZoomEnd, {0.9, 0.5})}; }

media::VideoFrame renderAt(const EffectFrameCompositor& compositor, double seconds, const media::VideoFrame& source) {
  media::VideoFrame out = testing::uniformFrame(compositor.outputWidth(), compositor.outputHeight(), 0x12345678u);
  EffectFrameCompositor::Scratch scratch;
  compositor.renderAt(seconds, source, testing::viewOf(out), scratch);
  return out;
}

graphics::ConstBgraView constView(const media::VideoFrame& frame) {
  return {frame.data(), frame.width(), frame.height(), frame.stride()};
}

int brightPixels(const media::VideoFrame& frame) {
  int count = 0;
  const graphics::ConstBgraView view = constView(frame);
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) count += (testing::pixelAt(view, x, y) & 0xFFu) > 200 ? 1 : 0;
  }
  return count;
}

// The pixels in which two frames differ by more than a faint glow's rounding: their bounding box
// (empty when none).
graphics::PixelRect differingArea(const media::VideoFrame& a, const media::VideoFrame& b) {
  return testing::areaWhere(constView(a), [&](std::uint32_t p, int x, int y) {
    const std::uint32_t q = testing::pixelAt(constView(b), x, y);
    for (int shift = 0; shift < 32; shift += 8) {
      if (std::abs(static_cast<int>((p >> shift) & 0xFFu) - static_cast<int>((q >> shift) & 0xFFu)) > 8) return true;
    }
    return false;
  });
}

TEST(EffectFrameCompositorAspectTest, AZoomOntoAMarkNearTheEdgeShowsItInEveryAspect) {
  const media::VideoFrame source = markedSource();
  for (const Aspect& aspect : kAspects) {
    SCOPED_TRACE(aspect.name);
    const EffectFrameCompositor compositor(inputsFor(aspect, zoomOntoTheMark()));
    // The mark lies outside the centred part of every output narrower than the recording.
    const bool shownAtRest = aspect.preset == AspectPreset::horizontal16x9;
    EXPECT_EQ(brightPixels(renderAt(compositor, kRest, source)) > 0, shownAtRest);
    // At the peak it is there, whole: the zoom's own scale of it, and not cut at an edge.
    const double scale = compositor.inputs().timeline.zoomTrack.segments.front().scale;
    const double outputScale = static_cast<double>(aspect.height) / kSourceHeight;
    const double side = kMarkSide * scale * outputScale;
    EXPECT_GE(brightPixels(renderAt(compositor, kPeak, source)), (side - 2) * (side - 2));
  }
}

TEST(EffectFrameCompositorAspectTest, AtRestEveryAspectShowsTheCentredPartAsAnExportWithoutZoomsDoes) {
  // Framing that draws a plate, corners and a shadow, an annotation and a drawn pointer: all of it
  // drawn over the wider stage a zoom needs, and all of it exactly where it was without one.
  const media::VideoFrame source = testing::positionPatternFrame(kSourceWidth, kSourceHeight);
  const auto dressed = [](EffectCompositorInputs inputs) {
    FramingStyle& framing = inputs.timeline.framingTrack.style;
    framing.padding = 16;
    framing.cornerRadius = 10;
    framing.shadow = {.opacity = 0.5, .blurRadius = 6, .offsetX = 2, .offsetY = 3};
    framing.background = BackgroundStyle::solid("#3366CC");
    inputs.timeline.annotationTrack = AnnotationTrack::make({AnnotationRegion::make({.id = testing::uuidNumbered(7),
                                                                                     .startTime = 0,
                                                                                     .endTime = 10,
                                                                                     .content = "Here",
                                                                                     .imagePath = std::nullopt,
                                                                                     .position = {0.85, 0.3},
                                                                                     .size = {0.1, 0.08},
                                                                                     .style = {},
                                                                                     .figure = std::nullopt})});
    inputs.sourceEmbedsCursor = false;
    inputs.events = std::make_shared<const EventTimeline>(
        EventTimeline::make({testing::mouseMove(0, 0.7, 0.4), testing::mouseMove(5, 0.7, 0.4)}, {}, {}));
    return inputs;
  };
  for (const Aspect& aspect : kAspects) {
    SCOPED_TRACE(aspect.name);
    const EffectFrameCompositor zoomed(dressed(inputsFor(aspect, zoomOntoTheMark())));
    const EffectFrameCompositor still(dressed(inputsFor(aspect, {})));
    EXPECT_EQ(still.layout().stage, (graphics::PixelRect{0, 0, aspect.width, aspect.height}));
    for (const double seconds : {0.0, kRest, kZoomEnd + 0.5}) {
      SCOPED_TRACE(seconds);
      EXPECT_EQ(testing::largestChannelDifference(constView(renderAt(zoomed, seconds, source)),
                                                  constView(renderAt(still, seconds, source))),
                0);
    }
  }
}

TEST(EffectFrameCompositorAspectTest, TheFramingMovesWithThePictureAsThePartKeptNearsItsEdge) {
  // Padding of 16 on a green background: at rest the picture fills the output; at the peak the
  // part kept has moved right, so the padding beside the picture's right edge shows, where the
  // moved window puts it.
  const media::VideoFrame source = markedSource();
  for (const Aspect& aspect : kAspects) {
    if (aspect.preset == AspectPreset::horizontal16x9) continue;
    SCOPED_TRACE(aspect.name);
    EffectCompositorInputs inputs = inputsFor(aspect, zoomOntoTheMark());
    inputs.timeline.framingTrack.style.padding = 16;
    inputs.timeline.framingTrack.style.background = BackgroundStyle::solid("#00FF00");
    const EffectFrameCompositor compositor(std::move(inputs));
    const FrameLayout& layout = compositor.layout();
    const ZoomTrackIndex index(compositor.inputs().timeline.zoomTrack);
    const FrameLayout moved = layout.panned(layout.pan(compositor.inputs().cameraAnimator.pose(kPeak, index)));
    const int edge = static_cast<int>((layout.content.maxX() - moved.window.x) * layout.outputScaleX);
    ASSERT_LT(edge, aspect.width - 3);
    const int middleRow = aspect.height / 2;
    const media::VideoFrame rest = renderAt(compositor, kRest, source);
    const media::VideoFrame peak = renderAt(compositor, kPeak, source);
    for (const int x : {0, aspect.width - 1}) {
      EXPECT_EQ(testing::pixelAt(constView(rest), x, middleRow), kDark) << x;
    }
    EXPECT_EQ(testing::pixelAt(constView(peak), edge + 2, middleRow), 0xFF00FF00u);
    EXPECT_EQ(testing::pixelAt(constView(peak), aspect.width - 1, middleRow), 0xFF00FF00u);
    EXPECT_EQ(testing::pixelAt(constView(peak), edge - 3, middleRow), kDark);
  }
}

// The window's pan at 60 frames a second over [from, to).
std::vector<FrameLayout::Pan> pansOver(const EffectFrameCompositor& compositor, double from, double to) {
  const ZoomTrackIndex index(compositor.inputs().timeline.zoomTrack);
  std::vector<FrameLayout::Pan> pans;
  for (double t = from; t < to; t += 1.0 / 60) {
    pans.push_back(compositor.layout().pan(compositor.inputs().cameraAnimator.pose(t, index)));
  }
  return pans;
}

int largestStep(const std::vector<FrameLayout::Pan>& pans) {
  int largest = 0;
  for (std::size_t i = 1; i < pans.size(); ++i) {
    largest = std::max({largest, std::abs(pans[i].x - pans[i - 1].x), std::abs(pans[i].y - pans[i - 1].y)});
  }
  return largest;
}

TEST(EffectFrameCompositorAspectTest, ThePartKeptMovesWithoutAJumpThroughAZoomsRampsAndBetweenTwoZooms) {
  for (const Aspect& aspect : kAspects) {
    if (aspect.preset == AspectPreset::horizontal16x9) continue;
    SCOPED_TRACE(aspect.name);
    // One zoom eased in and out: from rest to the window centred on the mark as far as the frame
    // allows (its right edge) and back, each frame's step at most what the steepest part of the
    // ease moves in a frame (3 × the span per ramp of 0.44 s, 60 frames a second).
    {
      const EffectFrameCompositor compositor(inputsFor(aspect, zoomOntoTheMark()));
      const FrameLayout& layout = compositor.layout();
      const int full = layout.stage.x + layout.stage.width - aspect.width;
      ASSERT_GT(full, 0);
      const std::vector<FrameLayout::Pan> pans = pansOver(compositor, 0, 4);
      EXPECT_EQ(pans.front(), FrameLayout::Pan{});
      EXPECT_EQ(pans.back(), FrameLayout::Pan{});
      EXPECT_EQ(pans[static_cast<std::size_t>(kPeak * 60)], (FrameLayout::Pan{full, 0}));
      EXPECT_LE(largestStep(pans), std::ceil(3.0 * full / (0.44 * 60)) + 1);
      // It passes through the values between, not only its two ends.
      int between = 0;
      for (const FrameLayout::Pan& pan : pans) between += pan.x > 0 && pan.x < full ? 1 : 0;
      EXPECT_GE(between, 30);
    }
    // Two zooms that overlap, onto the left and the right edge: the window travels across with
    // the camera's blended focus, never faster than the focus does at the ease's steepest.
    {
      const EffectFrameCompositor compositor(
          inputsFor(aspect, {zoom(1, 1, 3, {0.1, 0.5}), zoom(2, 2.5, 4.5, {0.9, 0.5})}));
      const FrameLayout& layout = compositor.layout();
      const int span = layout.stage.width - aspect.width;
      ASSERT_GT(span, 0);
      const std::vector<FrameLayout::Pan> pans = pansOver(compositor, 0, 5);
      EXPECT_EQ(pans[static_cast<std::size_t>(2 * 60)].x, layout.stage.x);
      EXPECT_EQ(pans[static_cast<std::size_t>(4 * 60)].x, layout.stage.x + span);
      const double focusTravel = 0.8 * kSourceWidth * layout.outputScaleX;
      EXPECT_LE(largestStep(pans), std::ceil(3.0 * focusTravel / (0.44 * 60)) + 1);
    }
    // Two zooms back to back: the window comes home between them.
    {
      const EffectFrameCompositor compositor(
          inputsFor(aspect, {zoom(1, 1, 3, {0.1, 0.5}), zoom(2, 3, 5, {0.9, 0.5})}));
      const std::vector<FrameLayout::Pan> pans = pansOver(compositor, 0, 6);
      EXPECT_EQ(pans[static_cast<std::size_t>(3 * 60)], FrameLayout::Pan{});
      EXPECT_LE(largestStep(pans), std::ceil(3.0 * compositor.layout().stage.width / (0.44 * 60)));
    }
  }
}

TEST(EffectFrameCompositorAspectTest, TheKeyPressChipsStayWholeAndInPlaceInEveryAspect) {
  // A recording four times the others' size: the chips' smallest text would not fit an output
  // 180 pixels wide whatever it did.
  constexpr int kScale = 4;
  const media::VideoFrame source = testing::uniformFrame(kScale * kSourceWidth, kScale * kSourceHeight, kDark);
  std::vector<KeyEvent> keys;
  for (int i = 0; i < 12; ++i) keys.push_back(testing::keyPress(1.5 + 0.05 * i, i % 2 == 0 ? "word" : "x"));
  for (Aspect aspect : kAspects) {
    aspect.width *= kScale;
    aspect.height *= kScale;
    SCOPED_TRACE(aspect.name);
    const auto inputs = [&] {
      EffectCompositorInputs result = inputsFor(aspect, zoomOntoTheMark());
      result.sourceSize = {kScale * kSourceWidth, kScale * kSourceHeight};
      return result;
    };
    EffectCompositorInputs typed = inputs();
    typed.events = std::make_shared<const EventTimeline>(EventTimeline::make({}, keys, {}));
    const EffectFrameCompositor withChips(std::move(typed));
    const EffectFrameCompositor without(inputs());
    // After the burst, at the zoom's peak, and while the zoom eases out and the window moves back.
    graphics::PixelRect first;
    for (const double seconds : {2.4, 2.9}) {
      SCOPED_TRACE(seconds);
      const graphics::PixelRect chips =
          differingArea(renderAt(withChips, seconds, source), renderAt(without, seconds, source));
      ASSERT_FALSE(chips.empty());
      EXPECT_GT(chips.x, 0);
      EXPECT_GT(chips.y, 0);
      EXPECT_LT(chips.x + chips.width, aspect.width);
      EXPECT_LT(chips.y + chips.height, aspect.height);
      // Centred in the output (the shadow falls a little to one side), whatever the window does.
      EXPECT_NEAR(chips.x + chips.width / 2.0, aspect.width / 2.0, 4);
      if (first.empty()) {
        first = chips;
      } else {
        EXPECT_NEAR(chips.x, first.x, 1);
        EXPECT_NEAR(chips.y, first.y, 1);
        EXPECT_NEAR(chips.width, first.width, 2);
        EXPECT_NEAR(chips.height, first.height, 2);
      }
    }
  }
}

}  // namespace effect_frame_compositor_aspect_test
}  // namespace zividadaz
