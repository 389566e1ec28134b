#include "app/shell/Application.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include "app/shell/QmlModules.h"

namespace zividadaz::app {

QUrl mainWindowUrl() {
  return QUrl(QStringLiteral("qrc:/qt/qml/Zividadaz/shell/qml/Main.qml"));
}

bool loadMainWindow(QQmlApplicationEngine& engine, const QVariantMap& models) {
  prepareQmlEngine(engine);
  engine.setInitialProperties(models);
  engine.load(mainWindowUrl());
  return !engine.rootObjects().isEmpty();
}

int runApplication(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("Zividadaz"));
  QGuiApplication::setOrganizationName(QStringLiteral("Zividadaz"));
  QQuickStyle::setStyle(QStringLiteral("Basic"));

  QQmlApplicationEngine engine;
  if (!loadMainWindow(engine)) {
    return 1;
  }
  return QGuiApplication::exec();
}

}  // namespace zividadaz::app
