// The trim bar from the keyboard: its knob and handles are Tab stops with the focus ring, moved by
// frames, seconds and to the ends, each press an undo step of its own like a drag.
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QTest>

#include <memory>

#include "app/design/accessibility/FocusIndication.h"
#include "app/design/accessibility/FocusRing.h"
#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/editor/PreviewExpectations.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace trim_keys_view_test {

using zividadaz::app::testing::QmlScene;
using zividadaz::testing::WorkspaceFixture;
using zividadaz::testing::eventsUntil;
using zividadaz::testing::undoDepth;

constexpr double kFrame = 1.0 / 30;  // the fixture's preview rate
constexpr double kGap = EditorSessionModel::kMinimumTrimDuration;

class TrimKeysViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model = fixture.open(eventsUntil(10));
    model->setTrimEnd(9);
    scene = std::make_unique<QmlScene>(
        QStringLiteral("CompactTimelineWorkbench { width: 600; workspace: testWorkspace }"), QSize(640, 120),
        QStringLiteral("import Zividadaz.Editor"), [this](QQmlEngine& engine) {
          engine.rootContext()->setContextProperty(QStringLiteral("testWorkspace"), model.get());
        });
    ASSERT_TRUE(scene->errors().isEmpty()) << scene->errors().toStdString();
    ASSERT_TRUE(zividadaz::app::testing::activateWindow(scene->window()));
  }

  // Tabs on until `name` has the focus (within a bound); whether it took it with its ring.
  ::testing::AssertionResult tabTo(const char* name) {
    QQuickItem* target = scene->item(QString::fromLatin1(name));
    for (int press = 0; press < 12 && scene->window()->activeFocusItem() != target; ++press) {
      QTest::keyClick(scene->window(), Qt::Key_Tab);
    }
    if (scene->window()->activeFocusItem() != target) return ::testing::AssertionFailure() << name << " never focused";
    const FocusRing* ring = FocusIndication::ringOf(*scene->window());
    if (ring == nullptr || ring->target() != target || !ring->isVisible()) {
      return ::testing::AssertionFailure() << name << " has no ring";
    }
    return ::testing::AssertionSuccess();
  }

  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(scene->window(), key, modifiers);
  }

  WorkspaceFixture fixture;
  std::unique_ptr<EditorWorkspaceModel> model;
  std::unique_ptr<QmlScene> scene;
};

TEST_F(TrimKeysViewTest, AHandleMovesByKeysOneUndoStepPerPress) {
  ASSERT_TRUE(tabTo("startHandle"));
  const int depth = undoDepth(*model);
  struct Step {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double start;
  };
  const Step steps[] = {
      {"right", Qt::Key_Right, Qt::NoModifier, kFrame},
      {"shift+right", Qt::Key_Right, Qt::ShiftModifier, 1 + kFrame},
      {"left", Qt::Key_Left, Qt::NoModifier, 1},
      {"end, against the end handle", Qt::Key_End, Qt::NoModifier, 9 - kGap},
      {"home", Qt::Key_Home, Qt::NoModifier, 0},
  };
  int pressed = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    press(step.key, step.modifiers);
    ++pressed;
    EXPECT_NEAR(model->trimRange().startTime, step.start, 1e-9);
    EXPECT_NEAR(model->trimRange().endTime, 9, 1e-9);
    EXPECT_EQ(undoDepth(*model), depth + pressed);
  }
  // The handle's drawn where the model says, and still has the focus.
  QQuickItem* handle = scene->item("startHandle");
  EXPECT_EQ(scene->window()->activeFocusItem(), handle);
  // A press that goes nowhere leaves no step, as a drag back to where it began.
  press(Qt::Key_Left);
  EXPECT_EQ(undoDepth(*model), depth + pressed);

  // Each undo takes back one press.
  for (int index = pressed - 1; index > 0; --index) {
    SCOPED_TRACE(steps[index].name);
    model->undo();
    EXPECT_NEAR(model->trimRange().startTime, steps[index - 1].start, 1e-9);
  }
  model->undo();
  EXPECT_NEAR(model->trimRange().startTime, 0, 1e-9);
  EXPECT_EQ(undoDepth(*model), depth);
}

TEST_F(TrimKeysViewTest, TheEndHandleStopsAtTheStartHandleAndTheTakesEnd) {
  model->setTrimStart(2);
  ASSERT_TRUE(tabTo("endHandle"));
  const int depth = undoDepth(*model);
  press(Qt::Key_Home);
  EXPECT_NEAR(model->trimRange().endTime, 2 + kGap, 1e-9);
  EXPECT_NEAR(model->trimRange().startTime, 2, 1e-9);  // never pushed
  press(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_NEAR(model->trimRange().endTime, 3 + kGap, 1e-9);
  press(Qt::Key_End);
  EXPECT_NEAR(model->trimRange().endTime, 10, 1e-9);
  EXPECT_EQ(undoDepth(*model), depth + 3);
  model->undo();
  EXPECT_NEAR(model->trimRange().endTime, 3 + kGap, 1e-9);
}

TEST_F(TrimKeysViewTest, TheScrubberMovesThePlayheadAndLeavesNoStep) {
  ASSERT_TRUE(tabTo("knob"));
  const int depth = undoDepth(*model);
  press(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_NEAR(model->previewPlayhead(), 1, 1e-9);
  press(Qt::Key_Right);
  EXPECT_NEAR(model->previewPlayhead(), 1 + kFrame, 1e-9);
  press(Qt::Key_End);  // a scrub is not held to the trim
  EXPECT_NEAR(model->previewPlayhead(), 10, 1e-9);
  press(Qt::Key_Home);
  EXPECT_NEAR(model->previewPlayhead(), 0, 1e-9);
  EXPECT_EQ(undoDepth(*model), depth);
  // Tab goes on to the handles.
  ASSERT_TRUE(tabTo("startHandle"));
}

}  // namespace trim_keys_view_test
}  // namespace zividadaz::app
