#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zividadaz {

// The folders the system keeps its files in, computed from the environment (and the desktop's
// $XDG_CONFIG_HOME/user-dirs.dirs for the videos folder):
//   support  $XDG_CONFIG_HOME/Zividadaz        (default ~/.config/Zividadaz): stores
//   videos   $XDG_VIDEOS_DIR, else user-dirs.dirs (default ~/Videos): the project root's parent
//   capture  $XDG_CACHE_HOME/Zividadaz/capture (default ~/.cache/...): live capture files, mode 0700
// Tests point these at temporary folders by passing their own environment.
class AppFolders {
 public:
  using Environment = std::function<std::optional<std::string>(std::string_view name)>;

  // The process environment.
  static Environment processEnvironment();

  explicit AppFolders(const Environment& environment = processEnvironment());

  const std::filesystem::path& supportFolder() const noexcept { return support_; }
  const std::filesystem::path& videosFolder() const noexcept { return videos_; }
  const std::filesystem::path& captureFolder() const noexcept { return capture_; }

  // Creates the capture folder with mode 0700 when missing; throws a `FileError` on failure.
  const std::filesystem::path& ensureCaptureFolder() const;

 private:
  std::filesystem::path support_;
  std::filesystem::path videos_;
  std::filesystem::path capture_;
};

}  // namespace zividadaz
