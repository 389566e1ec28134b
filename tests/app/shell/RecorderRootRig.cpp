#include "tests/app/shell/RecorderRootRig.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QTest>

#include <gtest/gtest.h>

#include "app/shell/Application.h"
#include "app/shell/QmlModules.h"
#include "tests/app/design/QmlScene.h"

namespace zividadaz::testing {

bool RecorderRootRig::start(bool bootstrap) {
  if (bootstrap) {
    if (!road.start()) return false;
  } else {
    road.model = road.fixture.makeModel();
    road.exportRun = road.fixture.makeExportRun(*road.model);
  }
  view = makeView();
  return true;
}

std::unique_ptr<app::RecorderRootViewModel> RecorderRootRig::makeView() {
  return std::make_unique<app::RecorderRootViewModel>(app::RecorderRootViewServices{
      .model = *road.model,
      .exportRun = *road.exportRun,
      .recordingWorkspaceController = recordingWorkspace,
      .previewWindowController = preview,
      .areaCaptureSelectionController = area,
      .commands = commands,
      .clock = clock,
      .revealer = revealer,
      .openWindow = [this](const QString& id) { openedWindows.push_back(id); },
      .chooseProjectToOpen = [this] { tabsWhenChoosingProject.push_back(view->selectedTabNumber()); },
      .activateWindow = [this](QWindow& window) { activated.push_back(&window); },
      .editorTab = editorTab,
  });
}

void RecorderRootRig::tick(std::chrono::seconds by) {
  *road.fixture.now += by;
  clock.tick();
}

void RecorderRootRig::settle() {
  view->refresh();
  view->launcher()->refresh();
  QCoreApplication::processEvents();
  QTest::qWait(30);
}

RecorderRootWindow::RecorderRootWindow(RecorderRootRig& rig) : rig(rig) {
  app::prepareQmlEngine(engine);
  QQmlComponent component(&engine, app::mainWindowUrl());
  QObject* object =
      component.createWithInitialProperties({{QStringLiteral("root"), QVariant::fromValue(rig.view.get())}});
  window.reset(qobject_cast<QQuickWindow*>(object));
  if (!window) {
    errors = component.errorString();
    delete object;
  }
}

RecorderRootWindow::~RecorderRootWindow() = default;

QQuickItem* RecorderRootWindow::item(const QString& objectName) const {
  QQuickItem* found = app::testing::findDescendant(window->contentItem(), objectName);
  EXPECT_NE(found, nullptr) << objectName.toStdString();
  return found;
}

void RecorderRootWindow::click(const QString& objectName) {
  QQuickItem* target = item(objectName);
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(target->isVisible()) << objectName.toStdString();
  app::testing::clickCentre(window.get(), target);
  rig.settle();
}

}  // namespace zividadaz::testing
