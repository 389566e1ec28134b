#pragma once

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QtQmlIntegration>

#include "app/design/color/DynamicColor.h"

namespace zividadaz::app {

// The one keyboard-focus indication of every control: a two-tone ring drawn just outside the
// control's shape, following the control as it moves and grows. `FocusIndication` keeps one ring
// per window on the control that took the focus from the keyboard; a page may also place a ring
// of its own on a control (the gallery shows every component focused this way). The ring's
// corners follow the control's: its `focusRingRadius`, `radius` or `cornerRadius` property, in
// that order, else its background's `radius`. Like the focus itself, the ring is not shown while
// its window is inactive, unless `showsInInactiveWindow` says otherwise. Lives on the Qt main
// thread.
class FocusRing : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
  Q_PROPERTY(bool showsInInactiveWindow READ showsInInactiveWindow WRITE setShowsInInactiveWindow NOTIFY
                 showsInInactiveWindowChanged)

 public:
  // The ring's colours, from the inside out: a band in the text colour of the appearance, which
  // stands out from each of its surfaces, and a thin halo of the opposite lightness, which keeps
  // the band apart from a fill as light (or as dark) as the band itself (an amber or blue button).
  struct Tones {
    QColor band;
    QColor halo;
  };
  static Tones tones(Appearance appearance);

  static constexpr double kGap = 2;
  static constexpr double kBandWidth = 2;
  static constexpr double kHaloWidth = 1;
  static constexpr double kWidth = kBandWidth + kHaloWidth;

  explicit FocusRing(QQuickItem* parent = nullptr);

  QQuickItem* target() const { return target_; }
  void setTarget(QQuickItem* target);
  bool showsInInactiveWindow() const { return showsInInactiveWindow_; }
  void setShowsInInactiveWindow(bool shows);

  // The corner radius of a control's shape, as above; 0 when it names none.
  static double controlRadius(const QQuickItem& control);

  void paint(QPainter* painter) override;

 protected:
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 signals:
  void targetChanged();
  void showsInInactiveWindowChanged();

 private:
  // Places the ring around the target, in the ring's parent's coordinates.
  void follow();
  void disconnectTarget();
  // Follows the window's frames and activation.
  void watchWindow(QQuickWindow* window);

  QPointer<QQuickItem> target_;
  QColor colour_;
  double radius_ = 0;
  QList<QMetaObject::Connection> connections_;
  QMetaObject::Connection frameConnection_;
  QMetaObject::Connection activeConnection_;
  bool showsInInactiveWindow_ = false;
};

}  // namespace zividadaz::app
