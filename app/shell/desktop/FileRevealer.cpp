#include "app/shell/desktop/FileRevealer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <system_error>
#include <utility>

#include "app/design/color/DialogPalette.h"
#include "app/design/color/RivudadiRudozi.h"

namespace zividadaz::app {

namespace {

constexpr auto kFileManagerService = "org.freedesktop.FileManager1";

// `ShowFolders` opens a folder itself; `ShowItems` opens the folder an item is in, the item selected.
bool showInFileManager(const QUrl& item, bool isFolder) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || bus.interface() == nullptr ||
      !bus.interface()->isServiceRegistered(kFileManagerService)) {
    return false;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(kFileManagerService, "/org/freedesktop/FileManager1",
                                                     kFileManagerService, isFolder ? "ShowFolders" : "ShowItems");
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
  std::error_code error;
  const bool isFolder = std::filesystem::is_directory(item, error);
  if (showInFileManager(QUrl::fromLocalFile(path), isFolder)) return;
  // A folder is opened itself, not the one it is in.
  const std::filesystem::path folder = isFolder || !item.has_parent_path() ? item : item.parent_path();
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

// The notice as rich text: the path on a line of its own that never breaks inside a name.
QString FileRevealer::noticeMarkup(const QString& detail) {
  QString markup = detail.toHtmlEscaped();
  const qsizetype open = markup.indexOf(QStringLiteral("“"));
  const qsizetype close = markup.indexOf(QStringLiteral("”"), open + 1);
  if (open < 0 || close < 0) return markup;
  // The quoted path with the full stop after it, if any.
  const qsizetype end = close + 1 < markup.size() && markup.at(close + 1) == u'.' ? close + 2 : close + 1;
  return markup.left(open).trimmed() + QStringLiteral("<br><nobr>") + markup.mid(open, end - open) +
         QStringLiteral("</nobr><br>") + markup.mid(end).trimmed();
}

// xdg-open ends with a non-zero status when no program opens folders; one that keeps running
// (a handler it waits for) opened the folder. The process has no parent: Qt would kill the file
// manager it became when the application quits.
void FileRevealer::openWithDesktopOpener(const QString& folder, std::function<void(bool opened)> done) {
  // Without the opener the answer is known now: the notice comes at once, not after a start that fails.
  if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) {
    done(false);
    return;
  }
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
  // One notice at a time: another click replaces it rather than stacking a second box.
  static QPointer<QMessageBox> shown;
  if (shown) shown->close();
  // Not modal: the user reads it and goes on; it deletes itself when closed.
  auto* box = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::Ok);
  box->setTextFormat(Qt::RichText);
  box->setInformativeText(noticeMarkup(detail));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setPalette(dialogPalette(RivudadiRudozi::shared()));
  // Wide enough for the path on its line: the label would break it at its slashes otherwise.
  const qsizetype open = detail.indexOf(QStringLiteral("“"));
  const qsizetype close = detail.indexOf(QStringLiteral("”"), open + 1);
  if (open >= 0 && close > open) {
    const int pathWidth = box->fontMetrics().horizontalAdvance(detail.mid(open, close - open + 2)) + 8;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int widest = screen != nullptr ? screen->availableGeometry().width() * 3 / 4 : pathWidth;
    // Set on the label itself: a style sheet would take over the drawing and drop the palette.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
      label->setMinimumWidth(std::min(pathWidth, widest));
    }
  }
  // Over the window that asked, as its dialog, in the application's colours.
  if (QWindow* asking = QGuiApplication::focusWindow()) {
    box->winId();
    box->windowHandle()->setTransientParent(asking);
    box->adjustSize();
    box->move(asking->geometry().center() - QPoint(box->width() / 2, box->height() / 2));
  }
  shown = box;
  box->open();
}

}  // namespace zividadaz::app
