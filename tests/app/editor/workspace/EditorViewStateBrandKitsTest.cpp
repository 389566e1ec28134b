// The view state's brand-kit actions: the popover's kit picker applies every kit chosen and only
// clears for "Choose a kit", and the draft is emptied only by a save that starts.
#include <gtest/gtest.h>

#include <QString>

#include "app/editor/brandkits/BrandKitListModel.h"
#include "app/editor/workspace/EditorViewState.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace editor_view_state_brand_kits_test {

using zividadaz::testing::eventsUntil;
using zividadaz::testing::WorkspaceFixture;

TEST(EditorViewStateBrandKitsTest, ThePickerAppliesEveryChoiceOfAKitAndNothingForNone) {
  WorkspaceFixture fixture;
  EditsDocument edits;
  edits.timeline.cursorTrack.style.sizeMultiplier = 2.3;
  const auto model = fixture.open(eventsUntil(4), edits);
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->brandKitPresets().size() == 1; }));
  EditorViewState state;
  state.setWorkspace(model.get());
  BrandKitListModel kits;
  kits.setWorkspace(model.get());
  EXPECT_EQ(kits.pickerEntries(), (QStringList{QStringLiteral("Choose a kit"), QStringLiteral("Default")}));
  const QString id = kits.kitIDAt(0);
  EXPECT_EQ(kits.rowOf(id), 0);
  EXPECT_EQ(kits.rowOf(QStringLiteral("not an id")), -1);

  state.chooseUtilityBrandKit(id);
  EXPECT_EQ(state.property("selectedUtilityBrandKitID").toString(), id);
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->brandKitStatusMessage() == "Applied brand kit: Default."; }));
  EXPECT_EQ(zividadaz::testing::undoSteps(*model), 1);

  // The same kit again is applied again (its styles written once more as one step).
  model->setCursorSizeMultiplier(2.3);
  state.chooseUtilityBrandKit(id);
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->cursorStyle().sizeMultiplier != 2.3; }));
  EXPECT_EQ(zividadaz::testing::undoSteps(*model), 3);

  // "Choose a kit" clears the choice and applies nothing.
  state.chooseUtilityBrandKit(QString());
  WorkspaceFixture::runEventsFor(std::chrono::milliseconds(50));
  EXPECT_EQ(state.property("selectedUtilityBrandKitID").toString(), QString());
  EXPECT_EQ(zividadaz::testing::undoSteps(*model), 3);
}

TEST(EditorViewStateBrandKitsTest, OnlyASaveThatStartsEmptiesTheDraft) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(4));
  EditorViewState state;
  state.setWorkspace(model.get());
  state.setProperty("brandKitNameDraft", QStringLiteral(" \n "));
  state.saveBrandKitFromDraft();
  EXPECT_EQ(state.property("brandKitNameDraft").toString(), QStringLiteral(" \n "));
  WorkspaceFixture::runEventsFor(std::chrono::milliseconds(50));
  EXPECT_NE(model->brandKitStatusMessage(), "Brand kit name is required.");

  // Renaming reads the draft without changing it; an unknown kit fails in the status line only.
  state.setProperty("brandKitNameDraft", QStringLiteral("Promo"));
  EXPECT_EQ(state.brandKitRenameName(QStringLiteral("Default")), QStringLiteral("Promo"));
  state.renameBrandKit(QString::fromStdString(Uuid::random().toString()), QStringLiteral("Gone"));
  ASSERT_TRUE(WorkspaceFixture::waitUntil([&] { return model->brandKitStatusMessage() == "Failed to rename brand kit."; }));
  EXPECT_EQ(state.property("brandKitNameDraft").toString(), QStringLiteral("Promo"));
}

}  // namespace editor_view_state_brand_kits_test
}  // namespace zividadaz::app
