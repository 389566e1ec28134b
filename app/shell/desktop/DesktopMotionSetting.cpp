#include "app/shell/desktop/DesktopMotionSetting.h"

#include <utility>

#include "app/design/accessibility/MotionPreference.h"
#include "app/shell/desktop/DesktopPortalSettings.h"
#include "app/shell/desktop/XSettingsBlock.h"
#include "app/shell/desktop/XSettingsWatch.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {

namespace {

constexpr auto kInterfaceGroup = "org.gnome.desktop.interface";
constexpr auto kAnimationsKey = "enable-animations";
constexpr auto kXSettingsAnimations = "Gtk/EnableAnimations";

std::optional<bool> animationsFlag(const QVariant& value) {
  if (value.typeId() != QMetaType::Bool) return std::nullopt;
  return value.toBool();
}

}  // namespace

DesktopMotionSetting::DesktopMotionSetting(QDBusConnection bus, XSettingsWatch* xsettings, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), xsettings_(xsettings) {
  assertMainThread("DesktopMotionSetting");
  bus_.connect(DesktopPortalSettings::kService, DesktopPortalSettings::kPath, DesktopPortalSettings::kInterface,
               DesktopPortalSettings::kChangedSignal, this, SLOT(portalSettingChanged(QDBusMessage)));
  if (const std::optional<QVariant> value = DesktopPortalSettings::read(
          bus_, QString::fromLatin1(kInterfaceGroup), QString::fromLatin1(kAnimationsKey))) {
    portalAnimations_ = animationsFlag(*value);
  }
  if (xsettings_ != nullptr) connect(xsettings_, &XSettingsWatch::changed, this, &DesktopMotionSetting::apply);
  apply();
}

std::optional<bool> DesktopMotionSetting::reduceMotion() const {
  if (portalAnimations_) return !*portalAnimations_;
  if (xsettings_ == nullptr) return std::nullopt;
  const std::optional<std::vector<std::uint8_t>> block = xsettings_->block();
  if (!block) return std::nullopt;
  const std::optional<std::int32_t> animations = XSettingsBlock::integer(*block, kXSettingsAnimations);
  if (!animations) return std::nullopt;
  return *animations == 0;
}

void DesktopMotionSetting::portalSettingChanged(const QDBusMessage& change) {
  const QList<QVariant> arguments = change.arguments();
  if (arguments.size() != 3 || arguments[0].toString() != QLatin1String(kInterfaceGroup) ||
      arguments[1].toString() != QLatin1String(kAnimationsKey)) {
    return;
  }
  portalAnimations_ = animationsFlag(DesktopPortalSettings::unwrap(arguments[2]));
  apply();
}

void DesktopMotionSetting::apply() {
  if (const std::optional<bool> reduce = reduceMotion()) MotionPreference::shared().setReduceMotion(*reduce);
}

}  // namespace zividadaz::app
