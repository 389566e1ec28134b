// Timed callouts: which show when, in what order, where they sit and what each kind draws.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/PictureMemory.h"
#include "engine/render/overlays/AnnotationOverlay.h"
#include "tests/support/CraftedPictures.h"
#include "tests/support/ResidentMemory.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestPictures.h"

namespace zividadaz {
namespace annotation_overlay_test {

using testing::pixelAt;

constexpr int kWidth = 1000;
constexpr int kHeight = 500;
constexpr std::uint32_t kBlack = 0xFF000000;

FrameLayout layout() {
  return FrameLayout::make({kWidth, kHeight}, CropRegion::fullFrame(), FramingStyle{}, kWidth, kHeight);
}

Uuid idOf(const char* text) { return *Uuid::parse(text); }

AnnotationRegion region(AnnotationType type, Vec2 position, Size2D size, double start = 0, double end = 10) {
  AnnotationRegion r;
  r.id = idOf("00000000-0000-4000-8000-000000000001");
  r.type = type;
  r.startTime = start;
  r.endTime = end;
  r.position = position;
  r.size = size;
  r.style.strokeWidth = 0;
  return r;
}

struct Drawn {
  media::VideoFrame frame = testing::uniformFrame(kWidth, kHeight, kBlack);
  std::uint32_t at(int x, int yUp) const {
    return pixelAt({frame.data(), kWidth, kHeight, frame.stride()}, x, kHeight - 1 - yUp);
  }
  bool same(const Drawn& other) const {
    return testing::largestChannelDifference({frame.data(), kWidth, kHeight, frame.stride()},
                                             {other.frame.data(), kWidth, kHeight, other.frame.stride()}) == 0;
  }
};

Drawn draw(const std::vector<AnnotationRegion>& regions, double time = 1, const std::filesystem::path& root = {}) {
  const AnnotationOverlay overlay(regions, CropRegion::fullFrame(), FramingStyle{}, layout(), root);
  Drawn drawn;
  overlay.draw(testing::viewOf(drawn.frame), time);
  return drawn;
}

void writeSolidPpm(const std::filesystem::path& path, const char* rgb) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n16 16\n255\n";
  for (int i = 0; i < 16 * 16; ++i) out.write(rgb, 3);
}

TEST(AnnotationOverlayTest, RegionsSitInsideTheContentRelativeToTheCrop) {
  const Rect2D content{0, 0, 1000, 500};
  struct Case {
    const char* name;
    CropRegion crop;
    Vec2 position;
    Size2D size;
    Rect2D expected;
  };
  for (const Case& c : {
           Case{"plain", CropRegion::fullFrame(), {0.2, 0.3}, {0.1, 0.1}, {200, 150, 100, 50}},
           Case{"tiny size", CropRegion::fullFrame(), {0.2, 0.3}, {0.001, 0.001}, {200, 150, 18, 18}},
           Case{"left of and below the crop", {0.5, 0.5, 0.5, 0.5}, {0.1, 0.1}, {0.1, 0.1}, {0, 0, 200, 100}},
           Case{"near the right edge", CropRegion::fullFrame(), {0.95, 0.9}, {0.2, 0.2}, {800, 400, 200, 100}},
           Case{"narrow crop counts as 0.05", {0, 0, 0.01, 0.02}, {0, 0}, {0.01, 0.01}, {0, 0, 200, 100}},
           Case{"wider than the content", CropRegion::fullFrame(), {0.5, 0.5}, {2, 2}, {0, 0, 1000, 500}},
       }) {
    SCOPED_TRACE(c.name);
    const std::optional<Rect2D> rect =
        AnnotationOverlay::regionRect(region(AnnotationType::text, c.position, c.size), c.crop, content);
    ASSERT_TRUE(rect);
    EXPECT_NEAR(rect->x, c.expected.x, 1e-9);
    EXPECT_NEAR(rect->y, c.expected.y, 1e-9);
    EXPECT_NEAR(rect->width, c.expected.width, 1e-9);
    EXPECT_NEAR(rect->height, c.expected.height, 1e-9);
  }
  EXPECT_FALSE(AnnotationOverlay::regionRect(region(AnnotationType::text, {0, 0}, {0.5, 0.5}),
                                             CropRegion::fullFrame(), {0, 0, 1, 500}));
}

TEST(AnnotationOverlayTest, OrderIsByLayerThenUpperCaseId) {
  std::vector<AnnotationRegion> regions(3, region(AnnotationType::text, {0, 0}, {0.1, 0.1}));
  regions[0].id = idOf("bbbbbbbb-0000-4000-8000-000000000000");
  regions[1].id = idOf("AAAAAAAA-0000-4000-8000-000000000000");
  regions[2].id = idOf("00000000-0000-4000-8000-000000000000");
  regions[2].zIndex = 1;
  const std::vector<const AnnotationRegion*> order = AnnotationOverlay::drawingOrder(regions);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], &regions[1]);
  EXPECT_EQ(order[1], &regions[0]);
  EXPECT_EQ(order[2], &regions[2]);
}

TEST(AnnotationOverlayTest, ArrowEndpointsRunAcrossTheInsetRectangle) {
  const Rect2D r{0, 0, 100, 50};
  struct Case {
    AnnotationArrowDirection direction;
    Vec2 start;
    Vec2 end;
  };
  for (const Case& c : {Case{AnnotationArrowDirection::up, {50, 9}, {50, 41}},
                        Case{AnnotationArrowDirection::down, {50, 41}, {50, 9}},
                        Case{AnnotationArrowDirection::left, {82, 25}, {18, 25}},
                        Case{AnnotationArrowDirection::right, {18, 25}, {82, 25}},
                        Case{AnnotationArrowDirection::upLeft, {82, 9}, {18, 41}},
                        Case{AnnotationArrowDirection::upRight, {18, 9}, {82, 41}},
                        Case{AnnotationArrowDirection::downLeft, {82, 41}, {18, 9}},
                        Case{AnnotationArrowDirection::downRight, {18, 41}, {82, 9}}}) {
    const auto [start, end] = AnnotationOverlay::arrowEndpoints(r, c.direction);
    EXPECT_NEAR(start.x, c.start.x, 1e-9);
    EXPECT_NEAR(start.y, c.start.y, 1e-9);
    EXPECT_NEAR(end.x, c.end.x, 1e-9);
    EXPECT_NEAR(end.y, c.end.y, 1e-9);
  }
  EXPECT_NEAR(AnnotationOverlay::shadowAlpha(1), 0.55, 1e-12);
  EXPECT_NEAR(AnnotationOverlay::shadowAlpha(0.5), 0.275, 1e-12);
  EXPECT_EQ(AnnotationOverlay::shadowAlpha(0), 0);
}

TEST(AnnotationOverlayTest, BothEndsOfTheIntervalDraw) {
  const std::vector<AnnotationRegion> regions{region(AnnotationType::figure, {0.1, 0.1}, {0.3, 0.3}, 1, 2)};
  const Drawn nothing;
  for (const double time : {1.0, 1.5, 2.0}) EXPECT_FALSE(draw(regions, time).same(nothing)) << time;
  for (const double time : {0.999, 2.001}) EXPECT_TRUE(draw(regions, time).same(nothing)) << time;
}

TEST(AnnotationOverlayTest, BlankTextDrawsNothingNotEvenItsPanel) {
  AnnotationRegion blank = region(AnnotationType::text, {0.1, 0.1}, {0.3, 0.3});
  blank.content = "  \n\t ";
  const AnnotationOverlay overlay(std::vector{blank}, CropRegion::fullFrame(), FramingStyle{}, layout(), {});
  EXPECT_EQ(overlay.layerCount(), 0u);

  AnnotationRegion text = blank;
  text.content = "  Hello there  ";
  text.style.fontSize = 40;
  text.style.fillColorHex = "#000000";
  const Drawn drawn = draw({text});
  int white = 0;
  for (int y = 50; y < 200; ++y)
    for (int x = 100; x < 400; ++x) white += drawn.at(x, y) == 0xFFFFFFFF;
  EXPECT_GT(white, 50);
}

TEST(AnnotationOverlayTest, MissingPictureShowsTheEmptyPanelAndPicturesFillTheInside) {
  testing::TemporaryFolder folder;
  writeSolidPpm(folder.path() / "red.ppm", "\xFF\x00\x00");
  AnnotationRegion missing = region(AnnotationType::image, {0.1, 0.1}, {0.3, 0.3});
  missing.imagePath = "nowhere.png";
  const Drawn empty = draw({missing}, 1, folder.path());
  const std::uint32_t centre = empty.at(250, 125);
  // The default colour at 0.16 over black.
  EXPECT_NEAR(static_cast<int>(centre & 0xFF), 0.92 * 0.16 * 255, 2);
  EXPECT_NEAR(static_cast<int>((centre >> 8) & 0xFF), 0.39 * 0.16 * 255, 2);
  EXPECT_NEAR(static_cast<int>((centre >> 16) & 0xFF), 0.15 * 0.16 * 255, 2);

  AnnotationRegion picture = missing;
  picture.imagePath = "red.ppm";
  const Drawn shown = draw({picture}, 1, folder.path());
  EXPECT_EQ(shown.at(250, 125), 0xFFFF0000u);
  EXPECT_EQ(shown.at(101, 51), empty.at(101, 51));  // the rounded corner shows the panel

  AnnotationRegion outside = missing;
  outside.imagePath = "../" + folder.path().filename().string() + "/red.ppm";
  EXPECT_TRUE(draw({outside}, 1, folder.path()).same(empty));
}

TEST(AnnotationOverlayTest, PicturesHoldingAnotherPictureThanTheirHeaderStatesShowTheEmptyPanel) {
  testing::TemporaryFolder folder;
  testing::writeBytes(folder / "canvas.webp", testing::webpOverCanvas(16, 16, 14000, 14000));
  testing::writeBytes(folder / "frames.jpg", testing::withFrameHeaderBefore(testing::greyJpeg(12000, 12000), 16, 16));
  testing::writeBytes(folder / "rows.png", testing::pngOverRows(100, 100, 3000, 100));
  AnnotationRegion missing = region(AnnotationType::image, {0.1, 0.1}, {0.3, 0.3});
  missing.imagePath = "nowhere.png";
  const Drawn empty = draw({missing}, 1, folder.path());
  for (const char* name : {"canvas.webp", "frames.jpg", "rows.png"}) {
    SCOPED_TRACE(name);
    AnnotationRegion crafted = missing;
    crafted.imagePath = name;
    EXPECT_TRUE(draw({crafted}, 1, folder.path()).same(empty));
  }
}

TEST(AnnotationOverlayTest, ThePicturesOfManyRegionsTakeNoMoreMemoryThanTheLargestAlone) {
  // Pictures freed go back to the system, as they do in an export, so that a peak tells.
  const media::PictureMemoryScope pictureMemory;
  // Three pictures of 16 MB each as BGRA, one of them shown by two regions.
  testing::TemporaryFolder folder;
  for (const char* name : {"a.png", "b.png", "c.png"}) {
    testing::writeBytes(folder / name, testing::solidColourPng(2048, 2048, name[0] == 'a' ? 1 : 0, 0.5, 0.5));
  }
  std::vector<AnnotationRegion> regions;
  for (const char* name : {"a.png", "b.png", "c.png", "a.png"}) {
    AnnotationRegion shown = region(AnnotationType::image, {0.1 + 0.2 * static_cast<double>(regions.size()), 0.1},
                                    {0.15, 0.3});
    shown.imagePath = name;
    regions.push_back(shown);
  }
  const auto peakKilobytesBuilding = [&](std::span<const AnnotationRegion> shown) {
    EXPECT_TRUE(testing::resetPeakResident());
    const long before = testing::peakResidentKilobytes();
    const AnnotationOverlay overlay(shown, CropRegion::fullFrame(), FramingStyle{}, layout(), folder.path());
    EXPECT_EQ(overlay.layerCount(), shown.size());
    return testing::peakResidentKilobytes() - before;
  };
  peakKilobytesBuilding(std::span(regions).first(1));  // the decoders' first use costs once
  const long one = peakKilobytesBuilding(std::span(regions).first(1));
  const long all = peakKilobytesBuilding(regions);
  EXPECT_GT(one, 16 * 1024);  // the picture was decoded
  EXPECT_LT(all, one + 8 * 1024) << "one picture " << one << " kB, all " << all << " kB";
  // Each region shows its own picture (red only in "a.png").
  const Drawn drawn = draw(regions, 1, folder.path());
  EXPECT_GT(drawn.at(175, 125) >> 16 & 0xFF, 200u);
  EXPECT_LT(drawn.at(375, 125) >> 16 & 0xFF, 10u);
  EXPECT_GT(drawn.at(775, 125) >> 16 & 0xFF, 200u);
}

TEST(AnnotationOverlayTest, EqualLayersDrawInIdOrderTheLaterOnTop) {
  testing::TemporaryFolder folder;
  writeSolidPpm(folder.path() / "red.ppm", "\xFF\x00\x00");
  writeSolidPpm(folder.path() / "blue.ppm", "\x00\x00\xFF");
  AnnotationRegion red = region(AnnotationType::image, {0.1, 0.1}, {0.3, 0.3});
  red.imagePath = "red.ppm";
  red.id = idOf("BBBBBBBB-0000-4000-8000-000000000000");
  AnnotationRegion blue = red;
  blue.imagePath = "blue.ppm";
  blue.id = idOf("aaaaaaaa-0000-4000-8000-000000000000");
  EXPECT_EQ(draw({red, blue}, 1, folder.path()).at(250, 125), 0xFFFF0000u);
  blue.zIndex = 2;
  EXPECT_EQ(draw({red, blue}, 1, folder.path()).at(250, 125), 0xFF0000FFu);
}

// Made from the overlay before an edit, as the preview makes it, an overlay draws every frame
// as one made anew: regions moved, retimed, restacked, changed, added and gone, and a change of
// the crop that resizes them.
TEST(AnnotationOverlayTest, AnOverlayMadeFromAnEarlierOneDrawsAsOneMadeAnew) {
  testing::TemporaryFolder folder;
  writeSolidPpm(folder.path() / "red.ppm", "\xFF\x00\x00");
  AnnotationRegion picture = region(AnnotationType::image, {0.1, 0.1}, {0.3, 0.3});
  picture.imagePath = "red.ppm";
  picture.style.shadowOpacity = 0.6;
  AnnotationRegion text = region(AnnotationType::text, {0.5, 0.1}, {0.3, 0.2});
  text.id = idOf("00000000-0000-4000-8000-000000000002");
  text.content = "Look here";
  AnnotationRegion arrow = region(AnnotationType::figure, {0.5, 0.5}, {0.3, 0.3});
  arrow.id = idOf("00000000-0000-4000-8000-000000000003");
  arrow.style.strokeWidth = 4;
  const std::vector<AnnotationRegion> before{picture, text, arrow};

  AnnotationRegion moved = picture;
  moved.position = {0.2, 0.4};
  moved.startTime = 0.5;
  moved.zIndex = 3;
  AnnotationRegion reworded = text;
  reworded.content = "Look there";
  AnnotationRegion added = arrow;
  added.id = idOf("00000000-0000-4000-8000-000000000004");
  added.position = {0.05, 0.6};
  added.figure = AnnotationFigureData{AnnotationFigureShape::circle, AnnotationArrowDirection::up};
  const std::vector<AnnotationRegion> after{moved, reworded, added};
  CropRegion cropped = CropRegion::fullFrame();
  cropped.width = 0.8;

  struct Edit {
    const char* name;
    const std::vector<AnnotationRegion>& regions;
    CropRegion crop;
  };
  for (const Edit& edit : {Edit{"edited", after, CropRegion::fullFrame()}, Edit{"cropped", before, cropped},
                           Edit{"as it was", before, CropRegion::fullFrame()}}) {
    SCOPED_TRACE(edit.name);
    const AnnotationOverlay earlier(before, CropRegion::fullFrame(), FramingStyle{}, layout(), folder.path());
    const AnnotationOverlay fromEarlier(edit.regions, edit.crop, FramingStyle{}, layout(), folder.path(), &earlier);
    const AnnotationOverlay anew(edit.regions, edit.crop, FramingStyle{}, layout(), folder.path());
    EXPECT_EQ(fromEarlier.layerCount(), anew.layerCount());
    for (const double time : {0.2, 1.0}) {
      Drawn kept;
      Drawn made;
      fromEarlier.draw(testing::viewOf(kept.frame), time, {12, -7});
      anew.draw(testing::viewOf(made.frame), time, {12, -7});
      EXPECT_TRUE(kept.same(made)) << "at " << time << " s";
    }
  }
}

// A picture an earlier overlay drew is read again only when its file changed since (its last
// change or its length); one that went shows the empty panel.
TEST(AnnotationOverlayTest, APictureDrawnBeforeIsReadAgainOnlyWhenItsFileChanged) {
  testing::TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / "picture.ppm";
  writeSolidPpm(file, "\xFF\x00\x00");
  const std::filesystem::file_time_type written = std::filesystem::last_write_time(file);
  AnnotationRegion picture = region(AnnotationType::image, {0.1, 0.1}, {0.3, 0.3});
  picture.imagePath = "picture.ppm";
  const std::vector<AnnotationRegion> regions{picture};
  const auto made = [&](const AnnotationOverlay* earlier) {
    return std::make_unique<const AnnotationOverlay>(regions, CropRegion::fullFrame(), FramingStyle{}, layout(),
                                                     folder.path(), earlier);
  };
  const auto centre = [](const AnnotationOverlay& overlay) {
    Drawn drawn;
    overlay.draw(testing::viewOf(drawn.frame), 1);
    return drawn.at(250, 125);
  };
  const auto red = made(nullptr);
  ASSERT_EQ(centre(*red), 0xFFFF0000u);

  // Other pixels of the same length, stamped with the same time: taken as the same file.
  writeSolidPpm(file, "\x00\xFF\x00");
  std::filesystem::last_write_time(file, written);
  EXPECT_EQ(centre(*made(red.get())), 0xFFFF0000u);
  EXPECT_EQ(centre(*made(nullptr)), 0xFF00FF00u);

  std::filesystem::last_write_time(file, written + std::chrono::seconds(1));
  const auto green = made(red.get());
  EXPECT_EQ(centre(*green), 0xFF00FF00u);

  std::filesystem::remove(file);
  const auto gone = made(green.get());
  EXPECT_NE(centre(*gone), 0xFF00FF00u);
  EXPECT_EQ(centre(*gone), centre(*made(nullptr)));
}

TEST(AnnotationOverlayTest, FigureWithoutDataIsAnArrowToTheRight) {
  AnnotationRegion none = region(AnnotationType::figure, {0.1, 0.1}, {0.4, 0.4});
  none.style.strokeWidth = 4;
  AnnotationRegion right = none;
  right.figure = AnnotationFigureData{AnnotationFigureShape::arrow, AnnotationArrowDirection::right};
  AnnotationRegion left = none;
  left.figure = AnnotationFigureData{AnnotationFigureShape::arrow, AnnotationArrowDirection::left};
  const Drawn drawn = draw({none});
  EXPECT_TRUE(drawn.same(draw({right})));
  EXPECT_FALSE(drawn.same(draw({left})));
  AnnotationRegion circle = none;
  circle.figure = AnnotationFigureData{AnnotationFigureShape::circle, AnnotationArrowDirection::up};
  EXPECT_FALSE(drawn.same(draw({circle})));
}

TEST(AnnotationOverlayTest, ShadowDarkensAroundThePanel) {
  // Over white, where a black shadow shows.
  const auto drawnOverWhite = [](const AnnotationRegion& r) {
    const AnnotationOverlay overlay(std::vector{r}, CropRegion::fullFrame(), FramingStyle{}, layout(), {});
    Drawn drawn;
    drawn.frame = testing::uniformFrame(kWidth, kHeight, 0xFFFFFFFF);
    overlay.draw(testing::viewOf(drawn.frame), 1);
    return drawn;
  };
  AnnotationRegion plain = region(AnnotationType::text, {0.3, 0.3}, {0.2, 0.2});
  plain.content = "Shade";
  AnnotationRegion shadowed = plain;
  shadowed.style.shadowOpacity = 1;
  const Drawn a = drawnOverWhite(plain);
  const Drawn b = drawnOverWhite(shadowed);
  // Just inside the panel's top edge (rows are y-up here), where the shadow rises to.
  int darker = 0;
  for (int x = 320; x < 480; ++x) darker += (b.at(x, 248) & 0xFF) < (a.at(x, 248) & 0xFF);
  EXPECT_GT(darker, 100);
}

TEST(AnnotationOverlayTest, ManyThreadsDrawWithOneOverlay) {
  AnnotationRegion text = region(AnnotationType::text, {0.1, 0.1}, {0.3, 0.3});
  text.content = "Look here";
  text.style.shadowOpacity = 0.5;
  const std::vector<AnnotationRegion> regions{text, region(AnnotationType::figure, {0.5, 0.5}, {0.3, 0.3})};
  const AnnotationOverlay overlay(regions, CropRegion::fullFrame(), FramingStyle{}, layout(), {});
  Drawn expected;
  overlay.draw(testing::viewOf(expected.frame), 1);
  std::vector<int> same(8, 0);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < 8; ++t) {
      threads.emplace_back([&, t] {
        const Drawn built = draw(regions);
        Drawn mine;
        overlay.draw(testing::viewOf(mine.frame), 1);
        same[static_cast<std::size_t>(t)] = mine.same(expected) && built.same(expected);
      });
    }
  }
  for (const int s : same) EXPECT_TRUE(s);
}

}  // namespace annotation_overlay_test
}  // namespace zividadaz
