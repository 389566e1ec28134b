#include "engine/render/composition/PackageFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "engine/support/storage/Files.h"
#include "engine/support/text/TextTrimming.h"

namespace zividadaz {
namespace {

namespace fs = std::filesystem;

// What stands at `path`, links followed.
PackageFile::Kind kindAt(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? PackageFile::Kind::missing : PackageFile::Kind::refused;
  }
  return S_ISREG(info.st_mode) ? PackageFile::Kind::file : PackageFile::Kind::refused;
}

bool climbsOut(const fs::path& relative) {
  for (const fs::path& part : relative) {
    if (part == "..") return true;
  }
  return false;
}

}  // namespace

PackageFile resolvePackageFile(std::string_view storedPath, const fs::path& packageRoot) {
  const std::string text = trimmingWhitespaceAndNewlines(storedPath);
  if (text.empty()) return {};
  if (text.front() == '/') {
    const fs::path location(text);
    return {kindAt(location), location};
  }
  const fs::path relative(text);
  const fs::path location = packageRoot / relative;
  if (climbsOut(relative)) return {PackageFile::Kind::refused, location};
  const PackageFile::Kind kind = kindAt(location);
  if (kind != PackageFile::Kind::file) return {kind, location};
  // Every link on the way has been followed; where it ends must still be inside the package.
  std::error_code fileError;
  std::error_code rootError;
  const fs::path resolved = fs::canonical(location, fileError);
  const fs::path root = fs::canonical(packageRoot, rootError);
  if (fileError || rootError || !liesInside(resolved, root)) return {PackageFile::Kind::refused, location};
  return {PackageFile::Kind::file, location};
}

}  // namespace zividadaz
