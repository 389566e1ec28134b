#pragma once

#include <QObject>

class QQuickWindow;

namespace zividadaz::app {

// Whether the chrome shapes of one window hold their pictures while its layout changes size step
// by step (a handle drag, an eased maximise): a shape resized while held shows its last picture
// with the corners kept and the middle stretched, and paints once at its settled size when the
// hold ends, instead of painting at every step. One per window, made on first use as the window's
// child. Main thread.
class ChromeResizeHold : public QObject {
  Q_OBJECT

 public:
  static ChromeResizeHold& of(QQuickWindow& window);

  bool isHeld() const { return held_; }
  void setHeld(bool held);

 signals:
  void heldChanged();

 private:
  explicit ChromeResizeHold(QQuickWindow& window);

  bool held_ = false;
};

}  // namespace zividadaz::app
