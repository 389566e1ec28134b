#include "app/shell/Application.h"

#include <QApplication>
#include <QQmlApplicationEngine>

#include "app/shell/QmlModules.h"
#include "app/shell/entry/ApplicationSession.h"
#include "app/shell/entry/RendererChoice.h"

namespace zividadaz::app {

QUrl mainWindowUrl() {
  return QUrl(QStringLiteral("qrc:/qt/qml/Zividadaz/shell/qml/RecorderRootView.qml"));
}

bool loadMainWindow(QQmlApplicationEngine& engine, const QVariantMap& models) {
  prepareQmlEngine(engine);
  engine.setInitialProperties(models);
  engine.load(mainWindowUrl());
  return !engine.rootObjects().isEmpty();
}

int runApplication(int argc, char* argv[]) {
  RendererChoice::apply();
  QApplication application(argc, argv);
  ApplicationSession::configure();
  ApplicationSession session(application);
  if (!session.hasMainWindow()) return 1;
  return QApplication::exec();
}

}  // namespace zividadaz::app
