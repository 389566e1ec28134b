#include "app/shell/entry/FileRevealer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QStringList>
#include <QUrl>

namespace zividadaz::app {

namespace {

constexpr auto kFileManagerService = "org.freedesktop.FileManager1";

bool showInFileManager(const QUrl& item) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || bus.interface() == nullptr ||
      !bus.interface()->isServiceRegistered(kFileManagerService)) {
    return false;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(kFileManagerService, "/org/freedesktop/FileManager1",
                                                     kFileManagerService, "ShowItems");
  call << QStringList{item.toString()} << QString();
  // Not waited for: the file manager may take its time to come up.
  return bus.send(call);
}

}  // namespace

void FileRevealer::reveal(const std::filesystem::path& item) {
  const QString path = QString::fromStdString(item.string());
  if (showInFileManager(QUrl::fromLocalFile(path))) return;
  const std::filesystem::path folder = item.has_parent_path() ? item.parent_path() : item;
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
}

}  // namespace zividadaz::app
