#pragma once

#include <QObject>

namespace zividadaz::app {

// Return and Enter press the focused button, chip, check box or switch as Space does: Qt's
// controls take only Space, while a user expects the default key to press what the focus ring
// shows. Installed on the application, it hands the key to the window's focused control as Space
// (press and release, so the control shows its press and acts on the release); hand-made
// controls that take Return themselves, text fields and pickers get the key untouched.
// Main thread only.
class ButtonReturnKeys : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zividadaz::app
