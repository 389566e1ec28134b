#include "app/recorder/capture/LogindSleepInhibitor.h"

#include <fcntl.h>

#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>

#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz::app {

LogindSleepInhibitor LogindSleepInhibitor::acquire(const QDBusConnection& systemBus, const QString& why) {
  const RecoverableFailureLog log("ZividadazApp", "LogindSleepInhibitor");
  QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
                                                    QStringLiteral("/org/freedesktop/login1"),
                                                    QStringLiteral("org.freedesktop.login1.Manager"),
                                                    QStringLiteral("Inhibit"));
  call << QStringLiteral("sleep") << QStringLiteral("Zividadaz") << why << QStringLiteral("delay");
  const QDBusMessage reply = QDBusConnection(systemBus).call(call, QDBus::Block, 2000);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
    log.log("acquire.inhibit", reply.errorMessage().isEmpty() ? std::string("logind gave no lock")
                                                              : reply.errorMessage().toStdString());
    return {};
  }
  const auto descriptor = qvariant_cast<QDBusUnixFileDescriptor>(reply.arguments().front());
  // The reply's descriptor goes with the reply; the lock keeps a copy of its own.
  const int lock = descriptor.isValid() ? ::fcntl(descriptor.fileDescriptor(), F_DUPFD_CLOEXEC, 0) : -1;
  if (lock < 0) {
    log.log("acquire.inhibit", "logind's answer carries no lock");
    return {};
  }
  return LogindSleepInhibitor(lock);
}

LogindSleepInhibitor LogindSleepInhibitor::whileWritingRecording() {
  return acquire(QDBusConnection::systemBus(), QStringLiteral("Writing the recording"));
}

}  // namespace zividadaz::app
