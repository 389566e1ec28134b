#include "app/recorder/RecorderQmlEngine.h"

#include <QQmlComponent>
#include <QQuickWindow>

namespace zividadaz::app {

RecorderQmlEngine::~RecorderQmlEngine() {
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

QQuickWindow* RecorderQmlEngine::makeWindow(const char* fileName, const QVariantMap& properties, const char* what) {
  QQmlComponent component(&engine(), QUrl(QStringLiteral("qrc:/qt/qml/Zividadaz/Recorder/") + QLatin1String(fileName)));
  if (!component.isReady()) {
    qWarning("The %s could not be made: %s", what, qPrintable(component.errorString()));
    return nullptr;
  }
  QObject* made = component.createWithInitialProperties(properties);
  auto* window = qobject_cast<QQuickWindow*>(made);
  if (window == nullptr) {
    delete made;
    qWarning("The %s could not be made: %s", what, qPrintable(component.errorString()));
  }
  return window;
}

}  // namespace zividadaz::app
