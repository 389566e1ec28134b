#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <string>

namespace zividadaz::app {

// One row of an inspector module as its presenter decides it: whether the row is there at all,
// and its fixed texts. The kinds (stepper, choice chips, switch) add their values and their one
// write. A row's presenter updates it after every refresh of the workspace; a row announces
// `changed` only when something it shows changed.
//
// Main thread only. Subclasses name this base with its namespace: Qt 6.4's type registrar links a
// QML type to its base only by the name as written.
class InspectorRow : public QObject {
  Q_OBJECT
  QML_ANONYMOUS

  Q_PROPERTY(bool present READ present NOTIFY changed)
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString subtitle READ subtitle CONSTANT)

 public:
  bool present() const { return present_; }
  QString title() const { return title_; }
  QString subtitle() const { return subtitle_; }

 signals:
  void changed();

 protected:
  InspectorRow(const std::string& title, const std::string& subtitle, QObject* parent);

  // Stores `value` in `field`; true when it differed.
  template <class T>
  static bool assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
  }
  bool assignPresent(bool present) { return assign(present_, present); }

 private:
  bool present_ = false;
  QString title_;
  QString subtitle_;
};

}  // namespace zividadaz::app
