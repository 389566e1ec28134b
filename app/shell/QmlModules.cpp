#include "app/shell/QmlModules.h"

#include <QQmlEngine>

#include "app/design/accessibility/FocusIndication.h"
#include "app/design/accessibility/KeyAutoRepeat.h"
#include "app/design/controls/ClosedPopupClicks.h"

namespace zividadaz::app {

void prepareQmlEngine(QQmlEngine& engine) {
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  FocusIndication::install();
  ClosedPopupClicks::install();
  // Last, so that it reads the keys before every other filter does.
  KeyAutoRepeat::install();
}

}  // namespace zividadaz::app
