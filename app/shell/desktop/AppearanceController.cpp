#include "app/shell/desktop/AppearanceController.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QPalette>
#include <QSettings>

#include <utility>

#include "app/design/color/RivudadiRudozi.h"
#include "app/shell/desktop/DesktopPortalSettings.h"
#include "app/support/MainThread.h"
#include "engine/support/values/EnumTable.h"

namespace zividadaz::app {

namespace {

constexpr auto kAppearanceGroup = "org.freedesktop.appearance";
constexpr auto kColorSchemeKey = "color-scheme";

// The portal's colour scheme: 1 prefers dark, 2 prefers light, 0 states nothing.
std::optional<Appearance> schemeAppearance(uint scheme) {
  if (scheme == 1) return Appearance::dark;
  if (scheme == 2) return Appearance::light;
  return std::nullopt;
}

std::optional<Appearance> portalAppearance() {
  const std::optional<QVariant> value = DesktopPortalSettings::read(
      QDBusConnection::sessionBus(), QString::fromLatin1(kAppearanceGroup), QString::fromLatin1(kColorSchemeKey));
  if (!value) return std::nullopt;
  bool ok = false;
  const uint scheme = value->toUInt(&ok);
  return ok ? schemeAppearance(scheme) : std::nullopt;
}

}  // namespace

AppearanceController::AppearanceController(std::unique_ptr<QSettings> settings, DesktopProbe probe, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), probe_(std::move(probe)) {
  assertMainThread("AppearanceController");
  QDBusConnection::sessionBus().connect(DesktopPortalSettings::kService, DesktopPortalSettings::kPath,
                                        DesktopPortalSettings::kInterface, DesktopPortalSettings::kChangedSignal, this,
                                        SLOT(desktopSettingChanged(QDBusMessage)));
  apply();
}

AppearanceController::~AppearanceController() = default;

AppAppearanceMode AppearanceController::mode() const {
  const std::string stored = settings_->value(kSettingsKey, QStringLiteral("system")).toString().toStdString();
  return fromRaw<AppAppearanceMode>(stored).value_or(AppAppearanceMode::system);
}

QString AppearanceController::modeText() const { return QString::fromLatin1(rawValue(mode()).data(), qsizetype(rawValue(mode()).size())); }

void AppearanceController::setMode(AppAppearanceMode mode) {
  settings_->setValue(kSettingsKey, QString::fromLatin1(rawValue(mode).data(), qsizetype(rawValue(mode).size())));
  settings_->sync();
  apply();
  emit modeChanged();
}

void AppearanceController::setModeText(const QString& text) {
  setMode(fromRaw<AppAppearanceMode>(text.toStdString()).value_or(AppAppearanceMode::system));
}

Appearance AppearanceController::resolvedAppearance() const {
  return RivudadiRudozi::shared().resolvedAppearance();
}

std::optional<Appearance> AppearanceController::probeDesktop() {
  if (const std::optional<Appearance> portal = portalAppearance()) return portal;
  const QColor window = QGuiApplication::palette().color(QPalette::Window);
  return window.lightness() < 128 ? Appearance::dark : Appearance::light;
}

void AppearanceController::desktopSettingChanged(const QDBusMessage& change) {
  const QList<QVariant> arguments = change.arguments();
  if (arguments.size() == 3 && arguments[0].toString() == QLatin1String(kAppearanceGroup) &&
      arguments[1].toString() == QLatin1String(kColorSchemeKey)) {
    apply();
  }
}

void AppearanceController::apply() {
  Appearance appearance = Appearance::light;
  switch (mode()) {
    case AppAppearanceMode::light:
      break;
    case AppAppearanceMode::dark:
      appearance = Appearance::dark;
      break;
    case AppAppearanceMode::system:
      appearance = (probe_ ? probe_() : std::nullopt).value_or(Appearance::light);
      break;
  }
  RivudadiRudozi::shared().setAppearance(appearance == Appearance::dark ? RivudadiRudozi::Dark
                                                                        : RivudadiRudozi::Light);
}

}  // namespace zividadaz::app
