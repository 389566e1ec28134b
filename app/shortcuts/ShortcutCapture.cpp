#include "app/shortcuts/ShortcutCapture.h"

#include <exception>
#include <variant>

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

#include "app/shortcuts/QtShortcutMapping.h"
#include "app/support/MainThread.h"
#include "app/support/Utf8Text.h"
#include "engine/support/values/EnumTable.h"

namespace zividadaz::app {
namespace {

QString label(const ShortcutBinding& binding) {
  return QString::fromStdString(binding.displayLabel());
}

bool isModifierKey(int key) {
  return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr || key == Qt::Key_Super_L || key == Qt::Key_Super_R;
}

}  // namespace

ShortcutCapture::ShortcutCapture(QObject* parent) : QObject(parent) {
  assertMainThread("ShortcutCapture");
}

ShortcutCapture::~ShortcutCapture() {
  if (filtering_) QCoreApplication::instance()->removeEventFilter(this);
}

void ShortcutCapture::setManager(ShortcutManager* manager) {
  assertMainThread("ShortcutCapture");
  if (manager == manager_) return;
  disconnect(managerGoneConnection_);
  manager_ = manager;
  // A capture without its manager could store nothing, yet its filter would go on swallowing
  // every shortcut of the application.
  if (manager_ != nullptr) {
    managerGoneConnection_ = connect(manager_, &QObject::destroyed, this, [this] {
      setCapturing(std::nullopt);
      emit managerChanged();
    });
  }
  setCapturing(std::nullopt);
  emit managerChanged();
}

QString ShortcutCapture::capturingAction() const {
  return capturing_ ? qStringFromUtf8(rawValue(*capturing_)) : QString();
}

void ShortcutCapture::setShown(bool shown) {
  assertMainThread("ShortcutCapture");
  if (shown == shown_) return;
  shown_ = shown;
  if (!shown_) setCapturing(std::nullopt);
  emit shownChanged();
}

void ShortcutCapture::toggle(const QString& action) {
  assertMainThread("ShortcutCapture");
  const std::optional<ShortcutAction> clicked = fromRaw<ShortcutAction>(action.toStdString());
  if (!clicked || manager_ == nullptr) return;
  manager_->setStatusMessage({});
  setCapturing(capturing_ == clicked ? std::nullopt : clicked);
}

void ShortcutCapture::resetToDefaults() {
  assertMainThread("ShortcutCapture");
  if (manager_ != nullptr) manager_->resetToDefaults();
}

bool ShortcutCapture::handleCapture(const QKeyEvent& event) {
  assertMainThread("ShortcutCapture");
  if (!capturing_ || manager_ == nullptr) return false;
  const ShortcutAction action = *capturing_;
  const std::optional<ShortcutKey> key = shortcutKeyFromEvent(event);
  if (key && key->rawValue == "escape") {
    setCapturing(std::nullopt);
    manager_->setStatusMessage(QStringLiteral("Shortcut rebinding cancelled."));
    return true;
  }
  const std::optional<ShortcutBinding> binding = shortcutBindingFromEvent(event);
  if (!binding) return true;
  if (binding->modifiers.empty() && binding->key.rawValue != "space") {
    manager_->setStatusMessage(QStringLiteral(
        "Use at least one modifier for custom shortcuts. Space is the only unmodified shortcut allowed."));
    setCapturing(std::nullopt);
    return true;
  }
  const std::optional<ShortcutConflict> conflict =
      ShortcutConfiguration::conflict(*binding, action, manager_->configuration());
  if (!conflict) {
    store(*binding, action, QStringLiteral("Updated %1 to %2.").arg(qStringFromUtf8(title(action)), label(*binding)));
  } else if (const auto* holder = std::get_if<ShortcutConflict::Action>(&conflict->value)) {
    store(*binding, action,
          QStringLiteral("Swapped %1 with %2.").arg(qStringFromUtf8(title(action)), qStringFromUtf8(title(holder->action))));
  } else {
    const auto& reserved = std::get<ShortcutConflict::Fixed>(conflict->value);
    manager_->setStatusMessage(
        QStringLiteral("%1 is reserved for %2.").arg(label(*binding), QString::fromStdString(reserved.label)));
  }
  setCapturing(std::nullopt);
  return true;
}

void ShortcutCapture::store(const ShortcutBinding& binding, ShortcutAction action, const QString& successMessage) {
  // The new binding applies for this run even when it cannot be kept for the next one.
  manager_->updateBinding(binding, action);
  try {
    manager_->saveConfiguration();
    manager_->setStatusMessage(successMessage);
  } catch (const std::exception&) {
    manager_->setStatusMessage(QStringLiteral("Failed to save keyboard shortcuts."));
  }
}

bool ShortcutCapture::swallowsRestOfPress(const QKeyEvent& event) {
  if (!held_) return false;
  const bool heldKey = event.key() == held_->key;
  if (event.type() == QEvent::KeyRelease) {
    if (!heldKey) return false;
    // Qt flags a release as a repeat only when the server's press is already queued behind it;
    // otherwise this may be the last release or one more repeat, which the next key event tells.
    if (!event.isAutoRepeat()) held_->releasedAt = event.timestamp();
    return true;
  }
  // A press (or its shortcut override, which comes first with the same time). The server sends
  // each repeat as a release and a press at one time; while no release was seen the key cannot
  // have been pressed afresh.
  const bool repeat = heldKey && (event.isAutoRepeat() || !held_->releasedAt ||
                                  *held_->releasedAt == event.timestamp());
  if (repeat) {
    held_->releasedAt.reset();
    return true;
  }
  held_.reset();
  updateFilter();
  return false;
}

bool ShortcutCapture::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      if (!swallowsRestOfPress(static_cast<const QKeyEvent&>(*event)) && !capturing_) return false;
      // Accepted, the override keeps Qt from trying its shortcuts; the key press then comes here.
      event->accept();
      return true;
    case QEvent::KeyPress: {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      if (swallowsRestOfPress(key)) return true;
      if (!handleCapture(key)) return false;
      // A press that ended the wait keeps repeating while held; those repeats are part of it.
      if (!capturing_ && !isModifierKey(key.key())) {
        held_ = HeldPress{key.key(), std::nullopt};
        updateFilter();
      }
      return true;
    }
    case QEvent::KeyRelease:
      return swallowsRestOfPress(static_cast<const QKeyEvent&>(*event));
    default:
      return QObject::eventFilter(watched, event);
  }
}

void ShortcutCapture::setCapturing(std::optional<ShortcutAction> action) {
  if (action == capturing_) return;
  capturing_ = action;
  updateFilter();
  emit capturingActionChanged();
}

void ShortcutCapture::updateFilter() {
  const bool wanted = (capturing_.has_value() && shown_) || held_.has_value();
  if (wanted == filtering_) return;
  filtering_ = wanted;
  if (filtering_) {
    QCoreApplication::instance()->installEventFilter(this);
  } else {
    QCoreApplication::instance()->removeEventFilter(this);
  }
}

}  // namespace zividadaz::app
