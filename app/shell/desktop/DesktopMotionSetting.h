#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <optional>

namespace zividadaz::app {

class XSettingsWatch;

// The desktop's reduce-motion wish, fed to `MotionPreference`: the settings portal's
// `org.gnome.desktop.interface` `enable-animations` where a portal states it, else the X11
// settings manager's `Gtk/EnableAnimations`; followed live through the portal's change signal and
// the manager's new blocks. Where neither states a wish, the preference is left as it is. Main
// thread.
class DesktopMotionSetting : public QObject {
  Q_OBJECT

 public:
  // `xsettings` may be null (no X11 fallback); it must outlive this object.
  DesktopMotionSetting(QDBusConnection bus, XSettingsWatch* xsettings, QObject* parent = nullptr);

  // Whether the desktop asks for less motion now; none when no source says.
  std::optional<bool> reduceMotion() const;

 private slots:
  // The portal's SettingChanged(group, key, value), taken whole: a slot with a variant argument
  // is not connected by Qt 6.4's D-Bus.
  void portalSettingChanged(const QDBusMessage& change);

 private:
  void apply();

  QDBusConnection bus_;
  XSettingsWatch* xsettings_;
  // What the portal last said of animations; none when it said nothing.
  std::optional<bool> portalAnimations_;
};

}  // namespace zividadaz::app
