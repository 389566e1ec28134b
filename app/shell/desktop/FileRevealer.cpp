#include "app/shell/desktop/FileRevealer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <utility>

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

FileRevealer::FileRevealer(Opener opener, Notice notice, QObject* parent)
    : QObject(parent),
      opener_(opener ? std::move(opener)
                     : Opener([this](const QString& folder, std::function<void(bool)> done) {
                         openWithDesktopOpener(folder, std::move(done));
                       })),
      notice_(notice ? std::move(notice) : showNotice) {}

void FileRevealer::reveal(const std::filesystem::path& item) {
  const QString path = QString::fromStdString(item.string());
  if (showInFileManager(QUrl::fromLocalFile(path))) return;
  const std::filesystem::path folder = item.has_parent_path() ? item.parent_path() : item;
  const QString folderPath = QString::fromStdString(folder.string());
  const QPointer<FileRevealer> self(this);
  opener_(folderPath, [self, folderPath](bool opened) {
    if (self && !opened) self->notice_(QString::fromLatin1(kFailureTitle), failureDetail(folderPath));
  });
}

QString FileRevealer::failureDetail(const QString& folder) {
  return QStringLiteral("No file manager opened “%1”. Open the folder from your file manager, or install one "
                        "that opens folders (xdg-open uses it).")
      .arg(folder);
}

// xdg-open ends with a non-zero status when no program opens folders; one that keeps running
// (a handler it waits for) opened the folder. The process has no parent: Qt would kill the file
// manager it became when the application quits.
void FileRevealer::openWithDesktopOpener(const QString& folder, std::function<void(bool opened)> done) {
  auto* process = new QProcess();
  auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
  const auto finish = [process, answer](bool opened) {
    if (const std::function<void(bool)> once = std::exchange(*answer, {})) once(opened);
    process->deleteLater();
  };
  connect(process, &QProcess::errorOccurred, process, [finish](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) finish(false);
  });
  connect(process, &QProcess::finished, process, [finish](int exitCode, QProcess::ExitStatus status) {
    finish(status == QProcess::NormalExit && exitCode == 0);
  });
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  process->start(QStringLiteral("xdg-open"), {folder});
}

void FileRevealer::showNotice(const QString& title, const QString& detail) {
  // Not modal: the user reads it and goes on; it deletes itself when closed.
  auto* box = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::Ok);
  box->setInformativeText(detail);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace zividadaz::app
