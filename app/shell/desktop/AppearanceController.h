#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>



#include <functional>
#include <memory>
#include <optional>

#include "app/design/color/DynamicColor.h"
#include "app/shell/AppAppearanceMode.h"

class QSettings;

namespace zividadaz::app {

// The appearance preference of every window: kept in the settings under
// "zividadaz.appearance.mode" ("system", "light" or "dark"; any other text reads as "system") and
// applied to the app-wide palette, so all windows repaint at once. "system" follows the desktop:
// the portal's colour scheme where a portal runs, else the lightness of Qt's palette. Main thread.
class AppearanceController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The application creates the one appearance controller.")
  Q_PROPERTY(QString mode READ modeText WRITE setModeText NOTIFY modeChanged)

 public:
  static constexpr const char* kSettingsKey = "zividadaz.appearance.mode";
  // The desktop's preference; none when it states none.
  using DesktopProbe = std::function<std::optional<Appearance>()>;

  // Applies the stored mode at once; later changes of the desktop are followed while the mode
  // is "system".
  explicit AppearanceController(std::unique_ptr<QSettings> settings, DesktopProbe probe = probeDesktop,
                                QObject* parent = nullptr);
  ~AppearanceController() override;

  AppAppearanceMode mode() const;
  QString modeText() const;
  void setMode(AppAppearanceMode mode);
  // An unknown text stores "system".
  void setModeText(const QString& text);

  // The appearance the palette shows now.
  Appearance resolvedAppearance() const;

  // The portal's "org.freedesktop.appearance" colour scheme, else the application palette.
  static std::optional<Appearance> probeDesktop();

 signals:
  void modeChanged();

 private slots:
  // The portal's SettingChanged(group, key, value), taken whole: a slot with a variant argument
  // is not connected by Qt 6.4's D-Bus.
  void desktopSettingChanged(const QDBusMessage& change);

 private:
  void apply();

  std::unique_ptr<QSettings> settings_;
  DesktopProbe probe_;
};

}  // namespace zividadaz::app
