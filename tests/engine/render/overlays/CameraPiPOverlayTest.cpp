#include <algorithm>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/composition/CameraCompositeContext.h"
#include "engine/render/composition/ExportSourceError.h"
#include "engine/render/overlays/CameraPiPOverlay.h"
#include "engine/render/overlays/FrameLayout.h"
#include "tests/support/DamagedMedia.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestClip.h"
#include "tests/support/TestPictures.h"

namespace zividadaz {
namespace camera_pi_p_overlay_test {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

TEST(CameraCompositeContextTest, CameraTimeFollowsTrimOffsetAndDriftWithinTheMovie) {
  CameraCompositeContext context;
  context.durationSeconds = 7200;
  struct Case {
    const char* name;
    double trimStart;
    double offset;
    double drift;
    double at;
    double expected;
  };
  const Case cases[] = {
      {"plain", 0, 0, 0, 12.5, 12.5},
      {"camera started late", 0, 0.25, 0, 1.0, 0.75},
      {"trimmed", 10, 0, 0, 1.0, 11.0},
      {"drift after an hour", 0, 0, 1000, 3600, 3601},
      {"before the camera started", 0, 2, 0, 1, 0},
      {"past the end", 0, 0, 0, 9000, 7200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    context.sourceStartOffsetSeconds = c.trimStart;
    context.timebaseOffsetSeconds = c.offset;
    context.driftMillisecondsPerHour = c.drift;
    EXPECT_NEAR(cameraTimeSeconds(context, c.at), c.expected, 1e-9);
  }
  EXPECT_EQ(cameraTimeSeconds(context, std::nan("")), 0);
}

CameraPiPStyle enabledStyle() {
  CameraPiPStyle style;
  style.enabled = true;
  return style;
}

ProjectPackage packageWith(const std::filesystem::path& root, std::vector<std::string> cameraFiles) {
  ProjectManifest manifest;
  for (auto& name : cameraFiles) {
    manifest.cameraTracks.push_back({name, 0, 0});
  }
  return ProjectPackage(root, manifest);
}

void writeGarbage(const std::filesystem::path& file) { std::ofstream(file) << "not a movie at all"; }

TEST(CameraCompositeContextTest, OnlyTheFirstCameraTrackOfAnEnabledPictureInPictureIsOpened) {
  testing::TemporaryFolder folder;
  testing::TestClipOptions options;
  options.withAudio = false;
  options.durationSeconds = 1;
  testing::writeTestClip(folder / "camera.mov", options);
  options.durationSeconds = 2;
  testing::writeTestClip(folder / "second.mov", options);

  const auto context = makeCameraCompositeContext(packageWith(folder.path(), {"camera.mov", "second.mov"}),
                                                  enabledStyle(), 30, -4);
  ASSERT_TRUE(context.has_value());
  EXPECT_NEAR(context->durationSeconds, 1, 0.05);
  EXPECT_EQ(context->sourceStartOffsetSeconds, 0);
  ASSERT_NE(context->sampler, nullptr);
  EXPECT_NE(context->sampler->sample(0.5), nullptr);
}

TEST(CameraCompositeContextTest, AbsentCamerasGiveNoContextAndUnreadableOnesAreNamed) {
  testing::TemporaryFolder folder;
  writeGarbage(folder / "camera.mov");
  testing::writeTestClip(folder / "sound.mov", {.durationSeconds = 0.5, .withVideo = false});
  // What a camera writer that stopped before its first fragment leaves.
  testing::writeTestClip(folder / "unwritten.mov", {.durationSeconds = 2, .withAudio = false, .fragmented = true});
  testing::cutAfterBox(folder / "unwritten.mov", "moov");
  struct Case {
    const char* name;
    CameraPiPStyle style;
    std::vector<std::string> files;
    bool unreadable;  // fails naming the camera recording and its file
  };
  const Case cases[] = {
      {"disabled: the file is never opened", CameraPiPStyle{}, {"camera.mov"}, false},
      {"no camera track", enabledStyle(), {}, false},
      {"missing file", enabledStyle(), {"absent.mov"}, false},
      {"leaves the package", enabledStyle(), {"../camera.mov"}, false},
      {"unreadable", enabledStyle(), {"camera.mov"}, true},
      {"no pictures", enabledStyle(), {"sound.mov"}, true},
      {"no picture written", enabledStyle(), {"unwritten.mov"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      const auto context = makeCameraCompositeContext(packageWith(folder.path(), c.files), c.style, 30, 0);
      EXPECT_FALSE(context.has_value());
      EXPECT_FALSE(c.unreadable) << "an unreadable camera file was left out";
    } catch (const ExportSourceError& error) {
      EXPECT_TRUE(c.unreadable) << error.what();
      EXPECT_EQ(error.source(), ExportSource::camera);
      EXPECT_EQ(error.file(), folder / c.files.front());
      EXPECT_TRUE(error.damaged()) << error.what();
    }
  }
}

TEST(CameraPiPOverlayTest, ThePlateGrowsAroundTheTile) {
  const CameraPlateShape plate = cameraPlateShape({100, 50, 400, 225}, 20);
  EXPECT_DOUBLE_EQ(plate.rect.width, 448);
  EXPECT_DOUBLE_EQ(plate.rect.height, 252);
  EXPECT_DOUBLE_EQ(plate.rect.midX(), 300);
  EXPECT_DOUBLE_EQ(plate.rect.midY(), 162.5);
  EXPECT_DOUBLE_EQ(plate.cornerRadius, 38);
}

struct Frame {
  graphics::BgraImage image{kWidth, kHeight};
  Frame() { image.clear(); }
  const std::uint8_t* at(double x, double yUp) const {
    return image.view().row(kHeight - 1 - static_cast<int>(yUp)) + static_cast<int>(x) * 4;
  }
};

graphics::BgraImage solidPicture(int width, int height, std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  graphics::BgraImage picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = picture.view().row(y) + x * 4;
      p[0] = blue;
      p[1] = green;
      p[2] = red;
      p[3] = 255;
    }
  }
  return picture;
}

CameraCompositeContext contextWith(CameraPiPStyle style) {
  CameraCompositeContext context;
  context.style = style;
  context.durationSeconds = 1;
  return context;
}

const FrameLayout kLayout = FrameLayout::make({kWidth, kHeight}, CropRegion{}, FramingStyle{}, kWidth, kHeight);

TEST(CameraPiPOverlayTest, TheTileShowsThePictureWithAWashAboveTheBorderThreshold) {
  const graphics::BgraImage black = solidPicture(64, 36, 0, 0, 0);
  for (const double border : {0.01, 1.0}) {
    SCOPED_TRACE(border);
    CameraPiPStyle style = enabledStyle();
    style.borderOpacity = border;
    const CameraPiPOverlay overlay(kLayout, contextWith(style));
    Frame frame;
    overlay.drawTile(frame.image.view(), black.view(), CameraTransform{});
    const Rect2D tile = overlay.tileRect(CameraTransform{});
    const std::uint8_t* centre = frame.at(tile.midX(), tile.midY());
    EXPECT_EQ(centre[3], 255);
    EXPECT_NEAR(centre[2], border > 0.01 ? 0.22 * 255 : 0, 1);
  }
}

TEST(CameraPiPOverlayTest, ACircleRoundsByHalfTheShorterSideWhateverTheCornerFraction) {
  const graphics::BgraImage red = solidPicture(64, 36, 0, 0, 255);
  CameraPiPStyle style = enabledStyle();
  style.shadowOpacity = 0;
  style.cornerRadiusFraction = 0;
  style.shape = CameraPiPShape::circle;
  const CameraPiPOverlay overlay(kLayout, contextWith(style));
  Frame frame;
  overlay.drawTile(frame.image.view(), red.view(), CameraTransform{});
  const Rect2D tile = overlay.tileRect(CameraTransform{});
  const double r = std::min(tile.width, tile.height) / 2;
  // The tile's corner lies outside the circle, its centre and the circle's rim inside.
  EXPECT_EQ(frame.at(tile.x + 2, tile.y + 2)[3], 0);
  EXPECT_EQ(frame.at(tile.midX(), tile.midY())[3], 255);
  EXPECT_EQ(frame.at(tile.midX(), tile.midY() - r + 3)[3], 255);

  style.shape = CameraPiPShape::roundedRect;
  const CameraPiPOverlay square(kLayout, contextWith(style));
  Frame squareFrame;
  square.drawTile(squareFrame.image.view(), red.view(), CameraTransform{});
  EXPECT_EQ(squareFrame.at(tile.x + 2, tile.y + 2)[3], 255);
}

TEST(CameraPiPOverlayTest, ShadowAndPlateLieOutsideTheTile) {
  const graphics::BgraImage red = solidPicture(64, 36, 0, 0, 255);
  for (const auto treatment : {CameraPiPBackgroundTreatment::none, CameraPiPBackgroundTreatment::plate,
                               CameraPiPBackgroundTreatment::glow}) {
    CameraPiPStyle style = enabledStyle();
    style.backgroundTreatment = treatment;
    style.shadowOpacity = 1;
    const CameraPiPOverlay overlay(kLayout, contextWith(style));
    Frame frame;
    overlay.drawTile(frame.image.view(), red.view(), CameraTransform{});
    overlay.drawTile(frame.image.view(), red.view(), CameraTransform{});  // the cached decor again
    const Rect2D tile = overlay.tileRect(CameraTransform{});
    // Below the tile the shadow shows; the shadow is black, the glow blue.
    const std::uint8_t* below = frame.at(tile.midX(), tile.y - 4);
    EXPECT_GT(below[3], 20);
    const std::uint8_t* beside = frame.at(tile.maxX() + 0.04 * tile.width, tile.midY());
    if (treatment == CameraPiPBackgroundTreatment::glow) {
      EXPECT_GT(frame.at(tile.midX(), tile.maxY() + 0.1 * tile.height)[0], 10);
    }
    if (treatment == CameraPiPBackgroundTreatment::plate) {
      EXPECT_GT(beside[3], 40);
    }
  }
}

// The opaque pixels of `image`: their bounding box in rows from the top (empty when none).
graphics::PixelRect opaqueArea(const graphics::BgraImage& image) {
  return testing::areaWhere(image.view(), [](std::uint32_t pixel, int, int) { return pixel >> 24 == 255; });
}

TEST(CameraPiPOverlayTest, TheTileStaysWholeInTheOutputsOwnCornerInEveryAspectAtRestAndAtAZoomsPeak) {
  // A 640 × 360 recording zoomed onto its right edge, as the export reframes such a zoom.
  const CameraTransform peak{{0.9, 0.5}, 1.482};
  const graphics::BgraImage red = solidPicture(64, 36, 0, 0, 255);
  struct Aspect {
    int width;
    int height;
  };
  for (const Aspect aspect : {Aspect{640, 360}, Aspect{360, 640}, Aspect{480, 480}, Aspect{480, 360}, Aspect{360, 480}}) {
    FrameLayout layout = FrameLayout::make({640, 360}, CropRegion{}, FramingStyle{}, aspect.width, aspect.height);
    layout.allowPanTo(peak.center);
    const FrameLayout::Pan pan = layout.pan({peak, 1});
    for (const auto mode : {CameraPiPLayoutMode::fixed, CameraPiPLayoutMode::focusAware}) {
      for (const auto anchor : {CameraPiPAnchor::topLeft, CameraPiPAnchor::topRight, CameraPiPAnchor::bottomLeft,
                                CameraPiPAnchor::bottomRight}) {
        SCOPED_TRACE(::testing::Message() << aspect.width << "x" << aspect.height << " mode "
                                          << static_cast<int>(mode) << " anchor " << static_cast<int>(anchor));
        CameraPiPStyle style = enabledStyle();
        style.shadowOpacity = 0;
        style.layoutMode = mode;
        style.focusReactionStrength = 1;
        style.anchor = anchor;
        const CameraPiPOverlay overlay(layout, contextWith(style));
        graphics::BgraImage atRest(aspect.width, aspect.height);
        atRest.clear();
        overlay.drawTile(atRest.view(), red.view(), CameraTransform{});
        graphics::BgraImage atPeak(aspect.width, aspect.height);
        atPeak.clear();
        overlay.drawTile(atPeak.view(), red.view(), peak, pan);
        for (const graphics::BgraImage* frame : {&atRest, &atPeak}) {
          const graphics::PixelRect tile = opaqueArea(*frame);
          ASSERT_FALSE(tile.empty());
          EXPECT_GT(tile.x, 0);
          EXPECT_GT(tile.y, 0);
          EXPECT_LT(tile.x + tile.width, aspect.width);
          EXPECT_LT(tile.y + tile.height, aspect.height);
        }
        // At rest in the style's own corner of the output.
        const graphics::PixelRect rest = opaqueArea(atRest);
        const bool left = anchor == CameraPiPAnchor::topLeft || anchor == CameraPiPAnchor::bottomLeft;
        const bool top = anchor == CameraPiPAnchor::topLeft || anchor == CameraPiPAnchor::topRight;
        EXPECT_EQ(rest.x + rest.width / 2 < aspect.width / 2, left);
        EXPECT_EQ(rest.y + rest.height / 2 < aspect.height / 2, top);
        if (mode == CameraPiPLayoutMode::fixed) {
          EXPECT_EQ(opaqueArea(atPeak), rest);
        } else {
          // The focus shows right of the output's middle: the tile glides left, or stays left.
          const graphics::PixelRect moved = opaqueArea(atPeak);
          if (left) {
            EXPECT_LE(moved.x, rest.x + 2);
          } else {
            EXPECT_LT(moved.x, rest.x - 10);
          }
        }
      }
    }
  }
}

TEST(CameraPiPOverlayTest, DrawsTheCameraFrameOfTheClampedTime) {
  testing::TemporaryFolder folder;
  testing::TestClipOptions options;
  options.withAudio = false;
  testing::writeTestClip(folder / "camera.mov", options);
  auto context = makeCameraCompositeContext(packageWith(folder.path(), {"camera.mov"}), enabledStyle(), 30, 0);
  ASSERT_TRUE(context.has_value());
  const CameraPiPOverlay overlay(kLayout, *context);
  Frame frame;
  overlay.draw(frame.image.view(), 500, CameraTransform{});  // long past the camera's end
  const Rect2D tile = overlay.tileRect(CameraTransform{});
  EXPECT_EQ(frame.at(tile.midX(), tile.midY())[3], 255);

  // Disabled after the context was made: nothing.
  context->style.enabled = false;
  const CameraPiPOverlay disabled(kLayout, *context);
  Frame untouched;
  disabled.draw(untouched.image.view(), 0.5, CameraTransform{});
  EXPECT_EQ(untouched.at(tile.midX(), tile.midY())[3], 0);
}

}  // namespace camera_pi_p_overlay_test
}  // namespace zividadaz
