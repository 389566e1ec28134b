#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QQuickWindow;
class QWindow;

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
  // `delay` after the call (by default a second: once start-up has drawn), makes the engine and
  // starts compiling `fileName` on the engine's loader thread, so the first window of it opens
  // without the compile; then `compiled` runs on the main thread (also when the compile failed).
  // Harmless when called again, when the window is made first or when this goes before.
  static constexpr std::chrono::milliseconds kPreloadDelay{1000};
  void preload(const char* fileName, std::chrono::milliseconds delay = kPreloadDelay,
               std::function<void()> compiled = nullptr);
  // Preloads falling due before `mainWindow` has drawn its first frame wait for that frame and
  // then their delay again: on a slow or busy machine start-up outlasts the delay, and a compile
  // (and what follows it) would then hold back the main window's first frame. Only the first
  // window given counts; nothing for a window that is no Qt Quick window.
  void holdPreloadsUntilDrawn(QWindow* mainWindow);
  // A window of the Zividadaz.Recorder module's `fileName` with these initial properties; none
  // (and a warning naming `what`) when the file does not make a window.
  QQuickWindow* makeWindow(const char* fileName, const QVariantMap& properties, const char* what);

 private:
  // The component of `fileName`, kept (so the engine keeps its compiled type) and made once.
  QQmlComponent& component(const char* fileName, QQmlComponent::CompilationMode mode);
  void startPreload(const std::string& fileName, const std::function<void()>& compiled);
  // Starts the held preloads after their delay, and every later one when it falls due.
  void releaseHeldPreloads();

  QQmlEngine* shared_;
  std::unique_ptr<QQmlEngine> own_;
  // Cancels a preload that has not run when this goes.
  QObject preloadContext_;
  // The main window whose first frame preloads wait for, while they do.
  QPointer<QQuickWindow> undrawnMainWindow_;
  bool hasHeldForAWindow_ = false;
  std::vector<std::function<void()>> heldPreloads_;
  // Declared after the engine, so they go before it.
  std::map<std::string, std::unique_ptr<QQmlComponent>> components_;
};

}  // namespace zividadaz::app
