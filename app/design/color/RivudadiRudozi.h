#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QtQmlIntegration>

#include "app/design/color/DesignColor.h"
#include "app/design/color/DynamicColor.h"
#include "app/design/color/HexColor.h"
#include "app/design/color/PaletteColor.h"

class QJSEngine;
class QQmlEngine;

namespace zividadaz::app {

QColor toQColor(const HexColor& colour);

// The app-wide palette: 27 appearance-dependent colours resolved for the one appearance of the
// whole application. Every engine sees the same instance, so switching the appearance repaints
// every window at once. Lives on the Qt main thread.
class RivudadiRudozi : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

  Q_PROPERTY(ColorScheme appearance READ appearance WRITE setAppearance NOTIFY appearanceChanged)
  Q_PROPERTY(QStringList entryNames READ entryNames CONSTANT)
  Q_PROPERTY(QColor background READ background NOTIFY appearanceChanged)
  Q_PROPERTY(QColor backgroundTop READ backgroundTop NOTIFY appearanceChanged)
  Q_PROPERTY(QColor backgroundBottom READ backgroundBottom NOTIFY appearanceChanged)
  Q_PROPERTY(QColor backgroundBeam READ backgroundBeam NOTIFY appearanceChanged)
  Q_PROPERTY(QColor workspace READ workspace NOTIFY appearanceChanged)
  Q_PROPERTY(QColor panelBackground READ panelBackground NOTIFY appearanceChanged)
  Q_PROPERTY(QColor panelElevated READ panelElevated NOTIFY appearanceChanged)
  Q_PROPERTY(QColor panelSecondary READ panelSecondary NOTIFY appearanceChanged)
  Q_PROPERTY(QColor panelBorder READ panelBorder NOTIFY appearanceChanged)
  Q_PROPERTY(QColor panelHighlight READ panelHighlight NOTIFY appearanceChanged)
  Q_PROPERTY(QColor panelGlow READ panelGlow NOTIFY appearanceChanged)
  Q_PROPERTY(QColor insetBackground READ insetBackground NOTIFY appearanceChanged)
  Q_PROPERTY(QColor insetBorder READ insetBorder NOTIFY appearanceChanged)
  Q_PROPERTY(QColor fieldBackground READ fieldBackground NOTIFY appearanceChanged)
  Q_PROPERTY(QColor fieldBorder READ fieldBorder NOTIFY appearanceChanged)
  Q_PROPERTY(QColor fieldFocus READ fieldFocus NOTIFY appearanceChanged)
  Q_PROPERTY(QColor grid READ grid NOTIFY appearanceChanged)
  Q_PROPERTY(QColor primaryText READ primaryText NOTIFY appearanceChanged)
  Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY appearanceChanged)
  Q_PROPERTY(QColor tertiaryText READ tertiaryText NOTIFY appearanceChanged)
  Q_PROPERTY(QColor accent READ accent NOTIFY appearanceChanged)
  Q_PROPERTY(QColor accentStrong READ accentStrong NOTIFY appearanceChanged)
  Q_PROPERTY(QColor accentCool READ accentCool NOTIFY appearanceChanged)
  Q_PROPERTY(QColor success READ success NOTIFY appearanceChanged)
  Q_PROPERTY(QColor warning READ warning NOTIFY appearanceChanged)
  Q_PROPERTY(QColor danger READ danger NOTIFY appearanceChanged)
  Q_PROPERTY(QColor shadow READ shadow NOTIFY appearanceChanged)

 public:
  // QML's face of `Appearance`; enum keys in QML must start upper case.
  enum ColorScheme { Light, Dark };
  Q_ENUM(ColorScheme)

  // The one instance, created on first use on the main thread.
  static RivudadiRudozi& shared();
  static RivudadiRudozi* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

  ColorScheme appearance() const;
  // Any value other than Dark is the light appearance.
  void setAppearance(ColorScheme appearance);
  Appearance resolvedAppearance() const { return appearance_; }

  // The appearance a QML number stands for: only Dark is dark, any other number is light.
  static Appearance appearanceFromQml(int scheme);

  QColor colour(PaletteColor entry) const;

  // A fixed colour that does not follow the appearance.
  Q_INVOKABLE QColor hex(const QString& text) const;
  // `colour` with its own alpha multiplied by `opacity`.
  Q_INVOKABLE QColor withOpacity(const QColor& colour, double opacity) const;
  // `colour` with its alpha set to `alpha` (1: opaque, whatever its own alpha).
  Q_INVOKABLE QColor withAlpha(const QColor& colour, double alpha) const;

  QStringList entryNames() const;

  QColor background() const { return colour(PaletteColor::background); }
  QColor backgroundTop() const { return colour(PaletteColor::backgroundTop); }
  QColor backgroundBottom() const { return colour(PaletteColor::backgroundBottom); }
  QColor backgroundBeam() const { return colour(PaletteColor::backgroundBeam); }
  QColor workspace() const { return colour(PaletteColor::workspace); }
  QColor panelBackground() const { return colour(PaletteColor::panelBackground); }
  QColor panelElevated() const { return colour(PaletteColor::panelElevated); }
  QColor panelSecondary() const { return colour(PaletteColor::panelSecondary); }
  QColor panelBorder() const { return colour(PaletteColor::panelBorder); }
  QColor panelHighlight() const { return colour(PaletteColor::panelHighlight); }
  QColor panelGlow() const { return colour(PaletteColor::panelGlow); }
  QColor insetBackground() const { return colour(PaletteColor::insetBackground); }
  QColor insetBorder() const { return colour(PaletteColor::insetBorder); }
  QColor fieldBackground() const { return colour(PaletteColor::fieldBackground); }
  QColor fieldBorder() const { return colour(PaletteColor::fieldBorder); }
  QColor fieldFocus() const { return colour(PaletteColor::fieldFocus); }
  QColor grid() const { return colour(PaletteColor::grid); }
  QColor primaryText() const { return colour(PaletteColor::primaryText); }
  QColor secondaryText() const { return colour(PaletteColor::secondaryText); }
  QColor tertiaryText() const { return colour(PaletteColor::tertiaryText); }
  QColor accent() const { return colour(PaletteColor::accent); }
  QColor accentStrong() const { return colour(PaletteColor::accentStrong); }
  QColor accentCool() const { return colour(PaletteColor::accentCool); }
  QColor success() const { return colour(PaletteColor::success); }
  QColor warning() const { return colour(PaletteColor::warning); }
  QColor danger() const { return colour(PaletteColor::danger); }
  QColor shadow() const { return colour(PaletteColor::shadow); }

 signals:
  void appearanceChanged();

 private:
  RivudadiRudozi() = default;

  Appearance appearance_ = Appearance::light;
};

}  // namespace zividadaz::app
