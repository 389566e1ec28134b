// The Framing module over an open project: its sections, tile selection, asset count and the
// import of a background picture through a scripted picker.
#include "app/editor/inspector/framing/FramingInspectorPresenter.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <filesystem>

#include "app/editor/inspector/framing/FramingBackgroundImport.h"
#include "app/editor/inspector/framing/backgrounds/BackgroundSwatchValues.h"
#include "app/editor/inspector/InspectorNumberText.h"
#include "tests/app/editor/PreviewExpectations.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/ProjectFixtures.h"
#include "tests/support/TemporaryFolder.h"

namespace zividadaz::app {
namespace framing_inspector_presenter_test {

namespace fs = std::filesystem;
using ID = EditorWorkflowShortcutID;
using zividadaz::testing::WorkspaceFixture;
using zividadaz::testing::eventsUntil;
using zividadaz::testing::folderSnapshot;
using zividadaz::testing::undoDepth;
using zividadaz::testing::writeText;

// Holds the request until the test answers it, as a user would later.
class ScriptedPicker : public BackgroundImagePicking {
 public:
  void pickImage(Chosen chosen) override {
    ++requests;
    pending = std::move(chosen);
  }
  void answer(std::optional<fs::path> file) {
    ASSERT_TRUE(pending) << "no open request";
    Chosen chosen = std::move(pending);
    pending = nullptr;
    chosen(std::move(file));
  }

  int requests = 0;
  Chosen pending;
};

std::vector<std::string> titles(const FramingBackgroundTileModel& model) {
  std::vector<std::string> result;
  for (const FramingBackgroundAsset& asset : model.assets()) result.push_back(asset.title);
  return result;
}

// The titles of the selected tiles across the three sections.
std::vector<std::string> selectedTitles(const FramingInspectorPresenter& presenter) {
  std::vector<std::string> result;
  for (const FramingBackgroundTileModel* model :
       {presenter.wallpapers(), presenter.projectLibrary(), presenter.colorPresets()}) {
    for (int row = 0; row < model->count(); ++row) {
      if (model->isSelected(row)) result.push_back(model->assets()[static_cast<std::size_t>(row)].title);
    }
  }
  return result;
}

class FramingInspectorPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model = fixture.open(eventsUntil(4));
    presenter.setWorkspace(model.get());
    presenter.setPicker(picker);
  }

  // A picture outside the project, where a user keeps their files.
  fs::path outsidePicture(const char* name) {
    const fs::path file = elsewhere / name;
    writeText(file, "picture");
    return file;
  }

  WorkspaceFixture fixture;
  zividadaz::testing::TemporaryFolder elsewhere;
  std::unique_ptr<EditorWorkspaceModel> model;
  FramingInspectorPresenter presenter;
  std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
};

TEST_F(FramingInspectorPresenterTest, ABareProjectHasTheBuiltInsAndAnEmptyLibrary) {
  EXPECT_EQ(presenter.assetCountText(), QStringLiteral("7 assets"));
  EXPECT_EQ(titles(*presenter.wallpapers()), (std::vector<std::string>{"Aurora", "Ember", "Tide", "Graphite"}));
  EXPECT_EQ(presenter.projectLibrary()->count(), 0);
  EXPECT_EQ(titles(*presenter.colorPresets()), (std::vector<std::string>{"Dark", "Ocean", "Slate"}));
  EXPECT_EQ(FramingInspectorPresenter::assetCountText(1), "1 assets");
}

TEST_F(FramingInspectorPresenterTest, PicturesOfBothProjectFoldersJoinTheLibraryWhenTheModuleIsShown) {
  writeText(fixture.root() / "Wallpapers" / "beach.png", "x");
  writeText(fixture.root() / "Backgrounds" / "desk.jpg", "x");
  EXPECT_EQ(presenter.projectLibrary()->count(), 0);  // not read again until shown
  QSignalSpy assets(&presenter, &FramingInspectorPresenter::assetsChanged);
  presenter.refreshWhenShown();
  EXPECT_GE(assets.count(), 1);
  EXPECT_EQ(titles(*presenter.projectLibrary()), (std::vector<std::string>{"Beach", "Desk"}));
  EXPECT_EQ(presenter.wallpapers()->count(), 4);  // the built-ins only
  EXPECT_EQ(presenter.assetCountText(), QStringLiteral("9 assets"));
}

// Each row says what its swatch draws: a picture of the project is read from the package, and the
// rows change with the package even where the assets compare equal.
TEST_F(FramingInspectorPresenterTest, EachTileNamesWhatItsSwatchDraws) {
  writeText(fixture.root() / "Backgrounds" / "desk.jpg", "x");
  presenter.refreshWhenShown();
  const auto swatch = [](const FramingBackgroundTileModel& model, int row) {
    return model.data(model.index(row), FramingBackgroundTileModel::SwatchRole).value<BackgroundSwatchLayerValue>();
  };
  const BackgroundSwatchLayerValue tide = swatch(*presenter.wallpapers(), 2);
  EXPECT_TRUE(tide.isWallpaper);
  EXPECT_EQ(tide.wallpaper, static_cast<int>(BuiltInWallpaperStyle::tide));
  const BackgroundSwatchLayerValue ocean = swatch(*presenter.colorPresets(), 1);
  EXPECT_FALSE(ocean.isWallpaper);
  EXPECT_EQ(ocean.first, QColor("#0d3b66"));
  EXPECT_EQ(ocean.second, QColor("#457b9d"));
  EXPECT_TRUE(ocean.image.isEmpty());
  const BackgroundSwatchLayerValue desk = swatch(*presenter.projectLibrary(), 0);
  EXPECT_FALSE(desk.isWallpaper);
  EXPECT_EQ(fs::path(desk.image.toLocalFile().toStdString()), fixture.root() / "Backgrounds" / "desk.jpg");

  // The same assets under another package: every row is made again against it.
  FramingBackgroundTileModel model;
  model.update(presenter.projectLibrary()->assets(), {}, fixture.root());
  QSignalSpy reset(&model, &FramingBackgroundTileModel::modelReset);
  model.update(presenter.projectLibrary()->assets(), {}, elsewhere.path());
  EXPECT_EQ(reset.count(), 1);
  EXPECT_TRUE(swatch(model, 0).image.isEmpty());  // no such picture there
}

TEST_F(FramingInspectorPresenterTest, ALookSelectsTheTileOfItsBackgroundOnly) {
  struct Case {
    ID look;
    std::vector<std::string> selected;
  };
  const Case cases[] = {
      {ID::framingMinimal, {"Slate"}},
      {ID::framingDepth, {"Ocean"}},
      {ID::framingStudio, {}},  // no preset has its gradient
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.look));
    model->applyWorkflowShortcut(c.look);
    EXPECT_EQ(selectedTitles(presenter), c.selected);
  }
  // Strings compare exactly: the same colours in upper case are another background.
  model->setFramingBackground(BackgroundStyle::gradient("#0D3B66", "#457B9D"));
  EXPECT_TRUE(selectedTitles(presenter).empty());
  model->setFramingBackground(BackgroundStyle::wallpaper(BuiltInWallpaperStyle::tide));
  EXPECT_EQ(selectedTitles(presenter), (std::vector<std::string>{"Tide"}));
}

TEST_F(FramingInspectorPresenterTest, EditsKeepTheTilesAndOnlyTheFlippedRowsChange) {
  presenter.chooseTile(QStringLiteral("preset:ocean"));
  QSignalSpy resets(presenter.colorPresets(), &QAbstractItemModel::modelReset);
  QSignalSpy changes(presenter.colorPresets(), &QAbstractItemModel::dataChanged);
  model->setFramingPadding(30);  // the workspace publishes the same list again
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(changes.count(), 0);
  presenter.chooseTile(QStringLiteral("preset:slate"));
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(changes.count(), 2);  // Ocean off, Slate on
  EXPECT_EQ(selectedTitles(presenter), (std::vector<std::string>{"Slate"}));
}

TEST_F(FramingInspectorPresenterTest, TheSelectedTileAgainRedrawsThePreviewWithoutAStep) {
  model->setFramingPadding(30);
  presenter.chooseTile(QStringLiteral("wallpaper:ember"));
  const int depth = undoDepth(*model);
  // Padding changed behind the model's back reaches the compositor only once it is asked again.
  model->sessionModel().mutateTimeline([](TimelineModel& timeline) { timeline.framingTrack.style.padding = 90; });
  const EditsDocument edits = model->sessionModel().edits();
  presenter.chooseTile(QStringLiteral("wallpaper:ember"));
  EXPECT_EQ(model->previewRequest().timeline.framingTrack.style.padding, 90);
  EXPECT_EQ(undoDepth(*model), depth + 1);  // the behind-the-back change only
  EXPECT_EQ(model->sessionModel().edits(), edits);
  presenter.chooseTile(QStringLiteral("no such tile"));
  EXPECT_EQ(undoDepth(*model), depth + 1);
}

TEST_F(FramingInspectorPresenterTest, AnOutsidePictureImportedTwiceMakesTwoCopies) {
  const fs::path picture = outsidePicture("My Shot.png");
  for (int round = 0; round < 2; ++round) {
    presenter.importBackground();
    picker->answer(picture);
  }
  EXPECT_EQ(picker->requests, 2);
  const auto files = folderSnapshot(fixture.root() / "Backgrounds");
  EXPECT_EQ(files.size(), 2u);
  EXPECT_TRUE(files.contains("my-shot.png"));
  EXPECT_TRUE(files.contains("my-shot-2.png"));
  EXPECT_EQ(model->framingStyle().background, BackgroundStyle::image("Backgrounds/my-shot-2.png"));
  EXPECT_EQ(presenter.projectLibrary()->count(), 2);
  EXPECT_EQ(selectedTitles(presenter), (std::vector<std::string>{"My Shot 2"}));
  EXPECT_EQ(presenter.assetCountText(), QStringLiteral("9 assets"));
}

TEST_F(FramingInspectorPresenterTest, APictureAlreadyInTheProjectIsUsedInPlace) {
  writeText(fixture.root() / "Wallpapers" / "beach.png", "x");
  const int depth = undoDepth(*model);
  presenter.importBackground();
  picker->answer(fixture.root() / "Wallpapers" / "beach.png");
  EXPECT_FALSE(fs::exists(fixture.root() / "Backgrounds"));
  EXPECT_EQ(model->framingStyle().background, BackgroundStyle::image("Wallpapers/beach.png"));
  EXPECT_EQ(selectedTitles(presenter), (std::vector<std::string>{"Beach"}));
  EXPECT_EQ(undoDepth(*model), depth + 1);
}

TEST_F(FramingInspectorPresenterTest, ACancelledPickAFailedCopyOrANonPictureChangeNothing) {
  const BackgroundStyle before = model->framingStyle().background;
  const int depth = undoDepth(*model);
  presenter.importBackground();
  picker->answer(std::nullopt);

  presenter.importBackground();
  picker->answer(outsidePicture("notes.txt"));

  writeText(fixture.root() / "Backgrounds", "a file where the folder belongs");
  presenter.importBackground();
  picker->answer(outsidePicture("shot.png"));
  fs::remove(fixture.root() / "Backgrounds");

  presenter.importBackground();
  picker->answer(elsewhere / "gone.png");

  EXPECT_EQ(model->framingStyle().background, before);
  EXPECT_EQ(undoDepth(*model), depth);
  EXPECT_EQ(presenter.projectLibrary()->count(), 0);
}

TEST_F(FramingInspectorPresenterTest, AnAnswerAfterTheProjectClosedIsDropped) {
  presenter.importBackground();
  model.reset();
  picker->answer(outsidePicture("late.png"));
  EXPECT_FALSE(fs::exists(fixture.root() / "Backgrounds"));
  presenter.importBackground();  // no workspace: nothing asked
  EXPECT_EQ(picker->requests, 1);
}

TEST(FramingInspectorNumbersTest, StepperValuesReadInWholeUnits) {
  EXPECT_EQ(InspectorNumberText::pixelsOf(120), "120 px");
  EXPECT_EQ(InspectorNumberText::pixelsOf(52), "52 px");
  EXPECT_EQ(InspectorNumberText::percentOf(0.05), "5%");
  EXPECT_EQ(InspectorNumberText::percentOf(0.28), "28%");
  EXPECT_EQ(InspectorNumberText::percentOf(0.035), "4%");
}

}  // namespace framing_inspector_presenter_test
}  // namespace zividadaz::app
