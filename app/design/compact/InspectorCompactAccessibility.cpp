#include "app/design/compact/InspectorCompactAccessibility.h"

#include <QStringList>

#include "app/design/accessibility/AccessibilityText.h"
#include "app/design/text/OptionalText.h"

namespace zividadaz::app {

QString CompactSpokenText::rowValue(const OptionalQString& subtitle, const OptionalQString& value,
                                    const OptionalQString& badge) {
  return AccessibilityText::joined(
      {subtitle.value_or(QString()), value.value_or(QString()), badge.value_or(QString())});
}

QString CompactSpokenText::chipValue(const OptionalQString& subtitle, const OptionalQString& badge) {
  QStringList present;
  for (const OptionalQString& part : {subtitle, badge}) {
    if (part) present.append(*part);
  }
  return present.join(QStringLiteral(". "));
}

QString CompactSpokenText::overridden(const OptionalQString& override, const QString& composed) {
  return override.value_or(composed);
}

QString InspectorCompactAccessibility::rowValue(const QVariant& subtitle, const QVariant& value, const QVariant& badge) {
  return CompactSpokenText::rowValue(optionalText(subtitle), optionalText(value), optionalText(badge));
}

QString InspectorCompactAccessibility::chipValue(const QVariant& subtitle, const QVariant& badge) {
  return CompactSpokenText::chipValue(optionalText(subtitle), optionalText(badge));
}

QString InspectorCompactAccessibility::overridden(const QVariant& override, const QString& composed) {
  return CompactSpokenText::overridden(optionalText(override), composed);
}

QString InspectorCompactAccessibility::hint(const QVariant& hint) {
  return CompactSpokenText::hint(optionalText(hint));
}

}  // namespace zividadaz::app
