#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace zividadaz::testing {

// A tmpfs of `bytes` mounted on the existing folder `at` for the life of the object, so a test can
// meet a real full (or read-only) file system rather than an error it made up. Mounting needs
// root's rights in a mount namespace that allows it; when it fails, `mounted()` is false and
// `whyNot()` says why, for the test to skip with that message. Unmounted (lazily) when destroyed.
class MountedTmpfs {
 public:
  MountedTmpfs(std::filesystem::path at, std::size_t bytes, bool readOnly = false);
  MountedTmpfs(const MountedTmpfs&) = delete;
  MountedTmpfs& operator=(const MountedTmpfs&) = delete;
  ~MountedTmpfs();

  bool mounted() const noexcept { return mounted_; }
  const std::string& whyNot() const noexcept { return whyNot_; }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
  std::string whyNot_;
};

// Takes every byte still free on the file system of `folder` (into a file "filler" there), so
// that the next write of anyone else fails for want of space.
void fillFileSystem(const std::filesystem::path& folder);

}  // namespace zividadaz::testing
