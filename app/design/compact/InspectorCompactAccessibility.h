#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration>
#include <optional>

namespace zividadaz::app {

using OptionalQString = std::optional<QString>;

// What the compact rows and chips say to assistive technology. Rows speak only the parts they
// draw; a chip keeps a present but empty part in its place, so its listener hears where it is.
struct CompactSpokenText {
  // Subtitle, value and badge, each one present and not empty, joined by ". ".
  static QString rowValue(const OptionalQString& subtitle, const OptionalQString& value, const OptionalQString& badge);
  // Subtitle and badge, each one present (empty or not), joined by ". ".
  static QString chipValue(const OptionalQString& subtitle, const OptionalQString& badge);
  // An override replaces the composed text whenever it is present, even when empty.
  static QString overridden(const OptionalQString& override, const QString& composed);
  // A hint is attached only when there is something to say.
  static QString hint(const OptionalQString& hint) { return hint.value_or(QString()); }
};

// QML's face of the same rules over optional texts held in `var` properties.
class InspectorCompactAccessibility : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  Q_INVOKABLE static QString rowValue(const QVariant& subtitle, const QVariant& value, const QVariant& badge);
  Q_INVOKABLE static QString chipValue(const QVariant& subtitle, const QVariant& badge);
  Q_INVOKABLE static QString overridden(const QVariant& override, const QString& composed);
  Q_INVOKABLE static QString hint(const QVariant& hint);
};

}  // namespace zividadaz::app
