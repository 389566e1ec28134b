#pragma once

#include <chrono>
#include <filesystem>
#include <utility>

#include "engine/support/storage/AppFolders.h"

namespace zividadaz::app {

// Where recordings go: the project root "ZividadazProjects" in the videos folder, with one folder
// "session-<yyyyMMdd-HHmmss>" per recording ("-2", "-3", ... appended while the name is taken).
// The stamp is local wall-clock time with Western digits, whatever the user's locale. Stateless
// apart from the folder it starts from; copies behave alike. Any thread.
class SessionProjectLocator {
 public:
  explicit SessionProjectLocator(const AppFolders& folders) : SessionProjectLocator(folders.videosFolder()) {}
  explicit SessionProjectLocator(std::filesystem::path videosFolder) : videosFolder_(std::move(videosFolder)) {}

  // Touches no file.
  std::filesystem::path defaultRootDirectory() const;

  // Creates the folder and any missing parents; an existing folder is success. Throws a
  // `FileError` naming the folder and the system's reason.
  void ensureRootDirectoryExists(const std::filesystem::path& root) const;

  // The first of session-<stamp>, session-<stamp>-2, -3, ... below `root` at whose path nothing
  // exists (a plain file counts as taken). Creates nothing, so two callers may get the same name.
  std::filesystem::path makeSessionProjectURL(const std::filesystem::path& root,
                                              std::chrono::system_clock::time_point now) const;

  // The same name, created at once with an exclusive mkdir so that no other caller can take it:
  // a name that turns out taken moves on to the next suffix. Throws a `FileError` for any other
  // failure (also a missing root).
  std::filesystem::path reserveSessionProjectFolder(const std::filesystem::path& root,
                                                    std::chrono::system_clock::time_point now) const;

  // Removes the empty session folders right below `root`, which reservations of killed starts left:
  // a folder that holds anything stays, and so does everything else. Failures are ignored.
  void removeEmptySessionFolders(const std::filesystem::path& root) const;

 private:
  std::filesystem::path videosFolder_;
};

}  // namespace zividadaz::app
