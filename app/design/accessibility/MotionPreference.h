#pragma once

#include <QObject>
#include <QtQmlIntegration>

class QJSEngine;
class QQmlEngine;

namespace zividadaz::app {

// The app-wide reduce-motion flag: when on, controls do not scale when pressed and do not animate
// their changes; colour changes still apply. Components take it as the default of their own
// `reduceMotion` property. Lives on the Qt main thread.
class MotionPreference : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

  Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

 public:
  static MotionPreference& shared();
  static MotionPreference* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

  bool reduceMotion() const { return reduceMotion_; }
  void setReduceMotion(bool reduce);

 signals:
  void reduceMotionChanged();

 private:
  MotionPreference() = default;

  bool reduceMotion_ = false;
};

}  // namespace zividadaz::app
