#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration>

namespace zividadaz::app {

// How the design components present themselves to assistive technology. Each component is one
// element with three texts, also readable as its properties: a label (the accessible name), a
// value and a hint. Qt has no value for plain elements, so the description carries the value
// followed by the hint.
class AccessibilityText : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // The parts that are not empty, joined by ". ".
  Q_INVOKABLE static QString joined(const QStringList& parts);
  // The accessible description of a component: its value, then its hint.
  Q_INVOKABLE static QString description(const QString& value, const QString& hint);
};

}  // namespace zividadaz::app
