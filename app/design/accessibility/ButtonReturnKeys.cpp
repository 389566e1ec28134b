#include "app/design/accessibility/ButtonReturnKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/design/accessibility/ControlKeys.h"
#include "app/design/accessibility/FocusIndication.h"

namespace zividadaz::app {

namespace {

// Whether a press of Return on `item` is one of Space: a shown, enabled Controls button (check
// boxes, switches and menu items are buttons too). A combo box keeps Return for its list.
bool pressesWithSpace(const QQuickItem* item) {
  return item != nullptr && item->isEnabled() && ControlKeys::isShown(item) && item->inherits("QQuickAbstractButton");
}

}  // namespace

bool ButtonReturnKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* window = qobject_cast<QQuickWindow*>(watched);
  if (window == nullptr) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Keypad Enter carries the keypad modifier; any other modifier makes another command.
  if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
      (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    return false;
  }
  // A button the focus ring does not show keeps no key: the focus goes to its page first.
  FocusIndication::leaveUnseenControl(*window);
  if (!pressesWithSpace(window->activeFocusItem())) return false;
  // Straight to the window, past the shortcut map: Space there is the editor's play command.
  QKeyEvent space(event->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat());
  QCoreApplication::sendEvent(window, &space);
  return true;
}

}  // namespace zividadaz::app
