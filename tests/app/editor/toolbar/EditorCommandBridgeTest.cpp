// The editor's keyboard commands: their keys follow the shortcut bindings, disabled commands and
// an inactive bridge do nothing, and each command reaches the workspace, the view or the creator.
#include "app/editor/toolbar/EditorCommandBridge.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

#include "app/shortcuts/MemoryShortcutConfigurationStore.h"
#include "app/shortcuts/ShortcutManager.h"
#include "app/editor/toolbar/ShortcutManagerCommandKeys.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace editor_command_bridge_test {

using zividadaz::testing::WorkspaceFixture;
using zividadaz::testing::eventsUntil;
using A = ShortcutAction;

// A workspace with its view state, the application's bindings and a bridge over them.
struct Bridged {
  explicit Bridged(double duration = 60) : model(fixture.open(eventsUntil(duration))) {
    state.setWorkspace(model.get());
    keys.setManager(&manager);
    bridge.setViewState(&state);
    bridge.setKeys(&keys);
    bridge.setCanExport(true);
  }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> model;
  EditorViewState state;
  ShortcutManager manager{std::make_unique<MemoryShortcutConfigurationStore>()};
  ShortcutManagerCommandKeys keys;
  EditorCommandBridge bridge;
};

TEST(EditorCommandBridgeTest, RowsFollowTheCommandsOrderAndCarryTheirCurrentKeys) {
  Bridged b;
  ASSERT_EQ(b.bridge.rowCount(), 14);
  for (std::size_t row = 0; row < 14; ++row) {
    EXPECT_EQ(EditorCommandBridge::commands()[row].action, allCases<ShortcutAction>()[row]) << row;
  }
  const auto rowText = [&](A action, int role) {
    return b.bridge.data(b.bridge.index(static_cast<int>(caseIndex(action))), role).toString();
  };
  EXPECT_EQ(rowText(A::playPausePreview, EditorCommandBridge::TitleRole), QStringLiteral("Play / Pause Preview"));
  EXPECT_EQ(rowText(A::exportProject, EditorCommandBridge::TitleRole), QStringLiteral("Export MP4"));
  EXPECT_EQ(rowText(A::openProject, EditorCommandBridge::SequenceRole), QStringLiteral("Ctrl+O"));
  EXPECT_EQ(rowText(A::redo, EditorCommandBridge::SequenceRole), QStringLiteral("Ctrl+Shift+Z"));
  EXPECT_EQ(rowText(A::playPausePreview, EditorCommandBridge::SequenceRole), QStringLiteral("Space"));
  EXPECT_EQ(rowText(A::jumpTrimStart, EditorCommandBridge::SequenceRole), QStringLiteral("Ctrl+Left"));
  EXPECT_EQ(rowText(A::addSpeedRegion, EditorCommandBridge::SequenceRole), QStringLiteral("Ctrl+Alt+S"));

  // A rebinding reaches the row at once; without a key source nothing has a key.
  QSignalSpy changed(&b.bridge, &QAbstractItemModel::dataChanged);
  b.manager.updateBinding({ShortcutKey{"r"}, {ShortcutModifier::command, ShortcutModifier::option}}, A::addSpeedRegion);
  EXPECT_GE(changed.count(), 1);
  EXPECT_EQ(rowText(A::addSpeedRegion, EditorCommandBridge::SequenceRole), QStringLiteral("Ctrl+Alt+R"));
  b.bridge.setKeys(nullptr);
  EXPECT_TRUE(rowText(A::addSpeedRegion, EditorCommandBridge::SequenceRole).isEmpty());
}

TEST(EditorCommandBridgeTest, ExportUndoAndRedoAreHeldBackAndAnInactiveBridgeHoldsEverything) {
  Bridged b;
  QSignalSpy exported(&b.bridge, &EditorCommandBridge::exportRequested);
  struct Case {
    const char* name;
    bool canExport, isExporting, isBusy;
    bool enabled;
  };
  for (const Case c : {Case{"ready", true, false, false, true}, Case{"exporting", true, true, false, false},
                       Case{"busy", true, false, true, false}, Case{"nothing to export", false, false, false, false}}) {
    SCOPED_TRACE(c.name);
    b.bridge.setCanExport(c.canExport);
    b.bridge.setIsExporting(c.isExporting);
    b.bridge.setIsBusy(c.isBusy);
    EXPECT_EQ(b.bridge.isEnabled(A::exportProject), c.enabled);
    exported.clear();
    b.bridge.run(A::exportProject);
    EXPECT_EQ(exported.count(), c.enabled ? 1 : 0);
  }

  // Nothing to undo or redo: the commands are off and do nothing.
  EXPECT_FALSE(b.bridge.isEnabled(A::undo));
  EXPECT_FALSE(b.bridge.isEnabled(A::redo));
  b.bridge.run(A::undo);
  EXPECT_FALSE(b.model->canRedo());
  b.model->setPreviewPlayhead(10);
  b.bridge.run(A::addSpeedRegion);
  EXPECT_TRUE(b.bridge.isEnabled(A::undo));
  b.bridge.run(A::undo);
  EXPECT_TRUE(b.model->speedRegions().empty());
  EXPECT_TRUE(b.bridge.isEnabled(A::redo));
  b.bridge.run(A::redo);
  EXPECT_EQ(b.model->speedRegions().size(), 1u);

  // Another tab: no command does anything, whatever its state.
  b.bridge.setActive(false);
  for (const auto& command : EditorCommandBridge::commands()) EXPECT_FALSE(b.bridge.isEnabled(command.action));
  b.bridge.run(static_cast<int>(caseIndex(A::addSpeedRegion)));
  b.bridge.run(A::showShortcutReference);
  EXPECT_EQ(b.model->speedRegions().size(), 1u);
  EXPECT_FALSE(b.state.isShortcutReferencePresented());
}

TEST(EditorCommandBridgeTest, AnnotationCommandsAddTheirKindAtThePlayhead) {
  struct Case {
    A action;
    AnnotationType type;
    const char* content;
    bool arrow;
  };
  const Case cases[] = {{A::addTextAnnotation, AnnotationType::text, "Callout", false},
                        {A::addImageAnnotation, AnnotationType::image, "", false},
                        {A::addFigureAnnotation, AnnotationType::figure, "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.action)));
    Bridged b;
    b.model->setPreviewPlayhead(10);
    b.bridge.run(c.action);
    ASSERT_EQ(b.model->annotationRegions().size(), 1u);
    const AnnotationRegion& added = b.model->annotationRegions()[0];
    EXPECT_EQ(added.type, c.type);
    EXPECT_EQ(added.content, c.content);
    EXPECT_EQ(added.startTime, 10);
    EXPECT_EQ(added.endTime, 11.5);
    EXPECT_EQ(added.figure.has_value(), c.arrow);
    if (c.arrow) {
      EXPECT_EQ(added.figure->shape, AnnotationFigureShape::arrow);
      EXPECT_EQ(added.figure->direction, AnnotationArrowDirection::right);
    }
  }
}

TEST(EditorCommandBridgeTest, TheOtherCommandsReachThePreviewTheViewAndTheCreator) {
  Bridged b(20);
  b.model->setTrimStart(3);
  b.model->setTrimEnd(9);
  b.bridge.run(A::jumpTrimEnd);
  EXPECT_EQ(b.model->previewPlayhead(), 9);
  b.bridge.run(A::jumpTrimStart);
  EXPECT_EQ(b.model->previewPlayhead(), 3);

  b.bridge.run(A::playPausePreview);
  EXPECT_TRUE(b.model->isPreviewPlaying());
  b.bridge.run(A::playPausePreview);
  EXPECT_FALSE(b.model->isPreviewPlaying());

  b.bridge.run(A::showShortcutReference);
  EXPECT_TRUE(b.state.isShortcutReferencePresented());

  QSignalSpy opened(&b.bridge, &EditorCommandBridge::openProjectRequested);
  QSignalSpy saved(&b.bridge, &EditorCommandBridge::saveProjectRequested);
  QSignalSpy undocked(&b.bridge, &EditorCommandBridge::togglePreviewUndockedRequested);
  b.bridge.run(A::openProject);
  b.bridge.run(A::saveProject);
  b.bridge.run(A::toggleDetachedPreview);
  EXPECT_EQ(opened.count(), 1);
  EXPECT_EQ(saved.count(), 1);
  EXPECT_EQ(undocked.count(), 1);
}

}  // namespace editor_command_bridge_test
}  // namespace zividadaz::app
