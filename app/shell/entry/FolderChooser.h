#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <utility>

namespace zividadaz::app {

// Asks the user for a folder. Main thread.
class FolderChoosing {
 public:
  virtual ~FolderChoosing() = default;
  // The chosen folder; none when the user cancels.
  virtual std::optional<std::filesystem::path> chooseFolder(const std::filesystem::path& startFolder) = 0;
};

// A modal folder dialog of the desktop, opened at the start folder, one folder at a time (no
// files), confirming with `prompt`.
class FolderChooser final : public FolderChoosing {
 public:
  explicit FolderChooser(QString prompt = QStringLiteral("Use Folder")) : prompt_(std::move(prompt)) {}

  std::optional<std::filesystem::path> chooseFolder(const std::filesystem::path& startFolder) override;

 private:
  QString prompt_;
};

}  // namespace zividadaz::app
