#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

class QWindow;

namespace zividadaz::app {

// Asks the user for a folder. Main thread.
class FolderChoosing {
 public:
  virtual ~FolderChoosing() = default;
  // The chosen folder; none when the user cancels.
  virtual std::optional<std::filesystem::path> chooseFolder(const std::filesystem::path& startFolder) = 0;
};

// A modal folder dialog titled `title`, opened at the start folder, one folder at a time (no
// files), confirming with `prompt`, over the window `parentWindow` returns (none: over no window).
// The title is also what the desktop's own dialog shows, which has none of its own. It is the
// desktop's own dialog where the platform theme offers one (GTK's, or the desktop portal's), and
// Qt's widget dialog only where none is installed.
class FolderChooser final : public FolderChoosing {
 public:
  explicit FolderChooser(QString prompt = QStringLiteral("Use Folder"), std::function<QWindow*()> parentWindow = {},
                         QString title = QStringLiteral("Choose Project Folder"))
      : prompt_(std::move(prompt)), parentWindow_(std::move(parentWindow)), title_(std::move(title)) {}

  std::optional<std::filesystem::path> chooseFolder(const std::filesystem::path& startFolder) override;

 private:
  QString prompt_;
  std::function<QWindow*()> parentWindow_;
  QString title_;
};

}  // namespace zividadaz::app
