#include "app/design/accessibility/ControlKeys.h"

#include <QAccessible>
#include <QQuickItem>

namespace zividadaz::app {

bool ControlKeys::isShown(const QQuickItem* item) {
  if (item == nullptr || !item->isVisible()) return false;
  // Effective visibility does not see opacity, with which pages fade out.
  for (const QQuickItem* up = item; up != nullptr; up = up->parentItem()) {
    if (up->opacity() <= 0) return false;
  }
  return true;
}

namespace {

bool typesText(const QQuickItem& item) {
  if (item.inherits("QQuickTextInput") || item.inherits("QQuickTextEdit")) return true;
  const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<QQuickItem*>(&item));
  return accessible != nullptr && accessible->role() == QAccessible::EditableText;
}

}  // namespace

bool ControlKeys::pressesOnKeys(QQuickItem* item) { return takesSpace(item) && !typesText(*item); }

bool ControlKeys::takesSpace(QQuickItem* item) {
  if (item == nullptr || !item->isEnabled() || !isShown(item)) return false;
  // Qt's own controls tell their role only while an assistive tool listens; their types tell.
  for (const char* type : {"QQuickAbstractButton", "QQuickComboBox", "QQuickTextInput", "QQuickTextEdit"}) {
    if (item->inherits(type)) return true;
  }
  const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
  if (accessible == nullptr) return false;
  switch (accessible->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
      return true;
    default:
      return false;
  }
}

}  // namespace zividadaz::app
