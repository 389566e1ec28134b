#pragma once

#include <filesystem>

namespace zividadaz::app {

// Shows a file or folder in the desktop's file manager. Main thread.
class FileRevealing {
 public:
  virtual ~FileRevealing() = default;
  virtual void reveal(const std::filesystem::path& item) = 0;
};

// The file manager's `org.freedesktop.FileManager1.ShowItems` (the item selected in its folder);
// without one on the session bus, the item's folder opened by the desktop's default handler.
class FileRevealer final : public FileRevealing {
 public:
  void reveal(const std::filesystem::path& item) override;
};

}  // namespace zividadaz::app
