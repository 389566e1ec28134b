#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace zividadaz::app {

// The one once-a-second clock of the main window's time-driven texts (the status cluster, the
// deck's clock, the guidance while recording or counting down). It ticks only while started, so
// an idle window wakes no one; tests leave it stopped, set the time and call `tick`. Main thread.
class ShellClock : public QObject {
  Q_OBJECT

 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Now = std::function<TimePoint()>;
  static constexpr std::chrono::milliseconds kInterval{1000};

  explicit ShellClock(Now now = std::chrono::system_clock::now, QObject* parent = nullptr);

  TimePoint now() const { return now_(); }
  bool isRunning() const { return timer_.isActive(); }
  // Starting a running clock keeps its phase.
  void start();
  void stop();
  // One tick now, as the timer gives it.
  void tick();

 signals:
  void ticked();

 private:
  Now now_;
  QTimer timer_;
};

}  // namespace zividadaz::app
