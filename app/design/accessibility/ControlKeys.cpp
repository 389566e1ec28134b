#include "app/design/accessibility/ControlKeys.h"

#include <QAccessible>
#include <QQuickItem>

namespace zividadaz::app {

bool ControlKeys::takesSpace(QQuickItem* item) {
  if (item == nullptr || !item->isEnabled()) return false;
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
