#include "app/shell/desktop/DesktopPortalSettings.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

namespace zividadaz::app {

namespace {

constexpr int kPortalTimeoutMs = 250;

}  // namespace

std::optional<QVariant> DesktopPortalSettings::read(const QDBusConnection& bus, const QString& group,
                                                    const QString& key) {
  if (!bus.isConnected() || bus.interface() == nullptr || !bus.interface()->isServiceRegistered(kService)) {
    return std::nullopt;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
  call << group << key;
  const QDBusMessage reply = bus.call(call, QDBus::Block, kPortalTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
  return unwrap(reply.arguments().constFirst());
}

QVariant DesktopPortalSettings::unwrap(QVariant value) {
  while (value.canConvert<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
  return value;
}

}  // namespace zividadaz::app
