#include "app/design/accessibility/MotionPreference.h"

#include "app/design/SharedQmlSingleton.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

MotionPreference& MotionPreference::shared() {
  assertMainThread("MotionPreference");
  static MotionPreference instance;
  return instance;
}

MotionPreference* MotionPreference::create(QQmlEngine*, QJSEngine*) {
  return shareWithQmlEngine(shared(), "MotionPreference");
}

void MotionPreference::setReduceMotion(bool reduce) {
  assertMainThread("MotionPreference");
  if (reduce == reduceMotion_) {
    return;
  }
  reduceMotion_ = reduce;
  emit reduceMotionChanged();
}

}  // namespace zividadaz::app
