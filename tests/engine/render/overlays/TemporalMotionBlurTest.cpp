// Motion blur: the mean of the samples' renderings, each under its own camera, with the current
// frame standing in for samples that cannot be used.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/overlays/TemporalMotionBlur.h"
#include "tests/fakes/FakeCompositionFrameReader.h"
#include "tests/support/TestPictures.h"

namespace zividadaz {
namespace temporal_motion_blur_test {

using testing::pixelAt;

FramingStyle noFraming() { return FramingStyle{}; }

struct Fixture {
  int width = 320;
  int height = 180;
  FramedPictureRenderer renderer{FrameLayout::make({320, 180}, CropRegion::fullFrame(), noFraming(), 320, 180),
                                 noFraming(), {}};
  MotionBlurScratch scratch;

  media::VideoFrame blur(const media::VideoFrame& source, const MotionBlurRequest& request,
                         graphics::LoopKind loop = graphics::LoopKind::vectorised) {
    media::VideoFrame frame = testing::uniformFrame(width, height, 0);
    applyTemporalMotionBlur(renderer, source, request, testing::viewOf(frame), scratch, loop);
    return frame;
  }
  media::VideoFrame plain(const media::VideoFrame& source, const CameraTransform& camera) {
    media::VideoFrame frame = testing::uniformFrame(width, height, 0);
    graphics::ResampleScratch resample;
    renderer.render(pixelsOf(source), camera, testing::viewOf(frame), resample);
    return frame;
  }
};

ZoomTrack rampingZoom() {
  ZoomSegment segment;
  segment.startTime = 0;
  segment.endTime = 2;
  segment.focus = {0.3, 0.6};
  segment.scale = 2;
  ZoomTrack track;
  track.segments = {segment};
  return track;
}

std::unique_ptr<TemporalFrameSampler> samplerHanding(std::shared_ptr<testing::FakeFrameScript> script) {
  return std::make_unique<TemporalFrameSampler>(TemporalFrameQuantizer::make({10, 30}),
                                                testing::fakeReaderFactory(std::move(script)));
}

// A sampler whose frames are made by `image` (of the frame's actual time).
std::unique_ptr<TemporalFrameSampler> samplerOf(std::function<media::VideoFrame(double)> image) {
  auto script = std::make_shared<testing::FakeFrameScript>();
  script->image = std::move(image);
  return samplerHanding(std::move(script));
}

MotionBlurRequest sampledRequest(double centerTime, const std::vector<double>& times, TemporalFrameSampler* sampler) {
  MotionBlurRequest request;
  request.centerTime = centerTime;
  request.sampleTimes = times;
  request.sampler = sampler;
  return request;
}

TEST(TemporalMotionBlurTest, WithoutSamplerAndWithAStillCameraItIsTheCameraStep) {
  Fixture f;
  const media::VideoFrame source = testing::noiseFrame(320, 180, 5);
  const std::vector<double> times{0.9, 0.95, 1.0, 1.05};
  const ZoomTrackIndex index(ZoomTrack{});
  MotionBlurRequest request;
  request.centerTime = 1;
  request.sampleTimes = times;
  request.zoomTrack = &index;
  media::VideoFrame blurred = f.blur(source, request);
  media::VideoFrame expected = f.plain(source, CameraTransform::identity());
  EXPECT_LE(testing::largestChannelDifference(testing::viewOf(blurred), testing::viewOf(expected)), 1);
}

TEST(TemporalMotionBlurTest, WithoutSamplerAZoomRampBlursOnlyTheZoom) {
  Fixture f;
  const media::VideoFrame source = testing::positionPatternFrame(320, 180);
  const ZoomTrack track = rampingZoom();
  const ZoomTrackIndex index(track);
  const CameraAnimator animator;
  std::vector<double> times{0.1, 0.15, 0.2, 0.25};
  MotionBlurRequest request;
  request.centerTime = 0.175;
  request.sampleTimes = times;
  request.zoomTrack = &index;
  media::VideoFrame blurred = f.blur(source, request);
  // The mean of the four cameras' renderings.
  std::vector<media::VideoFrame> layers;
  for (const double t : times) layers.push_back(f.plain(source, animator.transform(t, index)));
  int largest = 0;
  for (int y = 0; y < 180; y += 7) {
    for (int x = 0; x < 320; x += 5) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (const media::VideoFrame& layer : layers) sum += layer.row(y)[4 * x + c];
        largest = std::max(largest, std::abs((sum + 2) / 4 - blurred.row(y)[4 * x + c]));
      }
    }
  }
  EXPECT_LE(largest, 1);
  const media::VideoFrame centre = f.plain(source, animator.transform(0.175, index));
  EXPECT_GT(testing::largestChannelDifference(testing::viewOf(blurred), {centre.data(), 320, 180, centre.stride()}), 2);
  // The scalar loops give the same frame.
  media::VideoFrame scalar = f.blur(source, request, graphics::LoopKind::scalar);
  EXPECT_EQ(testing::largestChannelDifference(testing::viewOf(blurred), testing::viewOf(scalar)), 0);
}

TEST(TemporalMotionBlurTest, SampledFramesOfAnotherShapeGiveWayToTheSource) {
  Fixture f;
  const media::VideoFrame source = testing::uniformFrame(320, 180, 0xFF000000u);
  const auto sampler = samplerOf([](double) { return testing::uniformFrame(180, 180, 0xFFFFFFFFu); });
  const std::vector<double> times{1.0, 1.1};
  const media::VideoFrame blurred = f.blur(source, sampledRequest(1.05, times, sampler.get()));
  EXPECT_EQ(pixelAt({blurred.data(), 320, 180, blurred.stride()}, 100, 100), 0xFF000000u);
}

TEST(TemporalMotionBlurTest, SampledFramesOfTheSameShapeAreScaledAndAveraged) {
  Fixture f;
  const media::VideoFrame source = testing::uniformFrame(320, 180, 0xFF000000u);
  // Neighbours at half size: white before the centre frame, grey after it.
  const auto sampler =
      samplerOf([](double t) { return testing::uniformFrame(160, 90, t < 1.0 ? 0xFFFFFFFFu : 0xFF808080u); });
  const std::vector<double> times{0.9, 1.1};
  MotionBlurRequest request = sampledRequest(1.0, times, sampler.get());
  const media::VideoFrame blurred = f.blur(source, request);
  EXPECT_EQ(pixelAt({blurred.data(), 320, 180, blurred.stride()}, 160, 90), 0xFFC0C0C0u);
  // Failing decodes fall back to the current frame, still counted.
  auto failing = std::make_shared<testing::FakeFrameScript>();
  failing->failToDecode = true;
  const auto broken = samplerHanding(failing);
  request.sampler = broken.get();
  const media::VideoFrame fallback = f.blur(source, request);
  EXPECT_EQ(pixelAt({fallback.data(), 320, 180, fallback.stride()}, 160, 90), 0xFF000000u);
}

}  // namespace temporal_motion_blur_test
}  // namespace zividadaz
