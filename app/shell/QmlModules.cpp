#include "app/shell/QmlModules.h"

#include <QQmlEngine>

#include "app/design/accessibility/FocusIndication.h"
#include "app/design/controls/ClosedPopupClicks.h"

namespace zividadaz::app {

void prepareQmlEngine(QQmlEngine& engine) {
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  FocusIndication::install();
  ClosedPopupClicks::install();
}

}  // namespace zividadaz::app
