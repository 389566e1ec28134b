#pragma once

#include <QJSEngine>

#include "app/support/MainThread.h"

namespace zividadaz::app {

// Hands the one process-wide instance of an app-wide setting to a QML engine. Every engine sees
// the same object, so a change reaches every window; the engine must not delete it.
template <class T>
T* shareWithQmlEngine(T& instance, const char* owner) {
  assertMainThread(owner);
  QJSEngine::setObjectOwnership(&instance, QJSEngine::CppOwnership);
  return &instance;
}

}  // namespace zividadaz::app
