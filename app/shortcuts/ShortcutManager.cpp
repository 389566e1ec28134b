#include "app/shortcuts/ShortcutManager.h"

#include <exception>
#include <utility>
#include <variant>

#include "app/support/MainThread.h"
#include "app/shortcuts/QtShortcutMapping.h"

namespace zividadaz::app {

ShortcutManager::ShortcutManager(std::unique_ptr<ShortcutConfigurationPersisting> store, QObject* parent)
    : QObject(parent), store_(std::move(store)), configuration_(store_->load().mergedWithDefaults()) {
  assertMainThread("ShortcutManager");
}

ShortcutManager::~ShortcutManager() = default;

const ShortcutConfiguration& ShortcutManager::configuration() const {
  assertMainThread("ShortcutManager");
  return configuration_;
}

QString ShortcutManager::statusMessage() const {
  assertMainThread("ShortcutManager");
  return statusMessage_;
}

void ShortcutManager::setStatusMessage(const QString& message) {
  assertMainThread("ShortcutManager");
  if (message == statusMessage_) return;
  statusMessage_ = message;
  emit statusMessageChanged();
}

QKeySequence ShortcutManager::keyboardShortcut(ShortcutAction action) const {
  assertMainThread("ShortcutManager");
  return keySequence(configuration_.binding(action));
}

void ShortcutManager::updateBinding(const ShortcutBinding& binding, ShortcutAction action) {
  assertMainThread("ShortcutManager");
  ShortcutConfiguration updated = configuration_;
  const auto conflict = ShortcutConfiguration::conflict(binding, action, configuration_);
  if (conflict) {
    if (const auto* holder = std::get_if<ShortcutConflict::Action>(&conflict->value)) {
      updated.bindings.insert_or_assign(holder->action, configuration_.binding(action));
    }
  }
  updated.bindings.insert_or_assign(action, binding);
  setConfiguration(updated.mergedWithDefaults());
}

std::vector<ShortcutAction> ShortcutManager::actions(ShortcutActionGroup group) {
  std::vector<ShortcutAction> members;
  for (const ShortcutAction action : allCases<ShortcutAction>()) {
    if (app::group(action) == group) members.push_back(action);
  }
  return members;
}

void ShortcutManager::saveConfiguration() {
  assertMainThread("ShortcutManager");
  store_->save(configuration_);
}

void ShortcutManager::resetToDefaults() {
  assertMainThread("ShortcutManager");
  setConfiguration(ShortcutConfiguration::defaultConfiguration());
  try {
    store_->save(configuration_);
    setStatusMessage(QStringLiteral("Reset to the default shortcut set."));
  } catch (const std::exception&) {
    setStatusMessage(QStringLiteral("Failed to save keyboard shortcuts."));
  }
}

void ShortcutManager::setConfiguration(ShortcutConfiguration configuration) {
  if (configuration == configuration_) return;
  configuration_ = std::move(configuration);
  emit configurationChanged();
}

}  // namespace zividadaz::app
