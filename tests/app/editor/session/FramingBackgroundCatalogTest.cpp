#include "app/editor/session/FramingBackgroundCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/support/storage/Files.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz::app {
namespace framing_background_catalog_test {

namespace fs = std::filesystem;
namespace Catalog = FramingBackgroundCatalog;
using zividadaz::testing::folderSnapshot;
using zividadaz::testing::TemporaryFolder;
using zividadaz::testing::writeText;

std::vector<std::string> ids(const std::vector<FramingBackgroundAsset>& assets) {
  std::vector<std::string> result;
  for (const FramingBackgroundAsset& asset : assets) result.push_back(asset.id);
  return result;
}

TEST(FramingBackgroundCatalogTest, ABarePackageOffersTheSevenBuiltInsPresetsFirst) {
  TemporaryFolder root;
  EXPECT_EQ(ids(Catalog::allAssets(root.path())),
            (std::vector<std::string>{"preset:dark", "preset:ocean", "preset:slate", "wallpaper:aurora",
                                      "wallpaper:ember", "wallpaper:tide", "wallpaper:graphite"}));
  EXPECT_EQ(Catalog::presets()[1].style, BackgroundStyle::gradient("#0d3b66", "#457b9d"));
  EXPECT_EQ(Catalog::presets()[2].subtitle, "Solid neutral");
  EXPECT_EQ(Catalog::wallpapers()[3].style, BackgroundStyle::wallpaper(BuiltInWallpaperStyle::graphite));
  EXPECT_EQ(Catalog::wallpapers()[0].subtitle, "Built-in wallpaper");
}

TEST(FramingBackgroundCatalogTest, DiscoveryListsProjectPicturesByTitleAcrossBothFolders) {
  TemporaryFolder root;
  writeText(root / "Backgrounds" / "Logo.PNG", "x");
  writeText(root / "Backgrounds" / "b.png", "x");
  writeText(root / "Wallpapers" / "A.png", "x");
  writeText(root / "Wallpapers" / "nested" / "my_cool-bg.jpeg", "x");
  writeText(root / "Backgrounds" / ".hidden.png", "x");
  writeText(root / "Backgrounds" / ".cache" / "inside.png", "x");
  writeText(root / "Backgrounds" / "notes.txt", "x");
  writeText(root / "Backgrounds" / "scan.bmp", "x");  // an image type the registry knows
  fs::create_directories(root / "Backgrounds" / "folder.png");
  writeText(root / "elsewhere.png", "x");

  const std::vector<FramingBackgroundAsset> assets = Catalog::discoveredAssets(root.path());
  EXPECT_EQ(ids(assets), (std::vector<std::string>{"discovered:Wallpapers/A.png", "discovered:Backgrounds/b.png",
                                                   "discovered:Backgrounds/Logo.PNG",
                                                   "discovered:Wallpapers/nested/my_cool-bg.jpeg",
                                                   "discovered:Backgrounds/scan.bmp"}));
  const FramingBackgroundAsset& logo = assets[2];
  EXPECT_EQ(logo.title, "Logo");
  EXPECT_EQ(logo.subtitle, "Project library");
  EXPECT_EQ(logo.style, BackgroundStyle::image("Backgrounds/Logo.PNG"));
  EXPECT_EQ(logo.source, FramingBackgroundAssetSource::discovered);
  EXPECT_EQ(assets[3].title, "My Cool Bg");
}

TEST(FramingBackgroundCatalogTest, AFolderLinkingOutOfThePackageIsNotWalked) {
  TemporaryFolder outside;
  writeText(outside / "far.png", "x");
  TemporaryFolder root;
  fs::create_symlink(outside.path(), root / "Backgrounds");
  fs::create_directories(root / "Inner");
  writeText(root / "Inner" / "near.png", "x");
  fs::create_symlink(root / "Inner", root / "Wallpapers");  // a link that stays inside is fine
  EXPECT_EQ(ids(Catalog::discoveredAssets(root.path())), (std::vector<std::string>{"discovered:Wallpapers/near.png"}));

  // And a link to the root of the file system is refused at once.
  TemporaryFolder other;
  fs::create_symlink("/", other / "Wallpapers");
  EXPECT_TRUE(Catalog::discoveredAssets(other.path()).empty());
}

TEST(FramingBackgroundCatalogTest, NamesAndPaths) {
  EXPECT_EQ(Catalog::displayName("/x/my_cool-bg.png"), "My Cool Bg");
  EXPECT_EQ(Catalog::displayName("/x/SUNSET__over---sea.jpg"), "Sunset Over Sea");
  EXPECT_EQ(Catalog::sanitizedFilename("  My Logo (1) "), "my-logo-1");
  EXPECT_EQ(Catalog::sanitizedFilename("(!)"), "background");
  EXPECT_EQ(Catalog::sanitizedFilename("--Été--"), "t");
  EXPECT_EQ(Catalog::relativePathString("/p/./Backgrounds/../Backgrounds/a.png", "/p/"), "Backgrounds/a.png");
  EXPECT_EQ(Catalog::relativePathString("/q/a.png", "/p"), "a.png");
  EXPECT_EQ(Catalog::existingProjectAssetRelativePath("/p/Wallpapers/sub/a.PNG", "/p"), "Wallpapers/sub/a.PNG");
  EXPECT_EQ(Catalog::existingProjectAssetRelativePath("/p/Assets/a.png", "/p"), std::nullopt);
  EXPECT_EQ(Catalog::existingProjectAssetRelativePath("/p/Backgrounds/a.txt", "/p"), std::nullopt);
  EXPECT_TRUE(Catalog::isSupportedBackgroundAsset("a.TIFF"));
  EXPECT_FALSE(Catalog::isSupportedBackgroundAsset("a"));
  EXPECT_FALSE(Catalog::isSupportedBackgroundAsset("a.mov"));
}

TEST(FramingBackgroundCatalogTest, ImportCopiesUnderAFreeSanitisedName) {
  TemporaryFolder outside;
  TemporaryFolder root;
  writeText(outside / "My Logo (1).JPG", "logo");
  writeText(root / "Backgrounds" / "my-logo-1.JPG", "older");
  EXPECT_EQ(Catalog::importedBackgroundRelativePath(outside / "My Logo (1).JPG", root.path()),
            "Backgrounds/my-logo-1-2.JPG");
  EXPECT_EQ(Catalog::importedBackgroundRelativePath(outside / "My Logo (1).JPG", root.path()),
            "Backgrounds/my-logo-1-3.JPG");
  EXPECT_EQ(readFile(root / "Backgrounds" / "my-logo-1-3.JPG"), "logo");
  EXPECT_EQ(readFile(root / "Backgrounds" / "my-logo-1.JPG"), "older");

  writeText(outside / "(!).png", "x");
  EXPECT_EQ(Catalog::importedBackgroundRelativePath(outside / "(!).png", root.path()), "Backgrounds/background.png");
  writeText(outside / "plain", "x");
  EXPECT_EQ(Catalog::importedBackgroundRelativePath(outside / "plain", root.path()), "Backgrounds/plain.png");
  // A picture elsewhere in the package is copied too.
  writeText(root / "Assets" / "pic.png", "x");
  EXPECT_EQ(Catalog::importedBackgroundRelativePath(root / "Assets" / "pic.png", root.path()), "Backgrounds/pic.png");
}

TEST(FramingBackgroundCatalogTest, APictureAlreadyInTheProjectIsUsedInPlace) {
  TemporaryFolder root;
  writeText(root / "Wallpapers" / "sea.png", "x");
  const auto before = folderSnapshot(root.path());
  EXPECT_EQ(Catalog::importedBackgroundRelativePath(root / "Wallpapers" / "sea.png", root.path()), "Wallpapers/sea.png");
  EXPECT_EQ(folderSnapshot(root.path()), before);
}

TEST(FramingBackgroundCatalogTest, ImportThroughAnOutwardLinkFailsAndWritesNothing) {
  TemporaryFolder outside;
  writeText(outside / "x.png", "x");
  TemporaryFolder source;
  writeText(source / "new.png", "x");
  TemporaryFolder root;
  fs::create_symlink(outside.path(), root / "Backgrounds");
  fs::create_symlink(outside.path(), root / "Wallpapers");
  const auto outsideBefore = folderSnapshot(outside.path());
  const auto rootBefore = folderSnapshot(root.path());
  EXPECT_THROW(Catalog::importedBackgroundRelativePath(source / "new.png", root.path()), FileError);
  EXPECT_THROW(Catalog::importedBackgroundRelativePath(root / "Wallpapers" / "x.png", root.path()), FileError);
  EXPECT_EQ(folderSnapshot(outside.path()), outsideBefore);
  EXPECT_EQ(folderSnapshot(root.path()), rootBefore);
}

TEST(FramingBackgroundCatalogTest, ImportFailsWhereTheFolderCannotBeMade) {
  TemporaryFolder source;
  writeText(source / "new.png", "x");
  TemporaryFolder root;
  writeText(root / "Backgrounds", "a plain file");
  EXPECT_THROW(Catalog::importedBackgroundRelativePath(source / "new.png", root.path()), FileError);
  TemporaryFolder other;
  EXPECT_THROW(Catalog::importedBackgroundRelativePath(source / "missing.png", other.path()), FileError);
}

}  // namespace framing_background_catalog_test
}  // namespace zividadaz::app
