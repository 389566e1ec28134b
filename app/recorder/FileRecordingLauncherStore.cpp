#include "app/recorder/FileRecordingLauncherStore.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/support/Files.h"
#include "engine/support/JsonErrors.h"
#include "engine/support/JsonStoreFile.h"
#include "engine/support/RecoverableFailure.h"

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
    : filePath_(std::move(filePath)), now_(std::move(now)) {}

RecordingLauncherSnapshot FileRecordingLauncherStore::load() {
  // Not found also covers a plain file where one of the path's folders should be.
  std::error_code statusError;
  const fs::file_type type = fs::status(filePath_, statusError).type();
  if (type == fs::file_type::not_found) return RecordingLauncherSnapshot::empty();
  // Opening a FIFO or a device could block start-up for good, so only a regular file is read.
  if (type == fs::file_type::regular) {
    try {
      const std::optional<std::string> text = readFileIfExists(filePath_, JsonStoreFile::kMaxFileBytes);
      if (!text) return RecordingLauncherSnapshot::empty();
      return RecordingLauncherSnapshot::fromDocumentText(*text);
    } catch (const JsonDecodeError&) {
    } catch (const FileError&) {
    }
  }
  try {
    archiveCorruptFileIfNeeded();
  } catch (const FileError&) {
    unreadableFileInPlace_ = true;
  }
  return RecordingLauncherSnapshot::empty();
}

void FileRecordingLauncherStore::save(const RecordingLauncherSnapshot& snapshot) {
  const Json json = snapshot;
  requireFiniteNumbers(json);
  if (unreadableFileInPlace_) {
    try {
      archiveCorruptFileIfNeeded();
    } catch (const FileError& error) {
      throw FileError("Unable to replace unreadable " + filePath_.string() + ", as it could not be moved aside: " +
                      error.what());
    }
    unreadableFileInPlace_ = false;
  }
  const JsonStoreFile file(filePath_, RecoverableFailureLog("ZividadazApp", "FileRecordingLauncherStore"), now_);
  file.write(json, nullptr);
}

void FileRecordingLauncherStore::archiveCorruptFileIfNeeded() const {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(filePath_, error))) return;
  const fs::path archive =
      filePath_.parent_path() / ("launcher-state.corrupt-" + utcArchiveStamp(now_()) + ".json");
  if (const int moveError = renameWithoutReplacing(filePath_, archive)) {
    throwFileError("Unable to move aside", filePath_, moveError);
  }
}

}  // namespace zividadaz::app
