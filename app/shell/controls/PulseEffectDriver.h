#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QQmlParserStatus>
#include <QTimer>
#include <QtQmlIntegration>

#include "app/shell/controls/PulseEffectState.h"

namespace zividadaz::app {

// Drives a PulseEffect: holds its state and publishes the scale and opacity of the content,
// refreshed about 60 times a second while the swing runs and not at all otherwise. The swing
// starts when the effect has been built (its appearance), not for changes before that. Lives on
// the Qt main thread.
class PulseEffectDriver : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)

  Q_PROPERTY(bool isActive READ isActive WRITE setActive NOTIFY isActiveChanged)
  Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
  Q_PROPERTY(bool isPulsing READ isPulsing NOTIFY frameChanged)
  Q_PROPERTY(double scale READ scale NOTIFY frameChanged)
  Q_PROPERTY(double opacity READ opacity NOTIFY frameChanged)

 public:
  explicit PulseEffectDriver(QObject* parent = nullptr);

  bool isActive() const { return isActive_; }
  void setActive(bool active);
  bool reduceMotion() const { return reduceMotion_; }
  void setReduceMotion(bool reduce);
  bool isPulsing() const { return state_.isPulsing(); }
  double scale() const { return state_.scale(); }
  double opacity() const { return state_.opacity(); }

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void isActiveChanged();
  void reduceMotionChanged();
  void frameChanged();

 private:
  void follow();

  QElapsedTimer clock_;
  PulseEffectState state_;
  QTimer ticker_;
  bool isActive_ = false;
  bool reduceMotion_ = false;
  bool appeared_ = false;
};

}  // namespace zividadaz::app
