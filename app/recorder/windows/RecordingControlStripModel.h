#pragma once

#include <QEvent>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <string>

namespace zividadaz::app {

// What the floating control strip shows: the source's title and the time since the strip was
// presented, refreshed once a second on second boundaries counted from then. Main thread only.
class RecordingControlStripModel final : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The control strip's model is made by the recording workspace controller.")
  Q_PROPERTY(QString sourceTitle READ sourceTitle CONSTANT)
  Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY elapsedTextChanged)

 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  RecordingControlStripModel(QString sourceTitle, std::function<void()> stopAction,
                             Clock now = std::chrono::system_clock::now, QObject* parent = nullptr);

  // "mm:ss" below an hour, else "hh:mm:ss" with as many hour digits as needed; whole seconds
  // rounded down, a negative time counts as 0.
  static std::string elapsedLabel(std::chrono::system_clock::time_point startedAt,
                                  std::chrono::system_clock::time_point now);

  QString sourceTitle() const { return sourceTitle_; }
  QString elapsedText() const { return elapsedText_; }

  Q_INVOKABLE void stop();

  // Installed on the strip's window: a close asked by the window manager (Alt+F4, a task
  // switcher) is refused and stops the recording as the Stop button does, so the strip never
  // leaves a recording running without a way to stop it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void elapsedTextChanged();

 private:
  void tick();

  QString sourceTitle_;
  std::function<void()> stopAction_;
  Clock now_;
  std::chrono::system_clock::time_point startedAt_;
  QString elapsedText_;
  QTimer timer_;
};

}  // namespace zividadaz::app
