#pragma once

#include <QObject>
#include <QString>

namespace zividadaz::app {

// The recorder's lines every role writes: the status, the error and whether a blocking operation
// runs. Each setter signals on every assignment, also of an equal value. Main thread only.
class RecorderStatusLine final : public QObject {
  Q_OBJECT

 public:
  QString statusMessage() const { return statusMessage_; }
  QString errorMessage() const { return errorMessage_; }
  bool isBusy() const { return isBusy_; }

  void setStatus(const QString& text) {
    statusMessage_ = text;
    emit statusMessageChanged();
  }
  void setError(const QString& text) {
    errorMessage_ = text;
    emit errorMessageChanged();
  }
  void setBusy(bool busy) {
    isBusy_ = busy;
    emit isBusyChanged();
  }

 signals:
  void statusMessageChanged();
  void errorMessageChanged();
  void isBusyChanged();

 private:
  QString statusMessage_{"Ready"};
  QString errorMessage_;
  bool isBusy_ = false;
};

}  // namespace zividadaz::app
