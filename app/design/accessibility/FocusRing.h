#pragma once

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQmlIntegration>

namespace zividadaz::app {

// The one keyboard-focus indication of every control: a ring in the palette's accent drawn just
// outside the control's shape, following the control as it moves. `FocusIndication` keeps one
// ring per window on the control that took the focus from the keyboard; a page may also place a
// ring of its own on a control (the gallery shows every component focused this way). The ring's
// corners follow the control's: its `focusRingRadius`, `radius` or `cornerRadius` property, in
// that order, else its background's `radius`. Lives on the Qt main thread.
class FocusRing : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)

 public:
  static constexpr double kGap = 2;
  static constexpr double kWidth = 2;

  explicit FocusRing(QQuickItem* parent = nullptr);

  QQuickItem* target() const { return target_; }
  void setTarget(QQuickItem* target);

  // The corner radius of a control's shape, as above; 0 when it names none.
  static double controlRadius(const QQuickItem& control);

  void paint(QPainter* painter) override;

 protected:
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 signals:
  void targetChanged();

 private:
  // Places the ring around the target, in the ring's parent's coordinates.
  void follow();
  void disconnectTarget();

  QPointer<QQuickItem> target_;
  QColor colour_;
  double radius_ = 0;
  QList<QMetaObject::Connection> connections_;
  QMetaObject::Connection frameConnection_;
};

}  // namespace zividadaz::app
