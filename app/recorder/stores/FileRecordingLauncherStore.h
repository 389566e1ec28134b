#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

#include "app/recorder/stores/RecordingLauncherPersisting.h"
#include "app/support/AsideMovingStoreFile.h"
#include "engine/support/storage/AppFolders.h"

namespace zividadaz::app {

// The launcher state in "recording-launcher.json", read anew on every load and written whole and
// atomically on every save, exactly as given (no ordering, no limit).
//
// A document that does not read (also an empty file, or anything there that is not a regular
// file) is moved to "launcher-state.corrupt-<yyyyMMdd-HHmmss>.json" beside it, the stamp in UTC,
// and the empty state is returned without a message. The move never replaces a file: when that
// name is taken (two unreadable documents within one second) or the move fails otherwise, the
// document stays, and as it is then the user's only copy, the next save tries the move again and,
// failing, throws rather than overwrite it.
//
// Main thread only, through the recorder model; writes no log line.
class FileRecordingLauncherStore final : public RecordingLauncherPersisting {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // "recording-launcher.json" in the support folder (not created here).
  static std::filesystem::path defaultFilePath(const AppFolders& folders);

  // Touches no file; `now` stamps the names of moved-aside documents.
  explicit FileRecordingLauncherStore(std::filesystem::path filePath, Clock now = std::chrono::system_clock::now);

  const std::filesystem::path& filePath() const noexcept { return file_.path(); }

  // Never throws: a missing document gives the empty state, an unreadable one is moved aside.
  RecordingLauncherSnapshot load() override;

  // Throws `FileError` when the folder or the file cannot be written, or when an unreadable
  // document still cannot be moved aside, and `JsonEncodeError` for a number that is not finite;
  // the old document is then left as it was.
  void save(const RecordingLauncherSnapshot& snapshot) override;

 private:
  // Moves the document to its stamped archive name; throws a `FileError` when that fails.
  void archiveCorruptFile(const std::filesystem::path& filePath) const;

  Clock now_;
  AsideMovingStoreFile file_;
};

}  // namespace zividadaz::app
