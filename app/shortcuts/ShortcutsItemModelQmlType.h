#pragma once

#include <QAbstractItemModel>
#include <QtQml/qqml.h>

namespace zividadaz::app {

// Describes Qt's item model base to the QML tools for this module, as ItemModelQmlType does for
// the application's (Qt 6.4 declares no QML type for it, and each module's type description
// must reach it for qmllint to resolve the shortcut lists' models). Registers no name.
struct ShortcutsItemModelQmlType {
  Q_GADGET
  QML_FOREIGN(QAbstractItemModel)
  QML_ANONYMOUS
};

}  // namespace zividadaz::app
