#pragma once

#include <exception>
#include <filesystem>

#include "app/shortcuts/ShortcutConfigurationPersisting.h"
#include "app/support/AsideMovingStoreFile.h"
#include "engine/support/storage/AppFolders.h"

namespace zividadaz::app {

// The bindings in "shortcuts.json", written whole and atomically with every command listed.
//
// A file that cannot be read or decoded, or anything there that is not a regular file, is moved
// to "shortcuts.corrupt.json" beside it (replacing an older one) and the defaults are used,
// without a message. When that move fails the file is the user's only copy: the next save tries
// the move again and, failing, throws rather than overwrite it.
//
// Main thread only, like the manager that owns it.
class FileShortcutConfigurationStore final : public ShortcutConfigurationPersisting {
 public:
  // "shortcuts.json" in the support folder.
  static std::filesystem::path defaultFilePath(const AppFolders& folders);

  // Touches no file.
  explicit FileShortcutConfigurationStore(std::filesystem::path filePath);

  const std::filesystem::path& filePath() const noexcept { return file_.path(); }

  ShortcutConfiguration load() override;

  // Throws `FileError` when the folder or the file cannot be written, or when an unreadable file
  // still cannot be moved aside; the old file is then left as it was.
  void save(const ShortcutConfiguration& configuration) override;

 private:
  AsideMovingStoreFile file_;
};

}  // namespace zividadaz::app
