#pragma once

#include <QAbstractItemModel>
#include <QtQml/qqml.h>

namespace zividadaz::app {

// Describes Qt's item model base to QML tools. Qt 6.4 declares no QML type for it, so the type
// description of a module whose list models derive from it stops at QAbstractListModel, and
// qmllint cannot resolve those models. Registers no name.
struct ItemModelQmlType {
  Q_GADGET
  QML_FOREIGN(QAbstractItemModel)
  QML_ANONYMOUS
};

}  // namespace zividadaz::app
