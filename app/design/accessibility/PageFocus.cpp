#include "app/design/accessibility/PageFocus.h"

#include <QQuickWindow>

#include "app/support/MainThread.h"

namespace zividadaz::app {

namespace {

// The item a popup draws itself in; its object parent is the popup.
bool isPopupItem(const QQuickItem* item) { return item->inherits("QQuickPopupItem"); }

}  // namespace

QQuickItem* PageFocus::popupItemOf(const QQuickItem* item) {
  for (const QQuickItem* up = item; up != nullptr; up = up->parentItem()) {
    if (isPopupItem(up)) return const_cast<QQuickItem*>(up);
  }
  return nullptr;
}

void PageFocus::settle(QQuickItem* page) {
  assertMainThread("PageFocus");
  if (page == nullptr) return;
  // A page is a focus scope that gives the focus back to the control it last held: it forgets it.
  if (page->isFocusScope()) {
    if (QQuickItem* held = page->scopedFocusItem(); held != nullptr) held->setFocus(false, Qt::OtherFocusReason);
  }
  page->forceActiveFocus(Qt::OtherFocusReason);
}

QQuickItem* PageFocus::pageOf(QQuickItem* item) {
  if (item == nullptr || item->window() == nullptr) return nullptr;
  for (QQuickItem* up = item->parentItem(); up != nullptr; up = up->parentItem()) {
    if (up->property("isFocusPage").toBool() || isPopupItem(up)) return up;
  }
  return item->window()->contentItem();
}

bool PageFocus::isInDialog(const QQuickItem* item) {
  const QQuickItem* popup = popupItemOf(item);
  return popup != nullptr && popup->parent() != nullptr && popup->parent()->property("modal").toBool();
}

}  // namespace zividadaz::app
