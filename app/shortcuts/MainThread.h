#pragma once

#include <QCoreApplication>
#include <QThread>

namespace zividadaz::app {

// Models bound to the Qt main thread check it at every entry in debug builds.
inline void assertMainThread() {
  Q_ASSERT_X(QCoreApplication::instance() != nullptr &&
                 QThread::currentThread() == QCoreApplication::instance()->thread(),
             "assertMainThread", "called off the main thread");
}

}  // namespace zividadaz::app
