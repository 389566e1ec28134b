// Zoom, crop, framing and output fit done as one resample: which source pixel lands where.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <thread>
#include <vector>
#include <string>

#include "engine/render/overlays/FramedPictureRenderer.h"
#include "tests/support/TestPictures.h"

namespace zividadaz {
namespace framed_picture_renderer_test {

using graphics::ConstBgraView;
using testing::pixelAt;
using testing::positionPixel;

FramingStyle plainFraming(double padding, double cornerRadius = 0) {
  FramingStyle style;
  style.padding = padding;
  style.cornerRadius = cornerRadius;
  style.background = BackgroundStyle::solid("#FF0000");
  return style;
}

ConstBgraView pixelsOf(const media::VideoFrame& frame) { return {frame.data(), frame.width(), frame.height(), frame.stride()}; }

struct Rendered {
  FrameLayout layout;
  media::VideoFrame frame;
};

Rendered render(const media::VideoFrame& source, const CropRegion& crop, const FramingStyle& style, int outputWidth,
                int outputHeight, const CameraTransform& camera = CameraTransform::identity(),
                graphics::LoopKind loop = graphics::LoopKind::vectorised) {
  const FrameLayout layout = FrameLayout::make({static_cast<double>(source.width()), static_cast<double>(source.height())},
                                               crop, style, outputWidth, outputHeight);
  const FramedPictureRenderer renderer(layout, style, {});
  media::VideoFrame frame = testing::uniformFrame(layout.outputWidth, layout.outputHeight, 0x12345678u);
  graphics::ResampleScratch scratch;
  renderer.render(pixelsOf(source), camera, testing::viewOf(frame), scratch, loop);
  return {layout, std::move(frame)};
}

TEST(FramedPictureRendererTest, FullFrameWithoutZoomIsTheSourceBitForBit) {
  const media::VideoFrame source = testing::noiseFrame(1920, 1080, 3);
  for (const double scale : {1.0, 1.0001}) {
    SCOPED_TRACE(scale);
    const Rendered out = render(source, CropRegion::fullFrame(), plainFraming(0), 1920, 1080, {{0.3, 0.7}, scale});
    EXPECT_EQ(testing::largestChannelDifference(pixelsOf(out.frame), pixelsOf(source)), 0);
  }
}

TEST(FramedPictureRendererTest, CropShowsItsRectangleFromTheBottomLeft) {
  const media::VideoFrame source = testing::positionPatternFrame(1920, 1080);
  // The output keeps the crop's own size when it is given none.
  const Rendered centred = render(source, {0.25, 0.25, 0.5, 0.5}, plainFraming(0), 0, 0);
  ASSERT_EQ(centred.frame.width(), 960);
  ASSERT_EQ(centred.frame.height(), 540);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{959, 539}, std::pair{300, 17}}) {
    EXPECT_EQ(pixelAt(pixelsOf(centred.frame), x, y), positionPixel(480 + x, 270 + y)) << x << "," << y;
  }
  // y counts from the bottom: the lower half of the picture is the last 540 rows.
  const Rendered lower = render(source, {0.1, 0, 0.5, 0.5}, plainFraming(0), 0, 0);
  EXPECT_EQ(pixelAt(pixelsOf(lower.frame), 0, 0), positionPixel(192, 540));
  EXPECT_EQ(pixelAt(pixelsOf(lower.frame), 959, 539), positionPixel(1151, 1079));
}

TEST(FramedPictureRendererTest, ZoomScalesAboutTheFocusAndKeepsTheFrameSize) {
  const media::VideoFrame source = testing::positionPatternFrame(1920, 1080);
  const Rendered out = render(source, CropRegion::fullFrame(), plainFraming(0), 1920, 1080, {{0.5, 0.5}, 1.5});
  ASSERT_EQ(out.frame.width(), 1920);
  ASSERT_EQ(out.frame.height(), 1080);
  // Output pixel (0, 0) shows source position 960 - 959.5 / 1.5 across, 540 - 539.5 / 1.5 down.
  const std::uint32_t corner = pixelAt(pixelsOf(out.frame), 0, 0);
  EXPECT_NEAR(static_cast<int>(corner & 0xFF), 320 - 256, 1);
  EXPECT_NEAR(static_cast<int>((corner >> 8) & 0xFF), 180, 1);
  // The focus stays where it was.
  const std::uint32_t centre = pixelAt(pixelsOf(out.frame), 960, 540);
  EXPECT_NEAR(static_cast<int>(centre & 0xFF), 960 - 768, 1);
  EXPECT_NEAR(static_cast<int>((centre >> 8) & 0xFF), 540 - 512, 1);
}

TEST(FramedPictureRendererTest, PaddingFitsThePictureAndItsBandsRepeatTheEdges) {
  const media::VideoFrame source = testing::positionPatternFrame(1920, 1080);
  const Rendered out = render(source, CropRegion::fullFrame(), plainFraming(48), 1920, 1080);
  EXPECT_EQ(out.layout.content, (Rect2D{48, 48, 1824, 984}));
  const ConstBgraView pixels = pixelsOf(out.frame);
  EXPECT_EQ(pixelAt(pixels, 20, 540), 0xFFFF0000u);  // the background
  EXPECT_EQ(pixelAt(pixels, 960, 20), 0xFFFF0000u);
  // Left band: source column 0; right band: column 1919 (1919 = 7 * 256 + 127).
  const std::uint32_t left = pixelAt(pixels, 60, 540);
  EXPECT_EQ(left & 0xFF, 0u);
  EXPECT_EQ((left >> 16) & 0xF, 0u);
  const std::uint32_t right = pixelAt(pixels, 1860, 540);
  EXPECT_EQ(right & 0xFF, 127u);
  EXPECT_EQ((right >> 16) & 0xF, 7u);
  // The picture fills the content's full height: its top row is source row 0.
  EXPECT_NEAR(static_cast<int>((pixelAt(pixels, 960, 48) >> 8) & 0xFF), 0, 1);
  EXPECT_EQ(FrameLayout::make({900, 600}, CropRegion::fullFrame(), plainFraming(1000), 900, 600).padding, 200);
}

TEST(FramedPictureRendererTest, WithoutPaddingOnlyTheCornersAreRounded) {
  const media::VideoFrame source = testing::uniformFrame(400, 300, 0xFF336699u);
  const Rendered out = render(source, CropRegion::fullFrame(), plainFraming(0, 40), 400, 300);
  const ConstBgraView pixels = pixelsOf(out.frame);
  EXPECT_EQ(pixelAt(pixels, 0, 0), 0u);
  EXPECT_EQ(pixelAt(pixels, 399, 299), 0u);
  EXPECT_EQ(pixelAt(pixels, 200, 0), 0xFF336699u);
  EXPECT_EQ(pixelAt(pixels, 200, 150), 0xFF336699u);
}

TEST(FramedPictureRendererTest, OutputFitCropsToTheOutputAspectThenScales) {
  const media::VideoFrame tall = testing::positionPatternFrame(1920, 1200);
  const Rendered unscaled = render(tall, CropRegion::fullFrame(), plainFraming(0), 1920, 1080);
  EXPECT_EQ(unscaled.layout.window, (Rect2D{0, 60, 1920, 1080}));
  EXPECT_EQ(unscaled.layout.outputScaleX, 1);
  EXPECT_EQ(pixelAt(pixelsOf(unscaled.frame), 0, 0), positionPixel(0, 60));
  EXPECT_EQ(pixelAt(pixelsOf(unscaled.frame), 1919, 1079), positionPixel(1919, 1139));

  const FrameLayout portrait =
      FrameLayout::make({1080, 1920}, CropRegion::fullFrame(), plainFraming(0), 1920, 1080);
  EXPECT_EQ(portrait.window, (Rect2D{0, 656.25, 1080, 607.5}));
  EXPECT_DOUBLE_EQ(portrait.outputScaleX, 16.0 / 9);
  EXPECT_DOUBLE_EQ(portrait.outputScaleY, 16.0 / 9);
  // Overlays measured on the framed picture land through the same transform.
  EXPECT_DOUBLE_EQ(portrait.outputXFromFramed().apply(1080), 1920);
  EXPECT_DOUBLE_EQ(portrait.outputRowFromFramed().apply(656.25), 1080);
  EXPECT_DOUBLE_EQ(portrait.outputRowFromFramed().apply(656.25 + 607.5), 0);

  const FrameLayout zero = FrameLayout::make({1920, 1080}, {0.25, 0.25, 0.5, 0.5}, plainFraming(0), 0, 1080);
  EXPECT_EQ(zero.outputWidth, 960);
  EXPECT_EQ(zero.outputHeight, 540);
  EXPECT_EQ(zero.outputScaleX, 1);
}

TEST(FramedPictureRendererTest, VectorisedAndScalarRendersAgree) {
  const media::VideoFrame source = testing::noiseFrame(1280, 720, 9);
  FramingStyle style = plainFraming(40, 30);
  style.shadow = {0.5, 20, 6, 12};
  for (const double scale : {1.0, 1.7}) {
    SCOPED_TRACE(scale);
    const Rendered a =
        render(source, {0.1, 0.2, 0.7, 0.6}, style, 1920, 1080, {{0.4, 0.6}, scale}, graphics::LoopKind::vectorised);
    const Rendered b =
        render(source, {0.1, 0.2, 0.7, 0.6}, style, 1920, 1080, {{0.4, 0.6}, scale}, graphics::LoopKind::scalar);
    EXPECT_EQ(testing::largestChannelDifference(pixelsOf(a.frame), pixelsOf(b.frame)), 0);
  }
}

TEST(FramedPictureRendererTest, UnusableSettingsFallBackInsteadOfFailing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const media::VideoFrame source = testing::uniformFrame(64, 48, 0xFF808080u);
  FramingStyle style = plainFraming(nan, nan);
  style.shadow = {nan, nan, nan, nan};
  style.background = BackgroundStyle::gradient("", "#zz");
  const Rendered out = render(source, {nan, nan, nan, nan}, style, -5, 10, {{nan, 1e300}, nan});
  EXPECT_EQ(out.layout.outputWidth, 64);  // no usable output size: the framed picture as it is
  EXPECT_EQ(pixelAt(pixelsOf(out.frame), 10, 10), 0xFF808080u);
  const Rendered zoomedToTheCorner = render(source, CropRegion::fullFrame(), plainFraming(0), 64, 48,
                                            {{1e300, -1e300}, 1e9});
  EXPECT_EQ(pixelAt(pixelsOf(zoomedToTheCorner.frame), 0, 0), 0xFF808080u);
}

TEST(FramedPictureRendererTest, WorkersShareOneRendererWithTheirOwnScratch) {
  const media::VideoFrame source = testing::noiseFrame(640, 360, 4);
  FramingStyle style = plainFraming(24, 16);
  style.shadow = {0.4, 12, 0, 8};
  const FramedPictureRenderer renderer(FrameLayout::make({640, 360}, {0.1, 0.1, 0.8, 0.8}, style, 1280, 720), style, {});
  std::vector<media::VideoFrame> frames;
  for (int i = 0; i < 3; ++i) frames.push_back(testing::uniformFrame(1280, 720, 0));
  {
    std::vector<std::jthread> workers;
    for (int i = 0; i < 3; ++i) {
      workers.emplace_back([&, i] {
        graphics::ResampleScratch scratch;
        for (int repeat = 0; repeat < 4; ++repeat) {
          renderer.render(pixelsOf(source), {{0.5, 0.5}, 1.0 + 0.25 * i}, testing::viewOf(frames[static_cast<std::size_t>(i)]),
                          scratch);
        }
      });
    }
  }
  for (int i = 0; i < 3; ++i) {
    media::VideoFrame alone = testing::uniformFrame(1280, 720, 0);
    graphics::ResampleScratch scratch;
    renderer.render(pixelsOf(source), {{0.5, 0.5}, 1.0 + 0.25 * i}, testing::viewOf(alone), scratch);
    EXPECT_EQ(testing::largestChannelDifference(pixelsOf(alone), pixelsOf(frames[static_cast<std::size_t>(i)])), 0) << i;
  }
}

TEST(FramedPictureRendererTest, AFrameOfAnotherSizeIsLeftAlone) {
  const media::VideoFrame source = testing::uniformFrame(64, 64, 0xFFFFFFFFu);
  const FrameLayout layout = FrameLayout::make({64, 64}, CropRegion::fullFrame(), plainFraming(0), 64, 64);
  const FramedPictureRenderer renderer(layout, plainFraming(0), {});
  media::VideoFrame frame = testing::uniformFrame(32, 32, 0);
  graphics::ResampleScratch scratch;
  renderer.render(pixelsOf(source), CameraTransform::identity(), testing::viewOf(frame), scratch);
  EXPECT_EQ(pixelAt(pixelsOf(frame), 0, 0), 0u);
}

}  // namespace framed_picture_renderer_test
}  // namespace zividadaz
