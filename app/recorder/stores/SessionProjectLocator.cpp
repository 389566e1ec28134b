#include "app/recorder/stores/SessionProjectLocator.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/support/storage/Files.h"
#include "engine/support/text/TextFormat.h"

namespace zividadaz::app {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSessionPrefix = "session-";

fs::path sessionCandidate(const fs::path& root, const std::string& base, std::uint64_t suffix) {
  return root / (suffix < 2 ? base : base + "-" + std::to_string(suffix));
}

bool pathIsTaken(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

}  // namespace

fs::path SessionProjectLocator::defaultRootDirectory() const { return videosFolder_ / "ZividadazProjects"; }

void SessionProjectLocator::ensureRootDirectoryExists(const fs::path& root) const {
  std::error_code error;
  fs::create_directories(root, error);
  if (error) throwFileError("Unable to create folder", root, error.value());
}

fs::path SessionProjectLocator::makeSessionProjectURL(const fs::path& root,
                                                      std::chrono::system_clock::time_point now) const {
  const std::string base = std::string(kSessionPrefix) + formatFileTimestamp(now);
  for (std::uint64_t suffix = 1;; ++suffix) {
    fs::path candidate = sessionCandidate(root, base, suffix);
    if (!pathIsTaken(candidate)) return candidate;
  }
}

fs::path SessionProjectLocator::reserveSessionProjectFolder(const fs::path& root,
                                                            std::chrono::system_clock::time_point now) const {
  const std::string base = std::string(kSessionPrefix) + formatFileTimestamp(now);
  for (std::uint64_t suffix = 1;; ++suffix) {
    fs::path candidate = sessionCandidate(root, base, suffix);
    if (::mkdir(candidate.c_str(), 0755) == 0) return candidate;
    if (errno != EEXIST) throwFileError("Unable to create folder", candidate, errno);
  }
}

void SessionProjectLocator::removeEmptySessionFolders(const fs::path& root) const {
  std::error_code error;
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    const fs::path& folder = it->path();
    if (!folder.filename().string().starts_with(kSessionPrefix)) continue;
    // rmdir: a folder that something was written into meanwhile is not removed.
    if (fs::is_directory(fs::symlink_status(folder, error)) && !error) ::rmdir(folder.c_str());
    error.clear();
  }
}

}  // namespace zividadaz::app
