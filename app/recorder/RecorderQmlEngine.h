#pragma once

#include <QQmlEngine>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class QQuickWindow;

namespace zividadaz::app {

// The QML engine the recorder's floating windows are made in: a shared one when given, else one
// of their own, made on first use. Main thread only.
class RecorderQmlEngine {
 public:
  explicit RecorderQmlEngine(QQmlEngine* shared = nullptr) : shared_(shared) {}
  // An own engine goes once the event loop has deleted the windows made in it, which their
  // controllers hand to `deleteLater` (a window may be closing from its own handler).
  ~RecorderQmlEngine();
  RecorderQmlEngine(const RecorderQmlEngine&) = delete;
  RecorderQmlEngine& operator=(const RecorderQmlEngine&) = delete;

  QQmlEngine& engine();
  // A window of the Zividadaz.Recorder module's `fileName` with these initial properties; none
  // (and a warning naming `what`) when the file does not make a window.
  QQuickWindow* makeWindow(const char* fileName, const QVariantMap& properties, const char* what);

 private:
  QQmlEngine* shared_;
  std::unique_ptr<QQmlEngine> own_;
};

}  // namespace zividadaz::app
