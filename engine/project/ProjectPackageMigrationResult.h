#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/support/values/Hasher.h"

namespace zividadaz {

// What one migration call did: (false, none, 2, none) for a package already at schema 2, and
// (true, 1, 2, the backup folder) after an upgrade.
struct ProjectPackageMigrationResult {
  bool migrated = false;
  std::optional<std::int64_t> fromVersion;  // the version found when an upgrade happened
  std::int64_t toVersion = 2;
  std::optional<std::filesystem::path> backupURL;  // the backup folder made by this call

  friend bool operator==(const ProjectPackageMigrationResult&, const ProjectPackageMigrationResult&) = default;
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::ProjectPackageMigrationResult> {
  std::size_t operator()(const zividadaz::ProjectPackageMigrationResult& result) const noexcept {
    zividadaz::Hasher hasher;
    hasher.add(result.migrated).add(result.fromVersion.has_value()).add(result.fromVersion.value_or(0));
    hasher.add(result.toVersion).add(result.backupURL.has_value());
    if (result.backupURL) hasher.add(static_cast<std::uint64_t>(std::filesystem::hash_value(*result.backupURL)));
    return hasher.value();
  }
};
