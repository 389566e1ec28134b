// Every QML module of the application is linked with its type registration and imports in an
// engine prepared the application's way.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStringList>
#include <memory>

#include "app/shell/QmlModules.h"

namespace zividadaz::app {
namespace qml_modules_test {

QStringList linkedQmlModules() {
  QStringList uris;
  for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins()) {
    for (const auto& uri : plugin.metaData().value(QStringLiteral("uri")).toArray()) uris.append(uri.toString());
  }
  return uris;
}

TEST(QmlModulesTest, EveryModulesPluginIsLinkedOnce) {
  const QStringList uris = linkedQmlModules();
  EXPECT_EQ(uris.count(QStringLiteral("Zividadaz")), 1) << uris.join(' ').toStdString();
  EXPECT_EQ(uris.count(QStringLiteral("Zividadaz.Design")), 1) << uris.join(' ').toStdString();
  EXPECT_EQ(uris.count(QStringLiteral("Zividadaz.Shortcuts")), 1) << uris.join(' ').toStdString();
  EXPECT_EQ(uris.count(QStringLiteral("Zividadaz.Editor")), 1) << uris.join(' ').toStdString();
}

TEST(QmlModulesTest, EachModuleImportsAndCreatesItsTypes) {
  struct Row {
    const char* qml;
    const char* expectedClass;
  };
  // The application module's row creates its main window (its view model left out: the
  // window's own test gives it one).
  const Row rows[] = {
      {"import Zividadaz.Design\nChromeShape { }", "zividadaz::app::ChromeShape"},
      // The workspace model is made in C++ only; QML knows its type.
      {"import QtQml\nimport Zividadaz.Editor\nQtObject { property EditorWorkspaceModel workspace: null }", "QObject"},
      {"import Zividadaz\nRecorderRootView { visible: false; root: null }", nullptr},
  };
  QQmlEngine engine;
  prepareQmlEngine(engine);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.qml);
    QQmlComponent component(&engine);
    component.setData(row.qml, QUrl(QStringLiteral("qrc:/tests/Import.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    if (row.expectedClass != nullptr) {
      EXPECT_TRUE(object->inherits(row.expectedClass)) << object->metaObject()->className();
    } else {
      EXPECT_NE(qobject_cast<QQuickWindow*>(object.get()), nullptr);
    }
  }
}

}  // namespace qml_modules_test
}  // namespace zividadaz::app
