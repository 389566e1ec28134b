#pragma once

#include <filesystem>
#include <string_view>

namespace zividadaz {

// A file the edit model names (background and annotation pictures, picture watermarks, extra
// audio): the stored text, trimmed of white space and line breaks, is an absolute path when it
// begins with "/" and otherwise a path inside the project package. The text comes from an edits
// document on disk, so a relative one is not trusted: it may not climb out with "..", nor lead
// out through a symbolic link, and only a regular file is ever opened (a pipe or device could
// hold a reader forever).
struct PackageFile {
  enum class Kind {
    blank,    // nothing named
    file,     // a regular file: open `location`
    missing,  // nothing there
    refused,  // not a regular file, or a relative path that leaves the package
  };

  Kind kind = Kind::blank;
  // Where the text points (for messages); empty when blank.
  std::filesystem::path location;

  bool isOpenable() const noexcept { return kind == Kind::file; }
};

// Resolves `storedPath` against `packageRoot`. Never throws: whatever cannot be checked is refused.
PackageFile resolvePackageFile(std::string_view storedPath, const std::filesystem::path& packageRoot);

}  // namespace zividadaz
