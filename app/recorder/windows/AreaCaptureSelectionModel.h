#pragma once

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

#include "engine/support/values/Rect2D.h"
#include "engine/support/values/Vec2.h"

namespace zividadaz::app {

// The drag of the area overlay over one display. View coordinates are points from the display's
// top-left corner, y down; what it completes with is in global points (origin at the bottom-left
// corner of the primary display, y up). Main thread only.
class AreaCaptureSelectionModel final : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The area overlay's model is made by its controller.")
  Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
  // The selection's place in the view (zero outside a drag), one number each: the QML linter of
  // Qt 6.4 does not know rectangle properties.
  Q_PROPERTY(qreal selectionX READ selectionX NOTIFY selectionChanged)
  Q_PROPERTY(qreal selectionY READ selectionY NOTIFY selectionChanged)
  Q_PROPERTY(qreal selectionWidth READ selectionWidth NOTIFY selectionChanged)
  Q_PROPERTY(qreal selectionHeight READ selectionHeight NOTIFY selectionChanged)
  Q_PROPERTY(QString sizeLabel READ sizeLabel NOTIFY selectionChanged)
  Q_PROPERTY(QImage backdrop READ backdrop NOTIFY backdropChanged)

 public:
  // A selection must be wider and taller than this to complete.
  static constexpr double kMinimumSide = 40;

  // `backdrop` is what the display showed before the overlay opened, dimmed.
  AreaCaptureSelectionModel(Rect2D screenFrame, QImage backdrop, std::function<void()> onCancel,
                            std::function<void(Rect2D)> onComplete, QObject* parent = nullptr);

  // The rectangle between the two drag points, standardised; none outside a drag.
  std::optional<Rect2D> localSelectionRect() const;
  // `local` in global points on a display whose frame is `screenFrame`.
  static Rect2D globalRect(const Rect2D& local, const Rect2D& screenFrame);

  bool hasSelection() const { return localSelectionRect().has_value(); }
  QRectF selectionRect() const;
  qreal selectionX() const { return selectionRect().x(); }
  qreal selectionY() const { return selectionRect().y(); }
  qreal selectionWidth() const { return selectionRect().width(); }
  qreal selectionHeight() const { return selectionRect().height(); }
  // "<width> x <height>", rounded halves away from zero.
  QString sizeLabel() const;
  QImage backdrop() const { return backdrop_; }
  // A new selection over the display with `screenFrame`, showing `backdrop`: no drag yet. The
  // controller keeps one model for all its selections.
  void restart(Rect2D screenFrame, QImage backdrop);

  // A change of the drag (the press too): the first one fixes where it began.
  Q_INVOKABLE void dragChanged(QPointF start, QPointF current);
  // The end of the drag at the last position seen: completes when the area is larger than 40 x 40.
  Q_INVOKABLE void dragEnded();
  Q_INVOKABLE void cancel();

 signals:
  void selectionChanged();
  void backdropChanged();

 private:
  Rect2D screenFrame_;
  QImage backdrop_;
  std::function<void()> onCancel_;
  std::function<void(Rect2D)> onComplete_;
  std::optional<Vec2> dragStart_;
  std::optional<Vec2> dragCurrent_;
};

}  // namespace zividadaz::app
