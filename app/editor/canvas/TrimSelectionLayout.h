#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include "app/editor/canvas/TrimSelectionGeometry.h"

namespace zividadaz::app {

// QML's view of the trim bar's geometry (TrimSelectionGeometry) for the size offered to the bar and
// the times it shows; every input change re-derives every output. Main thread.
class TrimSelectionLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(double barWidth READ barWidth WRITE setBarWidth NOTIFY layoutChanged)
  Q_PROPERTY(double barHeight READ barHeight WRITE setBarHeight NOTIFY layoutChanged)
  Q_PROPERTY(double duration READ duration WRITE setDuration NOTIFY layoutChanged)
  Q_PROPERTY(double handleWidth READ handleWidth WRITE setHandleWidth NOTIFY layoutChanged)
  Q_PROPERTY(double trimStart READ trimStart WRITE setTrimStart NOTIFY layoutChanged)
  Q_PROPERTY(double trimEnd READ trimEnd WRITE setTrimEnd NOTIFY layoutChanged)
  Q_PROPERTY(double playhead READ playhead WRITE setPlayhead NOTIFY layoutChanged)
  Q_PROPERTY(double frameInterval READ frameInterval WRITE setFrameInterval NOTIFY layoutChanged)
  Q_PROPERTY(double startX READ startX NOTIFY layoutChanged)
  Q_PROPERTY(double endX READ endX NOTIFY layoutChanged)
  Q_PROPERTY(double playX READ playX NOTIFY layoutChanged)
  Q_PROPERTY(double selectionWidth READ selectionWidth NOTIFY layoutChanged)
  Q_PROPERTY(double midY READ midY NOTIFY layoutChanged)
  Q_PROPERTY(double gridSpacing READ gridSpacing NOTIFY layoutChanged)
  Q_PROPERTY(QString accessibleValue READ accessibleValue NOTIFY layoutChanged)

 public:
  using QObject::QObject;

  double barWidth() const { return barWidth_; }
  double barHeight() const { return barHeight_; }
  double duration() const { return duration_; }
  double handleWidth() const { return handleWidth_; }
  double trimStart() const { return trimStart_; }
  double trimEnd() const { return trimEnd_; }
  double playhead() const { return playhead_; }
  double frameInterval() const { return frameInterval_; }
  void setBarWidth(double value) { assign(barWidth_, value); }
  void setBarHeight(double value) { assign(barHeight_, value); }
  void setDuration(double value) { assign(duration_, value); }
  void setHandleWidth(double value) { assign(handleWidth_, value); }
  void setTrimStart(double value) { assign(trimStart_, value); }
  void setTrimEnd(double value) { assign(trimEnd_, value); }
  void setPlayhead(double value) { assign(playhead_, value); }
  void setFrameInterval(double value) { assign(frameInterval_, value); }

  double startX() const { return geometry().x(trimStart_); }
  double endX() const { return geometry().x(trimEnd_); }
  double playX() const { return geometry().x(playhead_); }
  double selectionWidth() const;
  double midY() const { return geometry().midY(); }
  // The grid's cell: an eighth of the bar, at least 42.
  double gridSpacing() const;
  QString accessibleValue() const;

  // The time under a pointer x in the bar's coordinates.
  Q_INVOKABLE double timeAt(double pointerX) const { return geometry().time(pointerX); }

  // Where a key press sends each part (`TrimKeyStep`); not a number for a key that is not the
  // bar's. A handle stops the shortest trim short of the other.
  Q_INVOKABLE double startKeyTarget(int key, int modifiers) const;
  Q_INVOKABLE double endKeyTarget(int key, int modifiers) const;
  Q_INVOKABLE double playheadKeyTarget(int key, int modifiers) const;

 signals:
  void layoutChanged();

 private:
  TrimSelectionGeometry geometry() const { return {barWidth_, barHeight_, duration_, handleWidth_}; }
  void assign(double& field, double value) {
    if (field == value) return;
    field = value;
    emit layoutChanged();
  }

  double barWidth_ = 0;
  double barHeight_ = 0;
  double duration_ = 0;
  double handleWidth_ = 10;
  double trimStart_ = 0;
  double trimEnd_ = 0;
  double playhead_ = 0;
  double frameInterval_ = 1.0 / 30;
};

}  // namespace zividadaz::app
