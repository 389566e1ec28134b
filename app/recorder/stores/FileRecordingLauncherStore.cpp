#include "app/recorder/stores/FileRecordingLauncherStore.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <exception>
#include <string>
#include <utility>

#include "engine/support/storage/Files.h"
#include "engine/support/storage/JsonStoreFile.h"
#include "engine/support/errors/RecoverableFailure.h"

namespace zividadaz::app {

namespace fs = std::filesystem;

namespace {

// Renames `from` to `to` unless something is at `to` already, in one step where the file system
// allows it. Returns 0 or the errno.
int renameWithoutReplacing(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  const int error = errno;
  if (error != EINVAL && error != ENOSYS) return error;
  // File systems without the flag: a hard link fails on an existing name as well.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  if (::unlink(from.c_str()) != 0) {
    const int unlinkError = errno;
    ::unlink(to.c_str());
    return unlinkError;
  }
  return 0;
}

// "yyyyMMdd-HHmmss" in UTC: archive names must not depend on the machine's zone.
std::string utcArchiveStamp(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  std::array<char, 32> buffer{};
  const std::size_t length = std::strftime(buffer.data(), buffer.size(), "%Y%m%d-%H%M%S", &utc);
  return std::string(buffer.data(), length);
}

}  // namespace

fs::path FileRecordingLauncherStore::defaultFilePath(const AppFolders& folders) {
  return folders.supportFolder() / "recording-launcher.json";
}

FileRecordingLauncherStore::FileRecordingLauncherStore(fs::path filePath, Clock now)
    : now_(std::move(now)),
      file_(std::move(filePath), [this](const fs::path& path) { archiveCorruptFile(path); },
            JsonStoreFile::kMaxFileBytes) {}

RecordingLauncherSnapshot FileRecordingLauncherStore::load() {
  return file_.read(RecordingLauncherSnapshot::fromDocumentText).value_or(RecordingLauncherSnapshot::empty());
}

void FileRecordingLauncherStore::save(const RecordingLauncherSnapshot& snapshot) {
  const Json json = snapshot;
  requireFiniteNumbers(json);
  file_.prepareWrite();
  const JsonStoreFile file(file_.path(), RecoverableFailureLog("ZividadazApp", "FileRecordingLauncherStore"), now_);
  file.write(json, nullptr);
}

void FileRecordingLauncherStore::archiveCorruptFile(const fs::path& filePath) const {
  const fs::path archive =
      filePath.parent_path() / ("launcher-state.corrupt-" + utcArchiveStamp(now_()) + ".json");
  if (const int moveError = renameWithoutReplacing(filePath, archive)) {
    throwFileError("Unable to move aside", filePath, moveError);
  }
}

}  // namespace zividadaz::app
