// Views receive the workspace as a required property and follow its published fields.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

#include "app/editor/workspace/EditorWorkspaceModel.h"
#include "app/shell/QmlModules.h"
#include "tests/app/editor/WorkspaceFixture.h"

namespace zividadaz::app {
namespace editor_workspace_qml_test {

TEST(EditorWorkspaceQmlTest, AViewReadsTheWorkspaceHandedToIt) {
  zividadaz::testing::WorkspaceFixture fixture;
  const auto model = fixture.open(zividadaz::testing::eventsUntil(6));
  QQmlEngine engine;
  prepareQmlEngine(engine);
  QQmlComponent component(&engine);
  component.setData(R"(
import QtQuick
import Zividadaz.Editor
Item {
  required property EditorWorkspaceModel workspace
  readonly property real playhead: workspace.previewPlayhead
  readonly property string track: workspace.selectedInspectorTrack
  readonly property int trackCount: workspace.inspectorTrackOptions.length
  readonly property real duration: workspace.previewDuration
  function scrub(seconds) { workspace.setPreviewPlayhead(seconds) }
})",
                    QUrl(QStringLiteral("qrc:/tests/View.qml")));
  std::unique_ptr<QObject> view(
      component.createWithInitialProperties({{QStringLiteral("workspace"), QVariant::fromValue(model.get())}}));
  ASSERT_NE(view, nullptr) << component.errorString().toStdString();
  EXPECT_EQ(view->property("track").toString(), QStringLiteral("Zoom"));
  EXPECT_EQ(view->property("trackCount").toInt(), 11);
  EXPECT_EQ(view->property("duration").toDouble(), 6);

  model->setPreviewPlayhead(2.5);
  EXPECT_EQ(view->property("playhead").toDouble(), 2.5);
  QMetaObject::invokeMethod(view.get(), "scrub", Q_ARG(QVariant, 4.0));
  EXPECT_EQ(model->previewPlayhead(), 4);
  model->setInspectorTrack(std::string("Audio"));
  EXPECT_EQ(view->property("track").toString(), QStringLiteral("Audio"));
}

}  // namespace editor_workspace_qml_test
}  // namespace zividadaz::app
