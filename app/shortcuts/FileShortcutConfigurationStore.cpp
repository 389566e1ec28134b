#include "app/shortcuts/FileShortcutConfigurationStore.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include "engine/support/storage/Files.h"

namespace zividadaz::app {

namespace fs = std::filesystem;

namespace {

// The fixed name keeps only the latest unreadable file.
constexpr const char* kArchiveName = "shortcuts.corrupt.json";

void moveToArchive(const fs::path& filePath) {
  const fs::path archive = filePath.parent_path() / kArchiveName;
  // Only a file or an empty folder is cleared; a failure shows in the move.
  std::error_code error;
  fs::remove(archive, error);
  if (std::rename(filePath.c_str(), archive.c_str()) != 0) throwFileError("Unable to move aside", filePath, errno);
}

}  // namespace

fs::path FileShortcutConfigurationStore::defaultFilePath(const AppFolders& folders) {
  return folders.supportFolder() / "shortcuts.json";
}

FileShortcutConfigurationStore::FileShortcutConfigurationStore(fs::path filePath)
    : file_(std::move(filePath), moveToArchive) {}

ShortcutConfiguration FileShortcutConfigurationStore::load() {
  return file_
      .read([](const std::string& text) { return ShortcutConfiguration::decode(text).mergedWithDefaults(); })
      .value_or(ShortcutConfiguration::defaultConfiguration());
}

void FileShortcutConfigurationStore::save(const ShortcutConfiguration& configuration) {
  const std::string text = configuration.mergedWithDefaults().encode();
  file_.prepareWrite();
  writeFileAtomically(file_.path(), text);
}

}  // namespace zividadaz::app
