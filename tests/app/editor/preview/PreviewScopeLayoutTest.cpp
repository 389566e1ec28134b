// Where the preview canvas places the compositor's frame and the bezel around its content.
#include <gtest/gtest.h>

#include <QRectF>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "app/editor/preview/PreviewScopeLayout.h"
#include "tests/app/editor/PreviewExpectations.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/CraftedPictures.h"
#include "tests/support/ResidentMemory.h"
#include "tests/support/TestPictures.h"

namespace zividadaz::app {
namespace preview_scope_layout_test {

using zividadaz::testing::WorkspaceFixture;
using zividadaz::testing::eventsUntil;
using zividadaz::testing::expectRect;

// Inset from the canvas so the frame's square corners stay inside its 18-point rounding.
const double kClearance = 18 * (1 - std::sqrt(0.5));

class PreviewScopeLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model = fixture.open(eventsUntil(6));
    model->setFramingPadding(0);  // the default timeline has some
    layout.setWorkspace(model.get());
    layout.setCanvasWidth(640);
    layout.setCanvasHeight(360);
  }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> model;
  PreviewScopeLayout layout;
};

TEST_F(PreviewScopeLayoutTest, TheFrameTakesTheExportAspectInsideTheRoundedCorners) {
  // 16:9 in (c, c, 640 - 2c, 360 - 2c): the height limits it.
  const double height = 360 - 2 * kClearance;
  const double width = height * 16 / 9;
  expectRect(layout.frameRect(), {(640 - width) / 2, kClearance, width, height});
  // Without padding the content is the whole frame.
  expectRect(layout.contentRect(), layout.frameRect());

  model->setExportAspect(ExportAspectPreset::square1x1);
  expectRect(layout.frameRect(), {(640 - height) / 2, kClearance, height, height});
}

TEST_F(PreviewScopeLayoutTest, TheContentIsWhereTheExportLayoutPutsItScaledToTheFrame) {
  model->setFramingPadding(108);  // source pixels of a 1920 x 1080 picture
  model->setFramingCornerRadius(24);
  const Rect2D frame = layout.frameRect();
  const double k = frame.width / 1920;
  expectRect(layout.contentRect(), {frame.x + 108 * k, frame.y + 108 * k, 1704 * k, 864 * k});
  EXPECT_NEAR(layout.contentRadius(), 24 * k, 1e-9);
  EXPECT_TRUE(layout.hasContent());

  // Past a third of the picture's shorter side the padding stops growing.
  model->setFramingPadding(5000);
  expectRect(layout.contentRect(), {frame.x + 360 * k, frame.y + 360 * k, 1200 * k, 360 * k});
}

TEST_F(PreviewScopeLayoutTest, TicksSurroundTheContent) {
  const Rect2D content = layout.contentRect();
  ASSERT_FALSE(layout.tickRects().isEmpty());
  const QRectF first = layout.tickRects().front().toRectF();
  // The first top tick: 12 points in from the left, 8 above the content, 14 long, 1 wide.
  EXPECT_NEAR(first.x(), content.x + 12 - 0.5, 1e-9);
  EXPECT_NEAR(first.y(), content.y - 8, 1e-9);
  EXPECT_NEAR(first.width(), 1, 1e-9);
  EXPECT_NEAR(first.height(), 14, 1e-9);
}

// A 9:16 export of the 16:9 recording shows only part of the picture: the bezel and its ticks
// surround that part, never the picture beside the frame.
TEST_F(PreviewScopeLayoutTest, ForAnotherAspectTheBezelSurroundsOnlyWhatTheFrameShows) {
  model->setExportAspect(ExportAspectPreset::vertical9x16);
  const Rect2D frame = layout.frameRect();
  const Rect2D content = layout.contentRect();
  ASSERT_TRUE(layout.hasContent());
  EXPECT_GE(content.minX(), frame.minX() - 1e-9);
  EXPECT_LE(content.maxX(), frame.maxX() + 1e-9);
  EXPECT_GE(content.minY(), frame.minY() - 1e-9);
  EXPECT_LE(content.maxY(), frame.maxY() + 1e-9);
  // Every tick stands within 8 + 14 points of the content's edges.
  for (const QVariant& tick : layout.tickRects()) {
    const QRectF r = tick.toRectF();
    EXPECT_GE(r.left(), content.minX() - 22.5);
    EXPECT_LE(r.right(), content.maxX() + 22.5);
    EXPECT_GE(r.top(), content.minY() - 22.5);
    EXPECT_LE(r.bottom(), content.maxY() + 22.5);
  }
}

TEST_F(PreviewScopeLayoutTest, AnEmptyOrBrokenCanvasHasNoFrameContentOrTicks) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const auto& [width, height] : {std::pair{0.0, 360.0}, std::pair{640.0, -1.0}, std::pair{nan, 360.0},
                                      std::pair{inf, 360.0}, std::pair{10.0, 10.0}}) {
    SCOPED_TRACE(::testing::Message() << width << " x " << height);
    layout.setCanvasWidth(width);
    layout.setCanvasHeight(height);
    EXPECT_FALSE(layout.hasContent());
    EXPECT_DOUBLE_EQ(layout.frameWidth(), 0);
    EXPECT_TRUE(layout.tickRects().isEmpty());
  }
}

TEST_F(PreviewScopeLayoutTest, FollowsTheWorkspaceAndForgetsIt) {
  int changes = 0;
  QObject::connect(&layout, &PreviewScopeLayout::layoutChanged, [&] { ++changes; });
  model->setCropRegion({0.25, 0.25, 0.5, 0.5});
  EXPECT_GT(changes, 0);
  EXPECT_TRUE(layout.hasMovie());

  model.reset();
  EXPECT_FALSE(layout.hasMovie());
  EXPECT_TRUE(WorkspaceFixture::waitUntil([&] { return !layout.hasContent(); }));
}

TEST_F(PreviewScopeLayoutTest, AnUnreadablePictureAnnotationIsLabelledWhileItShows) {
  std::filesystem::create_directories(fixture.root() / "Assets");
  const std::vector<std::uint8_t> png = zividadaz::testing::solidColourPng(8, 8, 1, 0, 0);
  std::ofstream(fixture.root() / "Assets" / "real.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  for (const char* path : {"Assets/missing.png", "Assets/real.png"}) {
    model->addAnnotation(AnnotationType::image, 1, 2, "");
    AnnotationRegion region = model->annotationRegions().back();
    region.imagePath = path;
    region.position = {0.1, 0.1};
    region.size = {0.3, 0.3};
    model->updateAnnotation(region);
  }

  model->setPreviewPlayhead(1.5);
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return !layout.readingImages(); }));
  ASSERT_EQ(layout.missingImageRects().size(), 1);  // the readable one needs no label
  const QRectF panel = layout.missingImageRects().front().toRectF();
  const Rect2D content = layout.contentRect();
  // 0.3 of the content on each side, its lower-left corner at 0.1 from the content's lower left.
  EXPECT_NEAR(panel.width(), 0.3 * content.width, 1e-6);
  EXPECT_NEAR(panel.height(), 0.3 * content.height, 1e-6);
  EXPECT_NEAR(panel.x(), content.x + 0.1 * content.width, 1e-6);
  EXPECT_NEAR(panel.y() + panel.height(), content.y + 0.9 * content.height, 1e-6);

  model->setPreviewPlayhead(2);  // the end is still inside
  EXPECT_EQ(layout.missingImageRects().size(), 1);
  model->setPreviewPlayhead(2.5);
  EXPECT_TRUE(layout.missingImageRects().isEmpty());
}

// A picture put in place after its annotation was made, as the Image button names a file the user
// then adds: the next edit of the annotation reads it, and the label goes.
TEST_F(PreviewScopeLayoutTest, APicturePutInPlaceAfterItsAnnotationIsReadAtTheNextEdit) {
  model->addAnnotation(AnnotationType::image, 1, 2, "");
  AnnotationRegion region = model->annotationRegions().back();
  region.imagePath = "Assets/later.png";
  model->updateAnnotation(region);
  model->setPreviewPlayhead(1.5);
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return !layout.readingImages(); }));
  ASSERT_EQ(layout.missingImageRects().size(), 1);

  std::filesystem::create_directories(fixture.root() / "Assets");
  zividadaz::testing::writeBytes(fixture.root() / "Assets" / "later.png",
                                 zividadaz::testing::solidColourPng(3000, 3000, 0.2, 0.4, 0.6));
  region.size.width += 0.01;
  model->updateAnnotation(region);
  EXPECT_TRUE(WorkspaceFixture::waitUntil([&] { return !layout.readingImages() && layout.missingImageRects().isEmpty(); }))
      << layout.missingImageRects().size() << " labelled";
}

TEST_F(PreviewScopeLayoutTest, APictureHoldingAnotherPictureThanItsHeaderStatesIsLabelledAsUnreadable) {
  // A 16 x 16 WebP canvas over a frame of 14,000 pixels a side, a 16 x 16 JPEG frame header before
  // one of 12,000, and rows of 3000 pixels under a PNG header stating 100.
  std::filesystem::create_directories(fixture.root() / "Assets");
  zividadaz::testing::writeBytes(fixture.root() / "Assets" / "canvas.webp",
                                 zividadaz::testing::webpOverCanvas(16, 16, 14000, 14000));
  zividadaz::testing::writeBytes(
      fixture.root() / "Assets" / "frames.jpg",
      zividadaz::testing::withFrameHeaderBefore(zividadaz::testing::greyJpeg(12000, 12000), 16, 16));
  zividadaz::testing::writeBytes(fixture.root() / "Assets" / "rows.png",
                                 zividadaz::testing::pngOverRows(100, 100, 3000, 100));
  ASSERT_TRUE(zividadaz::testing::resetPeakResident());
  const long before = zividadaz::testing::peakResidentKilobytes();
  for (const char* path : {"Assets/canvas.webp", "Assets/frames.jpg", "Assets/rows.png"}) {
    model->addAnnotation(AnnotationType::image, 1, 2, "");
    AnnotationRegion region = model->annotationRegions().back();
    region.imagePath = path;
    model->updateAnnotation(region);
  }
  model->setPreviewPlayhead(1.5);
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return !layout.readingImages(); }));
  EXPECT_EQ(layout.missingImageRects().size(), 3);
  // The check decoded none of them as its data says.
  EXPECT_LT(zividadaz::testing::peakResidentKilobytes() - before, 64 * 1024);
}

TEST_F(PreviewScopeLayoutTest, APictureFileHoldingGigabytesBesideItsPixelsIsCheckedWithinASecond) {
  std::filesystem::create_directories(fixture.root() / "Assets");
  const std::vector<std::uint8_t> plain = zividadaz::testing::solidColourPng(16, 16, 0.9, 0.5, 0.1);
  // A 16 x 16 PNG without its end in a file of 2000 MB (a few kilobytes of disk), and one whose
  // text inflates to a gigabyte: the first cannot be read, the second is drawn without its text.
  zividadaz::testing::writeWithoutEndInSparseFile(fixture.root() / "Assets" / "sparse.png", plain, 12,
                                                  std::uint64_t{2000} << 20);
  zividadaz::testing::writeBytes(fixture.root() / "Assets" / "text.png",
                                 zividadaz::testing::withCompressedChunk(plain, "zTXt", std::uint64_t{1} << 30));
  model->setPreviewPlayhead(1.5);
  for (const char* path : {"Assets/sparse.png", "Assets/text.png"}) {
    SCOPED_TRACE(path);
    model->addAnnotation(AnnotationType::image, 1, 2, "");
    AnnotationRegion region = model->annotationRegions().back();
    region.imagePath = path;
    ASSERT_TRUE(zividadaz::testing::resetPeakResident());
    const long before = zividadaz::testing::peakResidentKilobytes();
    const auto start = std::chrono::steady_clock::now();
    model->updateAnnotation(region);
    ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return !layout.readingImages(); }));
    // Once read whole, the sparse file took minutes and gigabytes to check.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_LT(zividadaz::testing::peakResidentKilobytes() - before, 8 * 1024);
  }
  EXPECT_EQ(layout.missingImageRects().size(), 1);  // the sparse one
}

TEST_F(PreviewScopeLayoutTest, APictureIsReadBesideTheWindowAndNotAgainWhenItsAnnotationMoves) {
  std::filesystem::create_directories(fixture.root() / "Assets");
  // 9 megapixels: some 60 MB to decode.
  zividadaz::testing::writeBytes(fixture.root() / "Assets" / "large.png",
                                 zividadaz::testing::solidColourPng(3000, 3000, 0.2, 0.4, 0.6));
  model->addAnnotation(AnnotationType::image, 1, 2, "");
  AnnotationRegion region = model->annotationRegions().back();
  region.imagePath = "Assets/large.png";
  model->updateAnnotation(region);
  // Read on a thread of its own: the window goes on meanwhile.
  EXPECT_TRUE(layout.readingImages());
  model->setPreviewPlayhead(1.5);
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return !layout.readingImages(); }));
  EXPECT_TRUE(layout.missingImageRects().isEmpty());

  ASSERT_TRUE(zividadaz::testing::resetPeakResident());
  const long before = zividadaz::testing::peakResidentKilobytes();
  region.position = {0.4, 0.3};
  model->updateAnnotation(region);
  EXPECT_FALSE(layout.readingImages());
  EXPECT_LT(zividadaz::testing::peakResidentKilobytes() - before, 8 * 1024);
  EXPECT_TRUE(layout.missingImageRects().isEmpty());

  // A file changed since is read again.
  zividadaz::testing::writeBytes(fixture.root() / "Assets" / "large.png", std::vector<std::uint8_t>{'n', 'o'});
  region.position = {0.5, 0.3};
  model->updateAnnotation(region);
  EXPECT_TRUE(WorkspaceFixture::waitUntil([&] { return layout.missingImageRects().size() == 1; }));
}

TEST(PreviewScopeLayoutMovieTest, WithoutAMovieTheCanvasIsOffline) {
  WorkspaceFixture fixture;
  fixture.withMovie = false;
  const auto model = fixture.open(eventsUntil(6));
  PreviewScopeLayout layout;
  layout.setWorkspace(model.get());
  EXPECT_FALSE(layout.hasMovie());
}

}  // namespace preview_scope_layout_test
}  // namespace zividadaz::app
