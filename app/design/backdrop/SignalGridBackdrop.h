#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQmlIntegration>

#include "app/design/backdrop/SignalGrid.h"

namespace zividadaz::app {

// A measuring grid of thin `grid`-coloured lines over the whole item, heavier every few cells.
// The properties read back clamped (see SignalGridSettings). Main thread.
class SignalGridBackdrop : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY settingsChanged)
  Q_PROPERTY(int majorEvery READ majorEvery WRITE setMajorEvery NOTIFY settingsChanged)
  Q_PROPERTY(double lineOpacity READ lineOpacity WRITE setLineOpacity NOTIFY settingsChanged)

 public:
  explicit SignalGridBackdrop(QQuickItem* parent = nullptr);

  double spacing() const { return settings_.spacing; }
  int majorEvery() const { return settings_.majorEvery; }
  double lineOpacity() const { return settings_.lineOpacity; }
  void setSpacing(double spacing);
  void setMajorEvery(int majorEvery);
  void setLineOpacity(double lineOpacity);

  // On the render thread under a threaded render loop (the GUI thread blocked): reads only the
  // colours taken on the GUI thread, never the palette.
  void paint(QPainter* painter) override;

 signals:
  void settingsChanged();

 private:
  void apply(const SignalGridSettings& settings);
  // Takes the lines' colours from the palette; GUI thread.
  void takeColours();

  SignalGridSettings settings_;
  QColor majorColour_;
  QColor minorColour_;
};

}  // namespace zividadaz::app
