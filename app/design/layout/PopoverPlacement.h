#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtQmlIntegration>

namespace zividadaz::app {

// Where a popover opened from a control goes, in the window's coordinates: below the control when
// it fits there, else above it when it fits there, else on the side with more room, always pulled
// inside the window with `kEdge` to spare (its top edge first when it is taller than the window).
// Across, it lines up with the control's leading edge, or its trailing one with `alignTrailing`,
// and is pulled inside the same way.
class PopoverPlacement : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  // Between the control and the popover.
  static constexpr double kGap = 6;
  // Kept between the popover and the window's edges.
  static constexpr double kEdge = 8;

  using QObject::QObject;

  // The popover's top-leading corner.
  Q_INVOKABLE static QPointF place(QSizeF window, QRectF control, QSizeF popover, bool alignTrailing);
};

}  // namespace zividadaz::app
