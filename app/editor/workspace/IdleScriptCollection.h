#pragma once

#include <QObject>
#include <QTimer>
#include <QtQmlIntegration>

namespace zividadaz::app {

// Collects the script garbage of its QML engine once nothing has asked to put it off for `delay`
// milliseconds. A collection the script heap starts by itself takes several milliseconds out of
// whatever runs then; work that leaves much garbage (a module switch) asks for one afterwards, at
// a moment the user is not waiting for a frame. Main thread only.
//
//   IdleScriptCollection { id: collection; delay: 50 }
//   collection.restart()   // collect `delay` ms from now, unless restarted or stopped before
//   collection.stop()      // not now: work that wants its frame is starting
class IdleScriptCollection : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)
  // A collection is waiting for its moment.
  Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged)
  // How many collections ran; for the tests.
  Q_PROPERTY(int collections READ collections NOTIFY collected)

 public:
  explicit IdleScriptCollection(QObject* parent = nullptr);

  int delay() const { return timer_.interval(); }
  void setDelay(int delay);
  bool pending() const { return timer_.isActive(); }
  int collections() const { return collections_; }

  Q_INVOKABLE void restart();
  Q_INVOKABLE void stop();

 signals:
  void delayChanged();
  void pendingChanged();
  void collected();

 private:
  void collect();

  QTimer timer_;
  int collections_ = 0;
};

}  // namespace zividadaz::app
