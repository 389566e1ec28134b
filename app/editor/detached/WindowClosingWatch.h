#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <functional>

namespace zividadaz::app {

// Calls back when a Qt Quick window is about to close (its `closing` notice), until the watch is
// destroyed. Connected by signature: the notice's event type is private to Qt Quick. Main thread only.
class WindowClosingWatch final : public QObject {
  Q_OBJECT

 public:
  WindowClosingWatch(QQuickWindow* window, std::function<void()> onClosing);

  QQuickWindow* window() const { return window_; }

 private slots:
  void windowClosing();

 private:
  QPointer<QQuickWindow> window_;
  std::function<void()> onClosing_;
};

}  // namespace zividadaz::app
