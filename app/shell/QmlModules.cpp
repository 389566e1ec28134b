#include "app/shell/QmlModules.h"

#include <QQmlEngine>

namespace zividadaz::app {

void prepareQmlEngine(QQmlEngine& engine) {
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

}  // namespace zividadaz::app
