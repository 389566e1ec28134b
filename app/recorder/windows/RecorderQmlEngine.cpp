#include "app/recorder/windows/RecorderQmlEngine.h"

#include <QQuickWindow>
#include <QTimer>

#include <utility>

namespace zividadaz::app {

RecorderQmlEngine::~RecorderQmlEngine() {
  components_.clear();
  if (own_) own_.release()->deleteLater();
}

QQmlEngine& RecorderQmlEngine::engine() {
  if (shared_ != nullptr) return *shared_;
  if (!own_) {
    own_ = std::make_unique<QQmlEngine>();
    // Qt 6.4 does not search the resources for the application's modules by itself.
    own_->addImportPath(QStringLiteral("qrc:/qt/qml"));
  }
  return *own_;
}

void RecorderQmlEngine::preload(const char* fileName, std::chrono::milliseconds delay,
                                std::function<void()> compiled) {
  QTimer::singleShot(delay, &preloadContext_, [this, name = std::string(fileName), compiled = std::move(compiled)] {
    if (undrawnMainWindow_) {
      heldPreloads_.push_back([this, name, compiled] { startPreload(name, compiled); });
      return;
    }
    startPreload(name, compiled);
  });
}

void RecorderQmlEngine::holdPreloadsUntilDrawn(QWindow* mainWindow) {
  auto* window = qobject_cast<QQuickWindow*>(mainWindow);
  if (window == nullptr || std::exchange(hasHeldForAWindow_, true)) return;
  undrawnMainWindow_ = window;
  QObject::connect(window, &QQuickWindow::frameSwapped, &preloadContext_, [this] { releaseHeldPreloads(); },
                   Qt::SingleShotConnection);
  // A window gone before it drew holds nothing back any more.
  QObject::connect(window, &QObject::destroyed, &preloadContext_, [this] { releaseHeldPreloads(); });
}

void RecorderQmlEngine::releaseHeldPreloads() {
  undrawnMainWindow_ = nullptr;
  for (std::function<void()>& start : std::exchange(heldPreloads_, {})) {
    QTimer::singleShot(kPreloadDelay, &preloadContext_, std::move(start));
  }
}

void RecorderQmlEngine::startPreload(const std::string& fileName, const std::function<void()>& compiled) {
  QQmlComponent& made = component(fileName.c_str(), QQmlComponent::Asynchronous);
  if (!compiled) return;
  if (!made.isLoading()) {
    compiled();
    return;
  }
  // Loading becomes Ready or Error once. The component goes with this engine, and the
  // connection with it.
  QObject::connect(&made, &QQmlComponent::statusChanged, &made, [compiled] { compiled(); }, Qt::SingleShotConnection);
}

QQmlComponent& RecorderQmlEngine::component(const char* fileName, QQmlComponent::CompilationMode mode) {
  std::unique_ptr<QQmlComponent>& made = components_[fileName];
  if (!made) {
    made = std::make_unique<QQmlComponent>(
        &engine(), QUrl(QStringLiteral("qrc:/qt/qml/Zividadaz/Recorder/") + QLatin1String(fileName)), mode);
  }
  return *made;
}

QQuickWindow* RecorderQmlEngine::makeWindow(const char* fileName, const QVariantMap& properties, const char* what) {
  QQmlComponent* component = &this->component(fileName, QQmlComponent::PreferSynchronous);
  // A preload still under way: a synchronous component of the same file takes over its compile.
  std::unique_ptr<QQmlComponent> waited;
  if (component->isLoading()) {
    waited = std::make_unique<QQmlComponent>(&engine(), component->url());
    component = waited.get();
  }
  if (!component->isReady()) {
    qWarning("The %s could not be made: %s", what, qPrintable(component->errorString()));
    return nullptr;
  }
  QObject* made = component->createWithInitialProperties(properties);
  auto* window = qobject_cast<QQuickWindow*>(made);
  if (window == nullptr) {
    delete made;
    qWarning("The %s could not be made: %s", what, qPrintable(component->errorString()));
  }
  return window;
}

}  // namespace zividadaz::app
