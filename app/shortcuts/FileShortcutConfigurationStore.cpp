#include "app/shortcuts/FileShortcutConfigurationStore.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/support/Files.h"
#include "engine/support/JsonErrors.h"

namespace zividadaz::app {

namespace fs = std::filesystem;

namespace {

// The fixed name keeps only the latest unreadable file.
constexpr const char* kArchiveName = "shortcuts.corrupt.json";

}  // namespace

fs::path FileShortcutConfigurationStore::defaultFilePath(const AppFolders& folders) {
  return folders.supportFolder() / "shortcuts.json";
}

FileShortcutConfigurationStore::FileShortcutConfigurationStore(fs::path filePath) : filePath_(std::move(filePath)) {}

ShortcutConfiguration FileShortcutConfigurationStore::load() {
  // Not found also covers a plain file where one of the path's folders should be.
  std::error_code statusError;
  const fs::file_type type = fs::status(filePath_, statusError).type();
  if (type == fs::file_type::not_found) return ShortcutConfiguration::defaultConfiguration();
  // Opening a FIFO or a device could block start-up for good, so only a regular file is read.
  if (type == fs::file_type::regular) {
    try {
      const std::optional<std::string> text = readFileIfExists(filePath_);
      if (!text) return ShortcutConfiguration::defaultConfiguration();
      return ShortcutConfiguration::decode(*text).mergedWithDefaults();
    } catch (const JsonDecodeError&) {
    } catch (const FileError&) {
    }
  }
  try {
    archiveCorruptFileIfNeeded();
  } catch (const FileError&) {
    unreadableFileInPlace_ = true;
  }
  return ShortcutConfiguration::defaultConfiguration();
}

void FileShortcutConfigurationStore::save(const ShortcutConfiguration& configuration) {
  const std::string text = configuration.mergedWithDefaults().encode();
  if (unreadableFileInPlace_) {
    try {
      archiveCorruptFileIfNeeded();
    } catch (const FileError& error) {
      throw FileError("Unable to replace unreadable " + filePath_.string() + ", as it could not be moved aside: " +
                      error.what());
    }
    unreadableFileInPlace_ = false;
  }
  writeFileAtomically(filePath_, text);
}

void FileShortcutConfigurationStore::archiveCorruptFileIfNeeded() const {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(filePath_, error))) return;
  const fs::path archive = filePath_.parent_path() / kArchiveName;
  // Only a file or an empty folder is cleared; a failure shows in the move.
  fs::remove(archive, error);
  if (std::rename(filePath_.c_str(), archive.c_str()) != 0) {
    throwFileError("Unable to move aside", filePath_, errno);
  }
}

}  // namespace zividadaz::app
