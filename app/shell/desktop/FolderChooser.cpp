#include "app/shell/desktop/FolderChooser.h"

#include <QFileDialog>
#include <QString>
#include <QWindow>

#include "app/design/color/DialogPalette.h"
#include "app/design/color/RivudadiRudozi.h"

namespace zividadaz::app {

std::optional<std::filesystem::path> FolderChooser::chooseFolder(const std::filesystem::path& startFolder) {
  QFileDialog dialog(nullptr, title_, QString::fromStdString(startFolder.string()));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setLabelText(QFileDialog::Accept, prompt_);
  // Qt's own dialog is drawn in the application's colours (the desktop's own ignores them).
  dialog.setPalette(dialogPalette(RivudadiRudozi::shared()));
  // The windows are Qt Quick's, not widgets: the dialog is tied to its parent through its own
  // window's transient parent, which the desktop's dialog is handed as well. Modal to that
  // window only, so the main window stays usable behind the settings.
  if (QWindow* parent = parentWindow_ ? parentWindow_() : nullptr) {
    dialog.winId();
    dialog.windowHandle()->setTransientParent(parent);
    dialog.setWindowModality(Qt::WindowModal);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.constFirst().isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.constFirst().toStdString());
}

}  // namespace zividadaz::app
