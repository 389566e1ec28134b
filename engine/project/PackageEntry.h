#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zividadaz {

// What stands at one named entry of a package folder. The name comes from a manifest on disk,
// so the entry is looked at without being trusted: a symbolic link is followed only to check
// that it stays inside the folder.
struct PackageEntry {
  // `special`: a pipe, socket or device, which a read could wait on forever.
  enum class Kind { missing, folder, file, special };

  Kind kind = Kind::missing;
  // Where the bytes are: the entry itself, or the target of a link (canonical, inside the folder).
  std::filesystem::path location;
  long long sizeBytes = 0;
};

// Throws `ProjectPackageValidationError::expectedRegularFile(label)` for a `special` entry, before
// it is read whole (a folder fails in the read itself).
void refuseSpecialFile(const PackageEntry& entry, const std::string& label);

// Looks at `root` / `name` (a name that passed the manifest's validation, so one plain entry).
// Nothing there, or a link whose target is missing, is `missing`. Throws
// `ProjectPackageValidationError::expectedRegularFile(label)` for a link that resolves outside
// the folder, and a `FileError` when the file system cannot tell.
PackageEntry inspectPackageEntry(const std::filesystem::path& root, std::string_view name, const std::string& label);

}  // namespace zividadaz
