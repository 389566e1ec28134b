#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/support/storage/AppFolders.h"

namespace zividadaz::testing {

// The application's folders below `home`: "config", "Videos" and "cache" as the XDG folders.
inline AppFolders appFoldersIn(const std::filesystem::path& home) {
  return AppFolders([home](std::string_view name) -> std::optional<std::string> {
    if (name == "HOME") return home.string();
    if (name == "XDG_CONFIG_HOME") return (home / "config").string();
    if (name == "XDG_VIDEOS_DIR") return (home / "Videos").string();
    if (name == "XDG_CACHE_HOME") return (home / "cache").string();
    return std::nullopt;
  });
}

}  // namespace zividadaz::testing
