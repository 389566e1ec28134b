// The swatch's layer choice, the wallpaper geometry and the image path resolution.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/editor/inspector/framing/backgrounds/BackgroundSwatch.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz::app {
namespace background_swatch_test {

namespace fs = std::filesystem;
using Kind = BackgroundSwatchLayer::Kind;

TEST(BackgroundSwatchTest, WallpaperCirclesAreSizedFromTheWidthAndOffsetPerAxis) {
  const WallpaperLayers layers = wallpaperLayers(300, 30, BuiltInWallpaperStyle::tide);
  EXPECT_DOUBLE_EQ(layers.primary.diameter, 246);
  EXPECT_DOUBLE_EQ(layers.secondary.diameter, 204);
  EXPECT_DOUBLE_EQ(layers.primary.offsetX, -54);
  EXPECT_DOUBLE_EQ(layers.primary.offsetY, -3.6);
  EXPECT_DOUBLE_EQ(layers.secondary.offsetX, 66);
  EXPECT_DOUBLE_EQ(layers.secondary.offsetY, 4.8);
  EXPECT_DOUBLE_EQ(layers.primary.blurRadius, 24);
  // The glows' reach is fixed in points, whatever the swatch's size.
  EXPECT_EQ(layers.primary.accent, (WallpaperAccent{HexColor::parse("#4AD5C8", 0.7), 150}));
  EXPECT_EQ(wallpaperLayers(30, 300, BuiltInWallpaperStyle::tide).secondary.accent.endRadius, 130);
  EXPECT_EQ(layers.baseStart, HexColor::parse("#0A2424"));
  EXPECT_EQ(builtInWallpaperLook(BuiltInWallpaperStyle::graphite).secondary,
            (WallpaperAccent{HexColor::parse("#323845", 0.34), 150}));
}

TEST(BackgroundSwatchTest, ColoursAndWallpapersNeedNoFile) {
  const fs::path root = "/nonexistent";
  const BackgroundSwatchLayer solid = backgroundSwatchLayer(BackgroundStyle::solid("zz"), root);
  EXPECT_EQ(solid.kind, Kind::fill);
  EXPECT_EQ(solid.first, kBlack);
  EXPECT_EQ(solid.second, kBlack);
  const BackgroundSwatchLayer gradient = backgroundSwatchLayer(BackgroundStyle::gradient("#112233", "445566"), root);
  EXPECT_EQ(gradient.first, (HexColor{0x11, 0x22, 0x33, 1}));
  EXPECT_EQ(gradient.second, (HexColor{0x44, 0x55, 0x66, 1}));
  const BackgroundSwatchLayer wallpaper = backgroundSwatchLayer(BackgroundStyle::wallpaper(BuiltInWallpaperStyle::ember), root);
  EXPECT_EQ(wallpaper.kind, Kind::wallpaper);
  EXPECT_EQ(wallpaper.wallpaper, BuiltInWallpaperStyle::ember);
}

TEST(BackgroundSwatchTest, ImagePathsResolveToRegularFilesOnly) {
  const zividadaz::testing::TemporaryFolder package;
  const fs::path root = package.path();
  fs::create_directories(root / "backgrounds");
  std::ofstream(root / "backgrounds" / "desk.png") << "png";
  const zividadaz::testing::TemporaryFolder elsewhere;
  const fs::path outside = elsewhere.path() / "outside.png";
  std::ofstream(outside) << "png";
  ASSERT_EQ(::mkfifo((root / "pipe.png").c_str(), 0600), 0);
  fs::create_symlink(outside, root / "link.png");

  struct Case {
    std::string path;
    std::optional<fs::path> expected;
  };
  const Case cases[] = {
      {"", std::nullopt},
      {" \n\t", std::nullopt},
      {"  backgrounds/desk.png \n", root / "backgrounds" / "desk.png"},
      {outside.string(), outside},
      {"backgrounds/missing.png", std::nullopt},
      {"backgrounds", std::nullopt},
      {"pipe.png", std::nullopt},
      {"../" + outside.filename().string(), std::nullopt},
      {"link.png", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(resolvedURL(c.path, root), c.expected);
  }
  // An absolute path ignores the package.
  EXPECT_EQ(resolvedURL(outside.string(), "/nonexistent"), outside);

  const BackgroundSwatchLayer image = backgroundSwatchLayer(BackgroundStyle::image("backgrounds/desk.png"), root);
  EXPECT_EQ(image.kind, Kind::image);
  EXPECT_EQ(image.image, root / "backgrounds" / "desk.png");
  EXPECT_EQ(image.first, kImageFallbackStart);
  const BackgroundSwatchLayer blank = backgroundSwatchLayer(BackgroundStyle::image("  "), root);
  EXPECT_EQ(blank.kind, Kind::fill);
  EXPECT_EQ(blank.first, HexColor::parse("#0f172a"));
  EXPECT_EQ(blank.second, HexColor::parse("#334155"));
}

}  // namespace background_swatch_test
}  // namespace zividadaz::app
