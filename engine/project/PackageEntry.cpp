#include "engine/project/PackageEntry.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/project/ProjectPackageValidationError.h"
#include "engine/support/storage/Files.h"

namespace zividadaz {
namespace {

namespace fs = std::filesystem;

// Errors of stat that mean nothing can be at the path.
bool meansNothingThere(int error) {
  return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == ELOOP;
}

[[noreturn]] void throwAttributesError(const fs::path& path, const std::string& reason) {
  throw FileError("Unable to read attributes of " + path.string() + ": " + reason);
}

fs::path canonicalOrThrow(const fs::path& path) {
  std::error_code error;
  fs::path resolved = fs::canonical(path, error);
  if (error) throwAttributesError(path, error.message());
  return resolved;
}

}  // namespace

PackageEntry inspectPackageEntry(const fs::path& root, std::string_view name, const std::string& label) {
  const fs::path path = root / name;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (meansNothingThere(errno)) return {};
    throwAttributesError(path, std::strerror(errno));
  }
  fs::path location = path;
  if (S_ISLNK(info.st_mode)) {
    if (::stat(path.c_str(), &info) != 0) {
      if (meansNothingThere(errno)) return {};
      throwAttributesError(path, std::strerror(errno));
    }
    location = canonicalOrThrow(path);
    if (!liesInside(location, canonicalOrThrow(root))) {
      throw ProjectPackageValidationError::expectedRegularFile(label);
    }
  }
  const auto kind = S_ISDIR(info.st_mode)   ? PackageEntry::Kind::folder
                    : S_ISREG(info.st_mode) ? PackageEntry::Kind::file
                                            : PackageEntry::Kind::special;
  return {kind, std::move(location), static_cast<long long>(info.st_size)};
}

void refuseSpecialFile(const PackageEntry& entry, const std::string& label) {
  if (entry.kind == PackageEntry::Kind::special) {
    throw ProjectPackageValidationError::expectedRegularFile(label);
  }
}

}  // namespace zividadaz
