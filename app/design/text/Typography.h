#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace zividadaz::app {

// Fonts of the interface. Sizes are given in points with 1 point = 1 pixel and may be fractional
// (11.5); Qt's pixel sizes are whole numbers, so the size goes in as a point size scaled by the
// screen's logical resolution. Inter first, DejaVu Sans where Inter lacks a glyph or is missing.
class Typography : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

  Q_PROPERTY(QString family READ family CONSTANT)

 public:
  using QObject::QObject;

  QString family() const;

  // `weight` is a QFont::Weight (QML: Font.Normal, Font.Medium, Font.DemiBold ...); letter
  // spacing is in pixels.
  Q_INVOKABLE QFont font(double size, int weight = QFont::Normal, double letterSpacing = 0) const;
  // The same with every character one width (DejaVu Sans Mono), for values that change in place,
  // shortcut labels and other code-like text.
  Q_INVOKABLE QFont monospacedFont(double size, int weight = QFont::Normal) const;

  static QFont makeFont(double size, QFont::Weight weight, double letterSpacing = 0);
};

}  // namespace zividadaz::app
