#pragma once

#include <QEventLoop>
#include <QGuiApplication>
#include <QObject>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>
#include <memory>

// The offscreen Qt Quick setting of the benchmarks of the app's views: one application object
// for the whole benchmark program (Qt allows no second one), drawn by the software renderer.
namespace zividadaz::bench {

inline void ensureOffscreenQuickApplication() {
  static int argc = 1;
  static char name[] = "zividadaz-bench";
  static char* argv[] = {name, nullptr};
  // Never destroyed: at exit Qt's own post routines (the Quick Controls theme) would run after
  // statics they use were gone.
  static const QGuiApplication* application = []() -> QGuiApplication* {
    if (QCoreApplication::instance() != nullptr) return nullptr;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return new QGuiApplication(argc, argv);
  }();
  (void)application;
}

// Turns the event loop until the window has drawn a frame (at most 5 seconds).
inline void waitForFrame(QQuickWindow& window) {
  QEventLoop loop;
  QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace zividadaz::bench
