#include "app/editor/toolbar/ShortcutManagerCommandKeys.h"

#include "app/support/MainThread.h"

namespace zividadaz::app {

ShortcutManagerCommandKeys::ShortcutManagerCommandKeys(QObject* parent) : EditorCommandKeys(parent) {
  assertMainThread("ShortcutManagerCommandKeys");
}

void ShortcutManagerCommandKeys::setManager(ShortcutManager* manager) {
  assertMainThread("ShortcutManagerCommandKeys");
  if (manager == manager_) return;
  disconnect(configurationConnection_);
  disconnect(managerGoneConnection_);
  manager_ = manager;
  if (manager != nullptr) {
    configurationConnection_ =
        connect(manager, &ShortcutManager::configurationChanged, this, &EditorCommandKeys::bindingsChanged);
    managerGoneConnection_ = connect(manager, &QObject::destroyed, this, &EditorCommandKeys::bindingsChanged);
  }
  emit managerChanged();
  emit bindingsChanged();
}

QKeySequence ShortcutManagerCommandKeys::keyboardShortcut(ShortcutAction action) const {
  return manager_ == nullptr ? QKeySequence() : manager_->keyboardShortcut(action);
}

}  // namespace zividadaz::app
