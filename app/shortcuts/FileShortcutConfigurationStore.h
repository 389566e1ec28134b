#pragma once

#include <exception>
#include <filesystem>

#include "app/shortcuts/ShortcutConfigurationPersisting.h"
#include "engine/support/AppFolders.h"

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

  const std::filesystem::path& filePath() const noexcept { return filePath_; }

  ShortcutConfiguration load() override;

  // Throws `FileError` when the folder or the file cannot be written, or when an unreadable file
  // still cannot be moved aside; the old file is then left as it was.
  void save(const ShortcutConfiguration& configuration) override;

 private:
  // Moves whatever is at the file's path to the archive; nothing there is no error. Throws a
  // `FileError` when the move fails.
  void archiveCorruptFileIfNeeded() const;

  std::filesystem::path filePath_;
  // Set while an unreadable file could not be moved aside.
  bool unreadableFileInPlace_ = false;
};

}  // namespace zividadaz::app
