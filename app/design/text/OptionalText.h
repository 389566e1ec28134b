#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration>
#include <optional>

namespace zividadaz::app {

// An optional text as QML hands it over in a `var` property: undefined or null is absent, any
// other value is present (an empty text included). Components that treat "absent" and "empty"
// differently read their texts through this.
std::optional<QString> optionalText(const QVariant& value);

class OptionalText : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  Q_INVOKABLE static bool present(const QVariant& value) { return optionalText(value).has_value(); }
  // Present and not empty: what is drawn.
  Q_INVOKABLE static bool shown(const QVariant& value);
  // The text, or the empty text when absent.
  Q_INVOKABLE static QString text(const QVariant& value) { return optionalText(value).value_or(QString()); }
};

}  // namespace zividadaz::app
