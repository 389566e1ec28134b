#pragma once

#include <QObject>
#include <QtQmlIntegration>

class QQuickItem;

namespace zividadaz::app {

// Which parts of a long inspector list are built with the module and which in the frames after
// it: a part that may be in the window as the module is made is built at once, so switching to
// the module shows it on the next frame; the rest is incubated below the fold.
class InspectorViewport : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // Whether the point `offset` below `item`'s top lies above the bottom edge of what shows of
  // `item` now: its window, cut by every clipping item around it (the inspector column's scroll
  // area). True when the item is not in a window yet (nothing known: build at once) or is null.
  Q_INVOKABLE static bool mayShow(const QQuickItem* item, double offset);
};

}  // namespace zividadaz::app
