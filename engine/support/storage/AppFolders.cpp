#include "engine/support/storage/AppFolders.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "engine/support/storage/Files.h"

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

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The value of one `XDG_VIDEOS_DIR="..."` line of user-dirs.dirs, with its backslash escapes
// undone; nullopt for any other line. The closing quote may be missing, as the desktop's own
// reader allows.
std::optional<std::string> videosEntry(std::string_view line) {
  constexpr std::string_view kKey = "XDG_VIDEOS_DIR";
  std::size_t i = 0;
  while (i < line.size() && isBlank(line[i])) ++i;
  if (line.substr(i, kKey.size()) != kKey) return std::nullopt;
  i += kKey.size();
  while (i < line.size() && isBlank(line[i])) ++i;
  if (i >= line.size() || line[i] != '=') return std::nullopt;
  ++i;
  while (i < line.size() && isBlank(line[i])) ++i;
  if (i >= line.size() || line[i] != '"') return std::nullopt;
  std::string value;
  for (++i; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    value.push_back(line[i]);
  }
  return value;
}

// The folder an entry names: "$HOME/..." below the home folder, or an absolute path. None for
// "$HOME/" alone (the user turned the folder off), for a relative path that climbs out of the home
// folder and for any other form.
std::optional<fs::path> videosFolderOfEntry(std::string_view entry, const fs::path& home) {
  constexpr std::string_view kHome = "$HOME";
  if (!entry.empty() && entry.front() == '/') return fs::path(entry);
  if (entry.substr(0, kHome.size()) != kHome) return std::nullopt;
  std::string_view rest = entry.substr(kHome.size());
  if (!rest.empty() && rest.front() != '/') return std::nullopt;
  rest.remove_prefix(std::min(rest.find_first_not_of('/'), rest.size()));
  const fs::path relative = fs::path(rest).lexically_normal();
  if (relative.empty() || relative == "." || *relative.begin() == "..") return std::nullopt;
  return home / relative;
}

// The videos folder named by the last entry of the desktop's user-dirs.dirs, if it names a usable
// one. A file that is missing, no regular file or unreadable names none.
std::optional<fs::path> userDirsVideosFolder(const fs::path& configHome, const fs::path& home) {
  const fs::path file = configHome / "user-dirs.dirs";
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  std::optional<std::string> text;
  try {
    text = readFileIfExists(file);
  } catch (const FileError&) {
    return std::nullopt;
  }
  if (!text) return std::nullopt;
  std::optional<std::string> lastEntry;
  std::string_view rest = *text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (auto entry = videosEntry(rest.substr(0, end))) lastEntry = std::move(entry);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  if (!lastEntry) return std::nullopt;
  return videosFolderOfEntry(*lastEntry, home);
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
  const fs::path configHome = absoluteVariable(environment, "XDG_CONFIG_HOME").value_or(home / ".config");
  support_ = configHome / "Zividadaz";
  if (auto videos = absoluteVariable(environment, "XDG_VIDEOS_DIR")) {
    videos_ = std::move(*videos);
  } else {
    videos_ = userDirsVideosFolder(configHome, home).value_or(home / "Videos");
  }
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
