#include "app/shell/entry/FolderChooser.h"

#include <QFileDialog>
#include <QString>

namespace zividadaz::app {

std::optional<std::filesystem::path> FolderChooser::chooseFolder(const std::filesystem::path& startFolder) {
  QFileDialog dialog(nullptr, QString(), QString::fromStdString(startFolder.string()));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setLabelText(QFileDialog::Accept, prompt_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.constFirst().isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.constFirst().toStdString());
}

}  // namespace zividadaz::app
