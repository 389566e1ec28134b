#pragma once

#include <QDBusConnection>
#include <QString>
#include <QVariant>

#include <optional>

namespace zividadaz::app {

// The desktop's settings portal (org.freedesktop.portal.Settings) on a session bus: the one place
// that knows its names and the extra wrapping of its values.
struct DesktopPortalSettings {
  static constexpr const char* kService = "org.freedesktop.portal.Desktop";
  static constexpr const char* kPath = "/org/freedesktop/portal/desktop";
  static constexpr const char* kInterface = "org.freedesktop.portal.Settings";
  static constexpr const char* kChangedSignal = "SettingChanged";

  // The value of `key` in `group`; none when no portal runs, it does not answer within a quarter
  // of a second (start-up does not wait for it), or it knows no such setting.
  static std::optional<QVariant> read(const QDBusConnection& bus, const QString& group, const QString& key);

  // The portal wraps a value once more than its method's signature says.
  static QVariant unwrap(QVariant value);
};

}  // namespace zividadaz::app
