#include "app/editor/workspace/IdleScriptCollection.h"

#include <QQmlEngine>

#include "app/support/MainThread.h"

namespace zividadaz::app {
namespace {
constexpr const char* kOwner = "IdleScriptCollection";
}  // namespace

IdleScriptCollection::IdleScriptCollection(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setInterval(50);
  connect(&timer_, &QTimer::timeout, this, &IdleScriptCollection::collect);
}

void IdleScriptCollection::setDelay(int delay) {
  assertMainThread(kOwner);
  if (delay < 0 || delay == timer_.interval()) return;
  timer_.setInterval(delay);
  emit delayChanged();
}

void IdleScriptCollection::restart() {
  assertMainThread(kOwner);
  const bool was = timer_.isActive();
  timer_.start();
  if (!was) emit pendingChanged();
}

void IdleScriptCollection::stop() {
  assertMainThread(kOwner);
  if (!timer_.isActive()) return;
  timer_.stop();
  emit pendingChanged();
}

void IdleScriptCollection::collect() {
  emit pendingChanged();
  QQmlEngine* engine = qmlEngine(this);
  if (engine == nullptr) return;
  engine->collectGarbage();
  ++collections_;
  emit collected();
}

}  // namespace zividadaz::app
