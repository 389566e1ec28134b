#include "app/design/accessibility/FocusIndication.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/design/accessibility/FocusRing.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

namespace {

constexpr auto kRingName = "keyboardFocusRing";

bool fromKeyboard(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// A window's own focus moving away and back keeps the ring where it was.
bool fromWindowActivation(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

void FocusIndication::install() {
  assertMainThread("FocusIndication");
  static FocusIndication* indication = nullptr;
  if (indication != nullptr) return;
  indication = new FocusIndication;
  indication->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(indication);
}

FocusRing* FocusIndication::ringOf(const QQuickWindow& window) {
  return window.contentItem()->findChild<FocusRing*>(QLatin1String(kRingName), Qt::FindDirectChildrenOnly);
}

bool FocusIndication::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::FocusIn && type != QEvent::FocusOut) return false;
  auto* control = qobject_cast<QQuickItem*>(watched);
  if (control == nullptr || control->window() == nullptr) return false;
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  if (fromWindowActivation(reason)) return false;
  if (type == QEvent::FocusIn && fromKeyboard(reason)) {
    show(*control);
  } else {
    hide(*control);
  }
  return false;
}

void FocusIndication::show(QQuickItem& control) {
  QQuickItem* content = control.window()->contentItem();
  FocusRing* ring = ringOf(*control.window());
  if (ring == nullptr) {
    ring = new FocusRing(content);
    ring->setObjectName(QLatin1String(kRingName));
  }
  ring->setTarget(&control);
}

void FocusIndication::hide(QQuickItem& control) {
  if (FocusRing* ring = ringOf(*control.window()); ring != nullptr && ring->target() == &control) {
    ring->setTarget(nullptr);
  }
}

}  // namespace zividadaz::app
