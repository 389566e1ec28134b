// Backgrounds around the framed picture and their fallbacks.
#include <gtest/gtest.h>
#include <malloc.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/overlays/BackgroundAssetRenderer.h"
#include "tests/support/CraftedPictures.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/ResidentMemory.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestPictures.h"

namespace zividadaz {
namespace background_asset_renderer_test {

using testing::pixelAt;

// A target of the extent's own size, pixel for pixel, y up.
struct Canvas {
  int width;
  int height;
  media::VideoFrame frame = testing::uniformFrame(width, height, 0);

  void draw(const BackgroundStyle& style, const std::filesystem::path& root = {}) {
    const graphics::PlaneMapping mapping{{1, 0}, graphics::planeFromRows({1, 0}, height)};
    BackgroundAssetRenderer::draw(style, {0, 0, static_cast<double>(width), static_cast<double>(height)}, mapping,
                                  root, testing::viewOf(frame));
  }
  std::uint32_t at(int x, int y) const { return pixelAt({frame.data(), frame.width(), frame.height(), frame.stride()}, x, y); }
};

int channel(std::uint32_t pixel, int index) { return static_cast<int>((pixel >> (8 * index)) & 0xFF); }

void writePpm(const std::filesystem::path& path, int width, int height, auto colourOfRow) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  for (int y = 0; y < height; ++y) {
    const std::array<char, 3> rgb = colourOfRow(y);
    for (int x = 0; x < width; ++x) out.write(rgb.data(), 3);
  }
}

TEST(BackgroundAssetRendererTest, SolidColoursAndTheirFallback) {
  Canvas canvas{8, 4};
  canvas.draw(BackgroundStyle::solid(" #0F172A\n"));
  EXPECT_EQ(canvas.at(3, 2), 0xFF0F172Au);
  for (const char* text : {"#fff", "#0f172g"}) {
    canvas.draw(BackgroundStyle::solid(text));
    EXPECT_EQ(canvas.at(0, 0), BackgroundAssetRenderer::kFallbackPrimary.premultipliedBgra()) << text;
  }
}

TEST(BackgroundAssetRendererTest, GradientRunsDiagonallyAndFallsBackPerEnd) {
  Canvas canvas{200, 100};
  canvas.draw(BackgroundStyle::gradient("#000000", "not a colour"));
  // Lower-left is the start, upper-right the end (fallbackSecondary: 51, 77, 115).
  const std::uint32_t start = canvas.at(0, 99);
  const std::uint32_t end = canvas.at(199, 0);
  EXPECT_LE(channel(start, 0) + channel(start, 1) + channel(start, 2), 3);
  EXPECT_NEAR(channel(end, 2), 51, 2);
  EXPECT_NEAR(channel(end, 1), 77, 2);
  EXPECT_NEAR(channel(end, 0), 115, 2);
}

TEST(BackgroundAssetRendererTest, UnreadablePicturesDrawTheFallbackGradient) {
  Canvas expected{64, 36};
  expected.draw(BackgroundStyle::gradient("?", "?"));
  testing::TemporaryFolder folder;
  std::ofstream(folder.path() / "not-a-picture.png") << "hello";
  for (const std::string path : {"missing.png", "not-a-picture.png", "", "relative.png"}) {
    SCOPED_TRACE(path);
    Canvas canvas{64, 36};
    canvas.draw(BackgroundStyle::image(path), path == "relative.png" ? std::filesystem::path{} : folder.path());
    EXPECT_EQ(testing::largestChannelDifference({canvas.frame.data(), 64, 36, canvas.frame.stride()},
                                                {expected.frame.data(), 64, 36, expected.frame.stride()}),
              0);
  }
}

TEST(BackgroundAssetRendererTest, PicturesBeyondTheBoundsAreRefusedFromTheirHeaderAndDrawTheFallback) {
  testing::TemporaryFolder folder;
  const std::uint32_t side = BackgroundAssetRenderer::kPictureBounds.maxSide;
  // Whole one-row pictures any decoder reads cheaply: the longest side allowed, and one pixel
  // more, which only the header's size refuses.
  testing::writeBytes(folder / "longest.png", testing::solidColourPng(static_cast<int>(side), 1, 1, 0, 0));
  testing::writeBytes(folder / "longer.png", testing::solidColourPng(static_cast<int>(side) + 1, 1, 1, 0, 0));
  // Small files stating a size that would decode to a gigabyte, or past the pixel bound.
  testing::writeBytes(folder / "huge.png", testing::pngStatingSize(16000, 16000));
  testing::writeBytes(folder / "many.png", testing::pngStatingSize(8193, 8192));
  {
    const LoadedPicture longest = BackgroundAssetRenderer::loadPicture(folder / "longest.png");
    ASSERT_TRUE(longest.has_value());
    EXPECT_EQ(longest->width(), static_cast<int>(side));
  }
  for (const char* name : {"longer.png", "huge.png", "many.png"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(BackgroundAssetRenderer::loadPicture(folder / name).has_value());
  }

  Canvas expected{64, 36};
  expected.draw(BackgroundStyle::gradient("?", "?"));
  Canvas canvas{64, 36};
  canvas.draw(BackgroundStyle::image("huge.png"), folder.path());
  EXPECT_EQ(testing::largestChannelDifference({canvas.frame.data(), 64, 36, canvas.frame.stride()},
                                              {expected.frame.data(), 64, 36, expected.frame.stride()}),
            0);
}

// `jpeg` (as `testing::greyJpeg` writes it) with a JFIF segment stating pixels `x` wide for `y` high.
std::vector<std::uint8_t> withPixelAspect(std::vector<std::uint8_t> jpeg, std::uint8_t x, std::uint8_t y) {
  const std::vector<std::uint8_t> jfif{0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, x, 0, y, 0, 0};
  jpeg.insert(jpeg.begin() + 2, jfif.begin(), jfif.end());
  return jpeg;
}

TEST(BackgroundAssetRendererTest, PicturesHoldingAnotherPictureThanTheirHeaderStatesDrawTheFallback) {
  testing::TemporaryFolder folder;
  // A 16 x 16 canvas over a frame of 14,000 pixels a side, a 16 x 16 frame header before one of
  // 12,000, and rows of 3000 pixels under a header stating 100: each costs a few hundred
  // megabytes or draws stripes when decoded as its data says.
  testing::writeBytes(folder / "canvas.webp", testing::webpOverCanvas(16, 16, 14000, 14000));
  testing::writeBytes(folder / "frames.jpg", testing::withFrameHeaderBefore(testing::greyJpeg(12000, 12000), 16, 16));
  testing::writeBytes(folder / "rows.png", testing::pngOverRows(100, 100, 3000, 100));
  // Pixels stated 255 times as wide as high: 255,000 pixels across once made square.
  testing::writeBytes(folder / "stretched.jpg", withPixelAspect(testing::greyJpeg(1000, 1000), 255, 1));
  // The same kinds of picture holding what their header states.
  testing::writeBytes(folder / "plain.webp", testing::webpOverCanvas(16, 16, 16, 16));
  testing::writeBytes(folder / "plain.jpg", testing::withFrameHeaderBefore(testing::greyJpeg(16, 16), 16, 16));
  testing::writeBytes(folder / "plain.png", testing::pngOverRows(100, 100, 100, 100));
  testing::writeBytes(folder / "wide.jpg", withPixelAspect(testing::greyJpeg(100, 100), 2, 1));

  struct Shown {
    const char* name;
    int width;
    int height;
  };
  for (const Shown plain : {Shown{"plain.webp", 16, 16}, Shown{"plain.jpg", 16, 16}, Shown{"plain.png", 100, 100},
                            Shown{"wide.jpg", 200, 100}}) {
    SCOPED_TRACE(plain.name);
    const LoadedPicture picture = BackgroundAssetRenderer::loadPicture(folder / plain.name);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), plain.width);
    EXPECT_EQ(picture->height(), plain.height);
  }

  Canvas expected{64, 36};
  expected.draw(BackgroundStyle::gradient("?", "?"));
  for (const char* name : {"canvas.webp", "frames.jpg", "rows.png", "stretched.jpg"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(testing::resetPeakResident());
    const long before = testing::peakResidentKilobytes();
    EXPECT_FALSE(BackgroundAssetRenderer::loadPicture(folder / name).has_value());
    EXPECT_LT(testing::peakResidentKilobytes() - before, 8 * 1024);
    Canvas canvas{64, 36};
    canvas.draw(BackgroundStyle::image(name), folder.path());
    EXPECT_EQ(testing::largestChannelDifference({canvas.frame.data(), 64, 36, canvas.frame.stride()},
                                                {expected.frame.data(), 64, 36, expected.frame.stride()}),
              0);
  }
}

TEST(BackgroundAssetRendererTest, ASmallPictureCostsWhatItsPixelsCostWhateverItsFileHoldsBeside) {
  testing::TemporaryFolder folder;
  const std::filesystem::path root = folder.path();
  const std::vector<std::uint8_t> plain = testing::solidColourPng(16, 16, 0.2, 0.4, 0.6);
  testing::writeBytes(root / "plain.png", plain);
  // A megabyte inflating to a gigabyte, as text or as a colour profile: drawn as the plain
  // picture, the chunk never inflated.
  constexpr std::uint64_t kGigabyte = std::uint64_t{1} << 30;
  testing::writeBytes(root / "text.png", testing::withCompressedChunk(plain, "zTXt", kGigabyte));
  testing::writeBytes(root / "profile.png", testing::withCompressedChunk(plain, "iCCP", kGigabyte));
  // 16 x 16 pictures without their end in files of 2000 MB (a few kilobytes of disk), and a JPEG
  // cut in half, whose decoder would draw its missing rows green: refused, drawn as the fallback.
  constexpr std::uint64_t kSparseBytes = std::uint64_t{2000} << 20;
  for (const char* name : {"small.jpg", "small.webp", "half.jpg"}) {
    ASSERT_EQ(testing::runProcess({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
                                   name == std::string("half.jpg") ? "testsrc2=size=320x240" : "testsrc2=size=16x16",
                                   "-frames:v", "1", (root / name).string()})
                  .exitCode,
              0);
  }
  testing::writeWithoutEndInSparseFile(root / "sparse.png", plain, 12, kSparseBytes);
  testing::writeWithoutEndInSparseFile(root / "sparse.jpg", testing::readBytes(root / "small.jpg"), 2, kSparseBytes);
  testing::writeWithoutEndInSparseFile(root / "sparse.webp", testing::readBytes(root / "small.webp"), 0, kSparseBytes);
  std::filesystem::resize_file(root / "half.jpg", std::filesystem::file_size(root / "half.jpg") / 2);

  Canvas plainCanvas{64, 36};
  plainCanvas.draw(BackgroundStyle::image("plain.png"), root);
  Canvas fallback{64, 36};
  fallback.draw(BackgroundStyle::gradient("?", "?"));
  struct Case {
    const char* name;
    const Canvas& expected;
  };
  for (const Case& c : {Case{"text.png", plainCanvas}, Case{"profile.png", plainCanvas}, Case{"sparse.png", fallback},
                        Case{"sparse.jpg", fallback}, Case{"sparse.webp", fallback}, Case{"half.jpg", fallback}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(testing::resetPeakResident());
    const long before = testing::peakResidentKilobytes();
    Canvas canvas{64, 36};
    canvas.draw(BackgroundStyle::image(c.name), root);
    EXPECT_LT(testing::peakResidentKilobytes() - before, 8 * 1024);
    EXPECT_EQ(testing::largestChannelDifference({canvas.frame.data(), 64, 36, canvas.frame.stride()},
                                                {c.expected.frame.data(), 64, 36, c.expected.frame.stride()}),
              0);
  }
}

TEST(BackgroundAssetRendererTest, PicturesReadTogetherCostWhatTheLargestCostsAlone) {
  testing::TemporaryFolder folder;
  // Three pictures of 9 megapixels: each some 36 MB decoded and as much again in BGRA.
  for (int i = 0; i < 3; ++i) {
    testing::writeBytes(folder / ("p" + std::to_string(i) + ".png"), testing::solidColourPng(3000, 3000, 0.1 * i, 0.5, 0.5));
  }
  const auto read = [&folder](int i) {
    EXPECT_TRUE(BackgroundAssetRenderer::loadPicture(folder / ("p" + std::to_string(i) + ".png")).has_value());
  };
  const auto peakOf = [](const std::function<void()>& reading) {
    EXPECT_TRUE(testing::resetPeakResident());
    const long before = testing::peakResidentKilobytes();
    reading();
    return testing::peakResidentKilobytes() - before;
  };
  // Large blocks go back to the system as they are freed, as they do until the allocator raises
  // its threshold: the peaks count the pictures alive at once, not what each thread's arena keeps.
  ASSERT_EQ(mallopt(M_MMAP_THRESHOLD, 1 << 20), 1);
  // Each on a thread of its own, as the export's workers, the preview and the editor's checks
  // read them: first one after another, then all at once.
  const long oneAfterAnother = peakOf([&read] {
    for (int i = 0; i < 3; ++i) std::jthread(read, i).join();
  });
  const long atOnce = peakOf([&read] {
    std::vector<std::jthread> readers;
    for (int i = 0; i < 3; ++i) readers.emplace_back(read, i);
  });
  // Decoded at once, they would cost up to three times as much.
  EXPECT_LT(atOnce, oneAfterAnother * 5 / 4) << "one after another " << oneAfterAnother << " kB, at once " << atOnce
                                             << " kB";
}

TEST(BackgroundAssetRendererTest, PicturesFillTheExtentCentred) {
  testing::TemporaryFolder folder;
  // 400 x 300: the top 37 rows red, the rest blue. Filling 1920 x 1080 scales by 4.8 and cuts 37.5
  // source rows off the top, so the first output row is already blue.
  writePpm(folder.path() / "backdrop.ppm", 400, 300, [](int y) {
    return y < 37 ? std::array<char, 3>{'\xFF', 0, 0} : std::array<char, 3>{0, 0, '\xFF'};
  });
  Canvas canvas{1920, 1080};
  canvas.draw(BackgroundStyle::image("backdrop.ppm"), folder.path());
  EXPECT_EQ(channel(canvas.at(960, 0), 0), 255);
  EXPECT_LE(channel(canvas.at(960, 0), 2), 30);
  EXPECT_EQ(canvas.at(0, 1079), 0xFF0000FFu);
  // Without the cut the top rows would be red: one source row is 4.8 output rows.
  Canvas unshifted{400, 300};
  unshifted.draw(BackgroundStyle::image((folder.path() / "backdrop.ppm").string()));
  EXPECT_EQ(unshifted.at(10, 0), 0xFFFF0000u);
}

TEST(BackgroundAssetRendererTest, WallpapersGlowWhereTheirAccentsSit) {
  Canvas canvas{400, 300};
  canvas.draw(BackgroundStyle::wallpaper(BuiltInWallpaperStyle::aurora));
  // Accent 1 (teal) at 18 % across and 82 % up; far from it only the dark base shows.
  const std::uint32_t glow = canvas.at(72, 54);
  EXPECT_GT(channel(glow, 1), 150);
  EXPECT_EQ(channel(glow, 3), 255);
  const std::uint32_t corner = canvas.at(0, 299);
  EXPECT_LT(channel(corner, 1), 60);
}

}  // namespace background_asset_renderer_test
}  // namespace zividadaz
