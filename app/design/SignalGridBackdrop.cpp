#include "app/design/SignalGridBackdrop.h"

#include <QPainter>

#include "app/design/RivudadiRudozi.h"

namespace zividadaz::app {

SignalGridBackdrop::SignalGridBackdrop(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  connect(&RivudadiRudozi::shared(), &RivudadiRudozi::appearanceChanged, this, [this] { update(); });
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
  update();
  emit settingsChanged();
}

void SignalGridBackdrop::paint(QPainter* painter) {
  const QColor base = RivudadiRudozi::shared().colour(PaletteColor::grid);
  const QColor major = RivudadiRudozi::shared().withOpacity(base, settings_.lineOpacity);
  const QColor minor = RivudadiRudozi::shared().withOpacity(base, 0.55 * settings_.lineOpacity);
  const QPen majorPen(major, 1);
  const QPen minorPen(minor, 0.5);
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
