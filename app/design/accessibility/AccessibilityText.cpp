#include "app/design/accessibility/AccessibilityText.h"

namespace zividadaz::app {

QString AccessibilityText::joined(const QStringList& parts) {
  QStringList present;
  for (const QString& part : parts) {
    if (!part.isEmpty()) present.append(part);
  }
  return present.join(QStringLiteral(". "));
}

QString AccessibilityText::description(const QString& value, const QString& hint) {
  return joined({value, hint});
}

}  // namespace zividadaz::app
