#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace zividadaz::app {

// Turns the signals by which a desktop session ends the process (SIGTERM, SIGHUP, SIGINT) into a
// `sessionEnding` signal on the main thread, so a quit can first save a running recording.
// One per process. Main thread.
class SessionEndSignals : public QObject {
  Q_OBJECT

 public:
  explicit SessionEndSignals(QObject* parent = nullptr);
  ~SessionEndSignals() override;

 signals:
  void sessionEnding();

 private:
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace zividadaz::app
