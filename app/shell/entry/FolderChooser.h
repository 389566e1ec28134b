#pragma once

#include <filesystem>
#include <optional>

namespace zividadaz::app {

// Asks the user for a folder. Main thread.
class FolderChoosing {
 public:
  virtual ~FolderChoosing() = default;
  // The chosen folder; none when the user cancels.
  virtual std::optional<std::filesystem::path> chooseFolder(const std::filesystem::path& startFolder) = 0;
};

// A modal folder dialog of the desktop, opened at the start folder, confirming with "Use Folder".
class FolderChooser final : public FolderChoosing {
 public:
  std::optional<std::filesystem::path> chooseFolder(const std::filesystem::path& startFolder) override;
};

}  // namespace zividadaz::app
