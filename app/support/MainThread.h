#pragma once

#include <QCoreApplication>
#include <QThread>

namespace zividadaz::app {

// Models and design singletons belong to the Qt main thread: QML reads them there and their
// signals drive bindings. A call from any other thread is a programming error, caught in every
// build (the check is one pointer comparison).
inline void assertMainThread(const char* owner) {
  const QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || QThread::currentThread() != application->thread()) {
    qFatal("%s used off the Qt main thread", owner);
  }
}

}  // namespace zividadaz::app
