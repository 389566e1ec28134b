#include "app/design/chrome/ChromeResizeHold.h"

#include <QQuickWindow>

namespace zividadaz::app {

ChromeResizeHold::ChromeResizeHold(QQuickWindow& window) : QObject(&window) {}

ChromeResizeHold& ChromeResizeHold::of(QQuickWindow& window) {
  if (auto* hold = window.findChild<ChromeResizeHold*>(QString(), Qt::FindDirectChildrenOnly)) return *hold;
  return *new ChromeResizeHold(window);
}

void ChromeResizeHold::setHeld(bool held) {
  if (held == held_) return;
  held_ = held;
  emit heldChanged();
}

}  // namespace zividadaz::app
