#include "engine/support/AppFolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "engine/support/Files.h"

namespace zividadaz {
namespace {

namespace fs = std::filesystem;

// An XDG variable counts only when it holds an absolute path.
std::optional<fs::path> absoluteVariable(const AppFolders::Environment& environment, std::string_view name) {
  if (auto value = environment(name); value && !value->empty() && value->front() == '/') {
    return fs::path(*value);
  }
  return std::nullopt;
}

}  // namespace

AppFolders::Environment AppFolders::processEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

AppFolders::AppFolders(const Environment& environment) {
  const fs::path home = absoluteVariable(environment, "HOME").value_or(fs::path("/tmp"));
  support_ = absoluteVariable(environment, "XDG_CONFIG_HOME").value_or(home / ".config") / "Zividadaz";
  videos_ = absoluteVariable(environment, "XDG_VIDEOS_DIR").value_or(home / "Videos");
  capture_ = absoluteVariable(environment, "XDG_CACHE_HOME").value_or(home / ".cache") / "Zividadaz" / "capture";
}

const fs::path& AppFolders::ensureCaptureFolder() const {
  std::error_code error;
  fs::create_directories(capture_.parent_path(), error);
  if (error) throw FileError("Unable to create folder " + capture_.parent_path().string() + ": " + error.message());
  if (::mkdir(capture_.c_str(), 0700) != 0 && errno != EEXIST) {
    throwFileError("Unable to create folder", capture_, errno);
  }
  if (!fs::is_directory(capture_, error)) {
    throw FileError("Unable to create folder " + capture_.string() + ": Not a directory");
  }
  ::chmod(capture_.c_str(), 0700);
  return capture_;
}

}  // namespace zividadaz
