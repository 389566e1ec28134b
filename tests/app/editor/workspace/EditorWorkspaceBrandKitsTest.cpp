// Brand-kit operations: the library is called off the main thread, the list comes back before
// the sentence, and every outcome is one sentence.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "tests/app/editor/SignalRecorder.h"
#include "tests/app/editor/WorkspaceFixture.h"
#include "tests/support/ProjectFixtures.h"

namespace zividadaz::app {
namespace editor_workspace_brand_kits_test {

using zividadaz::testing::eventsUntil;
using zividadaz::testing::WorkspaceFixture;
using namespace std::chrono_literals;

bool hasKit(const EditorWorkspaceModel& model, const std::string& name) {
  return std::any_of(model.brandKitPresets().begin(), model.brandKitPresets().end(),
                     [&](const BrandKitPreset& kit) { return kit.name == name; });
}

// Waits for the sentence `expected`.
bool waitForStatus(const EditorWorkspaceModel& model, const std::string& expected) {
  return WorkspaceFixture::waitUntil([&] { return model.brandKitStatusMessage() == expected; });
}

std::unique_ptr<EditorWorkspaceModel> openLoaded(WorkspaceFixture& fixture, EditsDocument edits = {}) {
  auto model = fixture.open(eventsUntil(4), std::move(edits));
  EXPECT_TRUE(WorkspaceFixture::waitUntil([&] { return !model->brandKitPresets().empty(); }));
  return model;
}

TEST(EditorWorkspaceBrandKitsTest, OpeningLoadsTheLibrary) {
  WorkspaceFixture fixture;
  const auto model = openLoaded(fixture);
  EXPECT_TRUE(hasKit(*model, "Default"));
  EXPECT_EQ(model->brandKitStatusMessage(), std::nullopt);
}

TEST(EditorWorkspaceBrandKitsTest, SavingNeedsANameAndUsesTheStoredOne) {
  WorkspaceFixture fixture;
  const auto model = openLoaded(fixture);
  model->createBrandKit(std::string_view("  "), "");
  // Said at once, without asking the library.
  EXPECT_EQ(model->brandKitStatusMessage(), "Brand kit name is required.");
  WorkspaceFixture::runEventsFor(50ms);
  EXPECT_EQ(model->brandKitPresets().size(), 1u);

  model->createBrandKit(std::string_view(" Kit "), "me");
  ASSERT_TRUE(waitForStatus(*model, "Brand kit saved: Kit."));
  EXPECT_TRUE(hasKit(*model, "Kit"));
}

TEST(EditorWorkspaceBrandKitsTest, ApplyingWritesTheFourStylesInOneStep) {
  WorkspaceFixture fixture;
  EditsDocument edits;
  edits.timeline.cursorTrack.style.sizeMultiplier = 2.2;
  edits.timeline.typingTrack.style.maxVisibleChips = 3;
  edits.timeline.framingTrack.style.padding = 5;
  edits.timeline.watermarkTrack.style.text = "Mine";
  const auto model = openLoaded(fixture, edits);

  model->applyBrandKit(Uuid::random());
  ASSERT_TRUE(waitForStatus(*model, "Failed to apply brand kit."));
  EXPECT_FALSE(model->canUndo());

  const BrandKitPreset kit = model->brandKitPresets().front();
  model->applyBrandKit(kit.id);
  ASSERT_TRUE(waitForStatus(*model, "Applied brand kit: " + kit.name + "."));
  EXPECT_EQ(model->cursorStyle(), kit.cursorStyle);
  EXPECT_EQ(model->typingStyle(), kit.typingStyle);
  EXPECT_EQ(model->framingStyle(), kit.framingStyle);
  EXPECT_EQ(model->watermarkStyle(), kit.watermarkStyle);
  model->undo();
  EXPECT_FALSE(model->canUndo());
  EXPECT_EQ(model->sessionModel().edits().timeline, edits.timeline);
}

TEST(EditorWorkspaceBrandKitsTest, AWorkingLoadClearsOnlyTheLoadFailure) {
  WorkspaceFixture fixture;
  // A plain file where the library's folder belongs: nothing can be read or written.
  const std::filesystem::path blocker = fixture.folder / "kits";
  zividadaz::testing::writeText(blocker, "not a folder");
  fixture.brandKitStore = std::make_shared<BrandKitStore>(blocker / "brand-kits.json",
                                                          [] { return std::chrono::system_clock::now(); });
  const auto model = fixture.open(eventsUntil(4));
  ASSERT_TRUE(waitForStatus(*model, "Failed to load brand kits."));
  EXPECT_TRUE(model->brandKitPresets().empty());

  std::filesystem::remove(blocker);
  std::filesystem::create_directories(blocker);
  model->refreshBrandKits();
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return !model->brandKitPresets().empty(); }));
  EXPECT_EQ(model->brandKitStatusMessage(), std::nullopt);

  model->deleteBrandKit(Uuid::random());
  ASSERT_TRUE(waitForStatus(*model, "Brand kit deleted."));
  zividadaz::testing::SignalRecorder recorder(*model);
  model->refreshBrandKits();
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return recorder.count("brandKitPresetsChanged") == 1; }));
  EXPECT_EQ(model->brandKitStatusMessage(), "Brand kit deleted.");
}

TEST(EditorWorkspaceBrandKitsTest, RenameDuplicateAndResetReportTheStoredNames) {
  WorkspaceFixture fixture;
  const auto model = openLoaded(fixture);
  const Uuid id = model->brandKitPresets().front().id;

  model->renameBrandKit(id, "  ");
  ASSERT_TRUE(waitForStatus(*model, "Renamed brand kit to Untitled Brand Kit."));
  EXPECT_TRUE(hasKit(*model, "Untitled Brand Kit"));

  model->duplicateBrandKit(id, std::nullopt);
  ASSERT_TRUE(waitForStatus(*model, "Duplicated brand kit: Untitled Brand Kit Copy."));
  EXPECT_EQ(model->brandKitPresets().size(), 2u);

  model->renameBrandKit(Uuid::random(), "Lost");
  ASSERT_TRUE(waitForStatus(*model, "Failed to rename brand kit."));

  model->resetBrandKitsToDefaults();
  ASSERT_TRUE(waitForStatus(*model, "Brand kits reset to defaults."));
  EXPECT_EQ(model->brandKitPresets().size(), 1u);
}

TEST(EditorWorkspaceBrandKitsTest, AModelGoneDuringAStoreCallGetsNothing) {
  WorkspaceFixture fixture;
  auto model = openLoaded(fixture);
  // The next kit's date holds the library call until the model is being destroyed.
  auto entered = std::make_shared<std::atomic<bool>>(false);
  auto release = std::make_shared<std::atomic<bool>>(false);
  fixture.brandKitDate = [entered, release] {
    entered->store(true);
    while (!release->load()) std::this_thread::sleep_for(1ms);
    return std::chrono::system_clock::now();
  };
  model->createBrandKit(std::string_view("Late"), "");
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return entered->load(); }));
  std::jthread releaser([release] {
    std::this_thread::sleep_for(50ms);
    release->store(true);
  });
  model.reset();
  WorkspaceFixture::runEventsFor(100ms);
  EXPECT_TRUE(fixture.brandKitStore->loadPresets().size() == 2u);
}

}  // namespace editor_workspace_brand_kits_test
}  // namespace zividadaz::app
