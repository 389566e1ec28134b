#include "app/recorder/stores/SessionProjectLocator.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

#include "engine/support/storage/Files.h"
#include "engine/support/text/TextFormat.h"

namespace zividadaz::app {

namespace fs = std::filesystem;

namespace {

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
  const std::string base = "session-" + formatFileTimestamp(now);
  for (std::uint64_t suffix = 1;; ++suffix) {
    fs::path candidate = sessionCandidate(root, base, suffix);
    if (!pathIsTaken(candidate)) return candidate;
  }
}

fs::path SessionProjectLocator::reserveSessionProjectFolder(const fs::path& root,
                                                            std::chrono::system_clock::time_point now) const {
  const std::string base = "session-" + formatFileTimestamp(now);
  for (std::uint64_t suffix = 1;; ++suffix) {
    fs::path candidate = sessionCandidate(root, base, suffix);
    if (::mkdir(candidate.c_str(), 0755) == 0) return candidate;
    if (errno != EEXIST) throwFileError("Unable to create folder", candidate, errno);
  }
}

}  // namespace zividadaz::app
