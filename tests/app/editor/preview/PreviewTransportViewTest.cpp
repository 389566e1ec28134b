// The transport bar and its trim editor, shown in a window and driven with QTest input.
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QQmlProperty>
#include <QTest>

#include <memory>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "tests/app/design/QmlScene.h"
#include "tests/app/editor/PreviewExpectations.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace preview_transport_view_test {

using zividadaz::app::testing::QmlScene;
using zividadaz::testing::WorkspaceFixture;
using zividadaz::testing::eventsUntil;
using zividadaz::testing::undoDepth;

constexpr const char* kImports = "import Zividadaz.Editor";

// A scene whose QML reaches the workspace as `testWorkspace`.
std::unique_ptr<QmlScene> sceneWith(EditorWorkspaceModel& model, const QString& content, QSize size = {640, 120}) {
  return std::make_unique<QmlScene>(content, size, QString::fromLatin1(kImports), [&model](QQmlEngine& engine) {
    engine.rootContext()->setContextProperty(QStringLiteral("testWorkspace"), &model);
  });
}

QPoint scenePoint(const QQuickItem* item, QPointF local) { return item->mapToScene(local).toPoint(); }

// An attached accessibility property ("name", "description") as QML set it.
QString accessible(QQuickItem* item, const char* property) {
  return QQmlProperty(item, QStringLiteral("Accessible.") + QString::fromLatin1(property), qmlContext(item))
      .read()
      .toString();
}

TEST(PreviewTransportViewTest, TheBarOffersItsButtonsAndTheReadout) {
  struct Case {
    const char* name;
    bool reset;
    bool enabled;
    int buttons;
  };
  const Case cases[] = {{"no reset action", false, true, 3}, {"with reset", true, true, 4}, {"disabled", true, false, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkspaceFixture fixture;
    const auto model = fixture.open(eventsUntil(10));
    const auto scene = sceneWith(*model, QStringLiteral("CompactTimelineWorkbench { objectName: \"bar\"; width: 600; "
                                                        "workspace: testWorkspace; hasResetTrimRange: %1; enabled: %2 }")
                                             .arg(c.reset ? "true" : "false", c.enabled ? "true" : "false"));
    ASSERT_TRUE(scene->errors().isEmpty()) << scene->errors().toStdString();
    int shown = 0;
    for (const char* name : {"playPauseButton", "jumpToStartButton", "jumpToEndButton", "clearTrimButton"}) {
      QQuickItem* button = scene->item(QString::fromLatin1(name));
      ASSERT_NE(button, nullptr) << name;
      if (!button->isVisible()) continue;
      ++shown;
      EXPECT_DOUBLE_EQ(button->opacity(), c.enabled ? 1 : 0.4) << name;
    }
    EXPECT_EQ(shown, c.buttons);

    // The readout stays at the trailing end, inside the 7 pt padding.
    QQuickItem* bar = scene->item("bar");
    QQuickItem* readout = scene->item("readout");
    EXPECT_EQ(readout->property("text").toString(), QStringLiteral("TC 00:00:00:00 \u2022 Full 10.0s"));
    EXPECT_NEAR(readout->mapToItem(bar, QPointF(readout->width(), 0)).x(), bar->width() - 7, 0.5);
  }
}

TEST(PreviewTransportViewTest, ButtonsFollowAndDriveThePlayback) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(10));
  const auto scene = sceneWith(*model, QStringLiteral("CompactTimelineWorkbench { objectName: \"bar\"; width: 600;"
                                                      " workspace: testWorkspace; hasResetTrimRange: true; property int jumps: 0;"
                                                      " onJumpToEnd: jumps += 1; onResetTrimRange: jumps += 10 }"));
  ASSERT_TRUE(scene->errors().isEmpty()) << scene->errors().toStdString();
  QQuickItem* play = scene->item("playPauseButton");
  EXPECT_EQ(play->property("symbol").toString(), QStringLiteral("play.fill"));
  EXPECT_EQ(accessible(play, "name"), QStringLiteral("Play preview"));
  zividadaz::app::testing::clickCentre(scene->window(), play);
  EXPECT_TRUE(model->isPreviewPlaying());
  EXPECT_EQ(play->property("symbol").toString(), QStringLiteral("pause.fill"));
  EXPECT_EQ(accessible(play, "name"), QStringLiteral("Pause preview"));
  zividadaz::app::testing::clickCentre(scene->window(), play);
  EXPECT_FALSE(model->isPreviewPlaying());

  QObject* root = scene->item("bar");
  zividadaz::app::testing::clickCentre(scene->window(), scene->item("jumpToEndButton"));
  zividadaz::app::testing::clickCentre(scene->window(), scene->item("clearTrimButton"));
  EXPECT_EQ(root->property("jumps").toInt(), 11);

  model->setPreviewPlayhead(3725.5 / 1000);
  model->setTrimEnd(5);
  EXPECT_EQ(scene->item("readout")->property("text").toString(), QStringLiteral("TC 00:00:03:43 \u2022 Keep 5.0s"));
}

TEST(PreviewTransportViewTest, APressOnTheBarMovesThePlayheadAtOnce) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(10));
  const auto scene = sceneWith(*model, QStringLiteral("TrimRangeEditor { objectName: \"editor\"; x: 20; y: 40; width: 210;"
                                                      " duration: 10; trimStart: 0; trimEnd: 10;"
                                                      " onPlayheadChange: (s) => testWorkspace.setPreviewPlayhead(s) }"));
  ASSERT_TRUE(scene->errors().isEmpty()) << scene->errors().toStdString();
  QQuickItem* editor = scene->item("editor");
  EXPECT_DOUBLE_EQ(editor->height(), 28);
  // 200 pt of travel for 10 s: x 105 is 5 s (clear of the knob and both handles).
  QTest::mousePress(scene->window(), Qt::LeftButton, Qt::NoModifier, scenePoint(editor, {105, 14}));
  EXPECT_DOUBLE_EQ(model->previewPlayhead(), 5);
  QTest::mouseMove(scene->window(), scenePoint(editor, {145, 20}));
  EXPECT_DOUBLE_EQ(model->previewPlayhead(), 7);
  QTest::mouseRelease(scene->window(), Qt::LeftButton, Qt::NoModifier, scenePoint(editor, {145, 20}));
  EXPECT_DOUBLE_EQ(model->previewPlayhead(), 7);  // nothing more at the end
}

TEST(PreviewTransportViewTest, AHandleDragIsOneUndoStepAndReportsTimesAsTheyCome) {
  WorkspaceFixture fixture;
  const auto model = fixture.open(eventsUntil(10));
  model->setTrimEnd(9);
  const int depth = undoDepth(*model);
  const auto scene = sceneWith(*model, QStringLiteral("CompactTimelineWorkbench { width: 600; workspace: testWorkspace }"));
  ASSERT_TRUE(scene->errors().isEmpty()) << scene->errors().toStdString();
  QQuickItem* editor = scene->item("trimEditor");
  QQuickItem* start = scene->item("startHandle");
  const QPointF grip = start->mapToItem(editor, QPointF(start->width() / 2, start->height() / 2));
  const double perSecond = (editor->width() - 10) / 10;

  QTest::mousePress(scene->window(), Qt::LeftButton, Qt::NoModifier, scenePoint(editor, grip));
  EXPECT_NEAR(model->trimRange().startTime, 0, 1e-9);
  for (int step = 1; step <= 40; ++step) {
    QTest::mouseMove(scene->window(), scenePoint(editor, grip + QPointF(step * perSecond / 10, 0)));
  }
  EXPECT_NEAR(model->trimRange().startTime, 4, 0.1);
  QTest::mouseRelease(scene->window(), Qt::LeftButton, Qt::NoModifier,
                      scenePoint(editor, grip + QPointF(40 * perSecond / 10, 0)));
  EXPECT_EQ(undoDepth(*model), depth + 1);
  // The handle follows the model.
  EXPECT_NEAR(start->x() + start->width() / 2, 5 + model->trimRange().startTime * perSecond, 1e-6);
}

TEST(PreviewTransportViewTest, AnEmptyTakeDrawsEverythingAtTheStart) {
  WorkspaceFixture fixture;
  const auto model = fixture.open();
  const auto scene = sceneWith(*model, QStringLiteral("TrimRangeEditor { objectName: \"editor\"; width: 300;"
                                                      " duration: 0; trimStart: 0; trimEnd: 0; playhead: 0 }"));
  ASSERT_TRUE(scene->errors().isEmpty()) << scene->errors().toStdString();
  QQuickItem* editor = scene->item("editor");
  for (const char* name : {"startHandle", "endHandle", "knob"}) {
    QQuickItem* item = scene->item(QString::fromLatin1(name));
    EXPECT_DOUBLE_EQ(item->x() + item->width() / 2, 5) << name;
  }
  EXPECT_DOUBLE_EQ(scene->item("band")->width(), 10);
  EXPECT_EQ(accessible(editor, "name"), QStringLiteral("Trim range"));
  EXPECT_EQ(accessible(editor, "description"), QStringLiteral("Start 00:00:00, end 00:00:00, keep 0.00 seconds"));
}

}  // namespace preview_transport_view_test
}  // namespace zividadaz::app
