#include "app/editor/inspector/framing/QuickFileDialogImagePicker.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <utility>

#include "app/design/color/DialogPalette.h"
#include "app/design/color/RivudadiRudozi.h"
#include "app/support/MainThread.h"

namespace zividadaz::app {
namespace {

constexpr const char* kPickerOwner = "QuickFileDialogImagePicker";

// FileDialog.OpenFile: one file that exists.
constexpr const char* kDialogSource = R"(
import QtQuick
import QtQuick.Dialogs
FileDialog {
    title: "Choose a Background Image"
    fileMode: FileDialog.OpenFile
    modality: Qt.ApplicationModal
}
)";

}  // namespace

QString QuickFileDialogImagePicker::nameFilter() {
  // The catalog's own list, then the usual types the system's registry also calls pictures.
  return QStringLiteral("Images (*.png *.jpg *.jpeg *.heic *.webp *.tif *.tiff *.gif *.bmp *.PNG *.JPG *.JPEG)");
}

QUrl QuickFileDialogImagePicker::startFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  const bool hasPictures = !pictures.isEmpty() && QFileInfo(pictures).isDir();
  return QUrl::fromLocalFile(hasPictures ? pictures : QDir::homePath());
}

QuickFileDialogImagePicker::QuickFileDialogImagePicker(QQmlEngine& engine, QObject* dialogParent, QObject* parent)
    : QObject(parent), engine_(engine), dialogParent_(dialogParent) {
  assertMainThread(kPickerOwner);
}

void QuickFileDialogImagePicker::pickImage(Chosen chosen) {
  assertMainThread(kPickerOwner);
  if (dialog_ != nullptr) return;
  QQmlComponent component(&engine_);
  component.setData(kDialogSource, QUrl(QStringLiteral("qrc:/zividadaz/editor/BackgroundImageDialog.qml")));
  QObject* dialog = component.beginCreate(engine_.rootContext());
  if (dialog == nullptr) {
    qWarning("QuickFileDialogImagePicker: %s", qPrintable(component.errorString()));
    chosen(std::nullopt);
    return;
  }
  // The dialog finds its window through its parent item when it is completed.
  dialog->setParent(dialogParent_ != nullptr ? dialogParent_.data() : this);
  if (auto* item = qobject_cast<QQuickItem*>(dialogParent_.data()); item != nullptr && item->window() != nullptr) {
    dialog->setProperty("parentWindow", QVariant::fromValue<QWindow*>(item->window()));
  }
  dialog->setProperty("acceptLabel", QString::fromLatin1(kAcceptLabel));
  dialog->setProperty("nameFilters", QStringList{nameFilter()});
  dialog->setProperty("currentFolder", startFolder());
  component.completeCreate();
  dialog_ = dialog;
  pending_ = std::move(chosen);
  // The dialog type is Qt Quick's own; its signals are reached by name.
  connect(dialog, SIGNAL(accepted()), this, SLOT(dialogAccepted()));
  connect(dialog, SIGNAL(rejected()), this, SLOT(dialogRejected()));
  QMetaObject::invokeMethod(dialog, "open");
  paintInAppColours(dialog);
}

// Where the desktop has no dialog of its own, Qt Quick draws one in the window in its style's
// light colours: it takes the application's, so it is dark in the dark appearance too.
void QuickFileDialogImagePicker::paintInAppColours(QObject* dialog) {
  const auto* host = qobject_cast<QQuickItem*>(dialogParent_.data());
  QQuickWindow* window = host != nullptr ? host->window() : nullptr;
  if (window == nullptr || dialog == nullptr) return;
  const QPalette colours = dialogPalette(RivudadiRudozi::shared());
  for (QObject* popup : window->findChildren<QObject*>()) {
    if (!popup->inherits("QQuickFileDialogImpl")) continue;
    if (auto* palette = popup->property("palette").value<QObject*>()) paintQuickPalette(*palette, colours);
    for (const char* part : {"header", "contentItem", "footer"}) {
      paintControls(popup->property(part).value<QQuickItem*>(), colours);
    }
  }
}

// Qt 6.4 leaves the controls of the dialog's footer (the filter and its label) in the style's
// colours: every control takes the dialog's itself. The path bar's ground is white whatever the
// palette: it takes the dialog's.
void QuickFileDialogImagePicker::paintControls(QQuickItem* item, const QPalette& colours) {
  if (item == nullptr) return;
  if (auto* palette = item->property("palette").value<QObject*>()) paintQuickPalette(*palette, colours);
  if (item->inherits("QQuickFolderBreadcrumbBar")) {
    if (auto* ground = item->property("background").value<QQuickItem*>()) {
      ground->setProperty("color", colours.color(QPalette::Window));
    }
  }
  for (QQuickItem* child : item->childItems()) paintControls(child, colours);
}

void QuickFileDialogImagePicker::finish(bool accepted) {
  QObject* dialog = dialog_;
  if (dialog == nullptr) return;
  std::optional<std::filesystem::path> file;
  if (accepted) {
    const QUrl url = dialog->property("selectedFile").toUrl();
    if (url.isLocalFile() && !url.toLocalFile().isEmpty()) file = std::filesystem::path(url.toLocalFile().toStdString());
  }
  dialog_ = nullptr;
  dialog->deleteLater();
  Chosen chosen = std::move(pending_);
  pending_ = nullptr;
  if (chosen) chosen(std::move(file));
}

}  // namespace zividadaz::app
