#include "tests/support/MountedTmpfs.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

namespace zividadaz::testing {

MountedTmpfs::MountedTmpfs(std::filesystem::path at, std::size_t bytes, bool readOnly) : at_(std::move(at)) {
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  unsigned long flags = MS_NOSUID | MS_NODEV;
  if (readOnly) flags |= MS_RDONLY;
  if (::mount("tmpfs", at_.c_str(), "tmpfs", flags, options.c_str()) == 0) {
    mounted_ = true;
  } else {
    whyNot_ = "cannot mount a tmpfs on " + at_.string() + ": " + std::strerror(errno);
  }
}

MountedTmpfs::~MountedTmpfs() {
  if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
}

void fillFileSystem(const std::filesystem::path& folder) {
  std::ofstream filler(folder / "filler", std::ios::binary);
  const std::vector<char> block(4096, 'x');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
}

}  // namespace zividadaz::testing
