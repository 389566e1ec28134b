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
  // area). Outside a window: on a ModuleRehearsalStage, above the stage's viewport height;
  // elsewhere (nothing known: build at once) or for null, true.
  Q_INVOKABLE static bool mayShow(const QQuickItem* item, double offset);
  // How many rows of a list starting at `item`'s top, each at least `pitch` below the one before,
  // may show now (as `mayShow` tells); -1 when nothing is known (all may).
  Q_INVOKABLE static int rowsThatMayShow(const QQuickItem* item, double pitch);

  // Stops what `item` and the items inside it still build in the frames to come: every loader
  // still incubating its content drops it. What is built stays. For a module the column replaces:
  // its rows below the fold would otherwise go on being built, in the event loop's turns before
  // the next module's first frame. Returns how many loaders stopped.
  Q_INVOKABLE static int stopBuilding(QQuickItem* item);
};

}  // namespace zividadaz::app
