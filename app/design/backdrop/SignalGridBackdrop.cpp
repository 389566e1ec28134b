#include "app/design/backdrop/SignalGridBackdrop.h"

#include <QPainter>

#include "app/design/color/RivudadiRudozi.h"

namespace zividadaz::app {

SignalGridBackdrop::SignalGridBackdrop(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  takeColours();
  connect(&RivudadiRudozi::shared(), &RivudadiRudozi::appearanceChanged, this, [this] {
    takeColours();
    update();
  });
}

void SignalGridBackdrop::setSpacing(double spacing) {
  apply(SignalGridSettings::make(spacing, settings_.majorEvery, settings_.lineOpacity));
}

void SignalGridBackdrop::setMajorEvery(int majorEvery) {
  apply(SignalGridSettings::make(settings_.spacing, majorEvery, settings_.lineOpacity));
}

void SignalGridBackdrop::setLineOpacity(double lineOpacity) {
  apply(SignalGridSettings::make(settings_.spacing, settings_.majorEvery, lineOpacity));
}

void SignalGridBackdrop::apply(const SignalGridSettings& settings) {
  if (settings == settings_) return;
  settings_ = settings;
  takeColours();
  update();
  emit settingsChanged();
}

void SignalGridBackdrop::takeColours() {
  const RivudadiRudozi& palette = RivudadiRudozi::shared();
  const QColor base = palette.colour(PaletteColor::grid);
  majorColour_ = palette.withOpacity(base, settings_.lineOpacity);
  minorColour_ = palette.withOpacity(base, 0.55 * settings_.lineOpacity);
}

void SignalGridBackdrop::paint(QPainter* painter) {
  const QPen majorPen(majorColour_, 1);
  const QPen minorPen(minorColour_, 0.5);
  const double w = width();
  const double h = height();
  const GridLines lines = gridLines(w, h, settings_.spacing, settings_.majorEvery);
  painter->setRenderHint(QPainter::Antialiasing);
  for (const GridLine& line : lines.vertical) {
    painter->setPen(line.major ? majorPen : minorPen);
    painter->drawLine(QPointF(line.position, 0), QPointF(line.position, h));
  }
  for (const GridLine& line : lines.horizontal) {
    painter->setPen(line.major ? majorPen : minorPen);
    painter->drawLine(QPointF(0, line.position), QPointF(w, line.position));
  }
}

}  // namespace zividadaz::app
