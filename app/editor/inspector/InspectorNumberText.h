#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <string>

namespace zividadaz::app {

// The value texts of the canvas modules' steppers and badges, printf-style so that they read the
// same under every locale. Stateless; QML reaches it as the singleton InspectorNumberText.
class InspectorNumberText : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // "%.0f%%" of the fraction times 100: 0.035 reads "4%", 81/256 "32%".
  static std::string percentOf(double fraction);
  // "%.0f px": 52 reads "52 px".
  static std::string pixelsOf(double points);

  Q_INVOKABLE static QString percent(double fraction) { return QString::fromStdString(percentOf(fraction)); }
  Q_INVOKABLE static QString pixels(double points) { return QString::fromStdString(pixelsOf(points)); }
};

}  // namespace zividadaz::app
