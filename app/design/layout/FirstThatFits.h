#pragma once

#include <QList>
#include <QObject>
#include <QtQmlIntegration>

namespace zividadaz::app {

// The fit-to-space choice among alternative layouts of the same content: the first layout whose
// ideal width fits the width offered, else the last one. Layouts are listed by their ideal
// widths, best first. Main thread, like every QML object.
class FirstThatFits : public QObject {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(QList<qreal> idealWidths READ idealWidths WRITE setIdealWidths NOTIFY idealWidthsChanged)
  Q_PROPERTY(qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY availableWidthChanged)
  Q_PROPERTY(int chosenIndex READ chosenIndex NOTIFY chosenIndexChanged)

 public:
  using QObject::QObject;

  // -1 only for an empty list.
  static int choose(const QList<qreal>& idealWidths, qreal availableWidth);

  QList<qreal> idealWidths() const { return idealWidths_; }
  void setIdealWidths(const QList<qreal>& widths);
  qreal availableWidth() const { return availableWidth_; }
  void setAvailableWidth(qreal width);
  int chosenIndex() const { return chosenIndex_; }

 signals:
  void idealWidthsChanged();
  void availableWidthChanged();
  void chosenIndexChanged();

 private:
  void update();

  QList<qreal> idealWidths_;
  qreal availableWidth_ = 0;
  int chosenIndex_ = -1;
};

}  // namespace zividadaz::app
