#include "app/editor/session/FramingBackgroundCatalog.h"

#include <QMimeDatabase>
#include <QMimeType>
#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "app/support/PackageFolder.h"
#include "engine/support/storage/Files.h"
#include "engine/support/text/NameCollator.h"

namespace zividadaz::app::FramingBackgroundCatalog {
namespace fs = std::filesystem;
namespace {

bool isAsciiAlphanumeric(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string lowercased(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The extension without its dot, as written.
std::string extensionOf(const fs::path& file) {
  const std::string extension = file.extension().string();
  return extension.empty() ? std::string() : extension.substr(1);
}

// Lexically normal, without a trailing separator.
fs::path standardized(const fs::path& path) {
  fs::path normal = path.lexically_normal();
  if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path()) normal = normal.parent_path();
  return normal;
}

bool startsWithFolder(const fs::path& file, const fs::path& folder) {
  const std::string filePath = standardized(file).string();
  const std::string prefix = standardized(folder).string() + "/";
  return filePath.size() > prefix.size() && filePath.compare(0, prefix.size(), prefix) == 0;
}

FramingBackgroundAsset preset(std::string id, std::string title, std::string subtitle, BackgroundStyle style) {
  return {std::move(id), std::move(title), std::move(subtitle), std::move(style), FramingBackgroundAssetSource::preset};
}

FramingBackgroundAsset wallpaper(std::string id, std::string title, BuiltInWallpaperStyle style) {
  return {std::move(id), std::move(title), "Built-in wallpaper", BackgroundStyle::wallpaper(style),
          FramingBackgroundAssetSource::wallpaper};
}

void discoverIn(const fs::path& folder, const fs::path& packageRoot, std::vector<std::string>& seenPaths,
                std::vector<FramingBackgroundAsset>& assets) {
  std::error_code error;
  if (!fs::is_directory(folder, error) || !staysInsidePackage(folder, packageRoot)) return;
  // Links to folders inside are not followed: only the two folders' own trees are walked.
  fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
  if (error) return;
  for (; walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    if (error) return;
    const fs::directory_entry& entry = *walk;
    const std::string name = entry.path().filename().string();
    if (name.starts_with('.')) {
      if (entry.is_directory(error)) walk.disable_recursion_pending();
      continue;
    }
    if (!entry.is_regular_file(error) || !isSupportedBackgroundAsset(entry.path())) continue;
    std::string relative = relativePathString(entry.path(), packageRoot);
    if (std::find(seenPaths.begin(), seenPaths.end(), relative) != seenPaths.end()) continue;
    seenPaths.push_back(relative);
    assets.push_back({"discovered:" + relative, displayName(entry.path()), "Project library",
                      BackgroundStyle::image(relative), FramingBackgroundAssetSource::discovered});
  }
}

}  // namespace

const std::vector<FramingBackgroundAsset>& presets() {
  static const std::vector<FramingBackgroundAsset> assets{
      preset("preset:dark", "Dark", "Quiet graphite", BackgroundStyle::gradient("#0f172a", "#334155")),
      preset("preset:ocean", "Ocean", "Cool studio", BackgroundStyle::gradient("#0d3b66", "#457b9d")),
      preset("preset:slate", "Slate", "Solid neutral", BackgroundStyle::solid("#111827")),
  };
  return assets;
}

const std::vector<FramingBackgroundAsset>& wallpapers() {
  static const std::vector<FramingBackgroundAsset> assets{
      wallpaper("wallpaper:aurora", "Aurora", BuiltInWallpaperStyle::aurora),
      wallpaper("wallpaper:ember", "Ember", BuiltInWallpaperStyle::ember),
      wallpaper("wallpaper:tide", "Tide", BuiltInWallpaperStyle::tide),
      wallpaper("wallpaper:graphite", "Graphite", BuiltInWallpaperStyle::graphite),
  };
  return assets;
}

std::vector<FramingBackgroundAsset> discoveredAssets(const fs::path& packageRoot) {
  std::vector<FramingBackgroundAsset> assets;
  std::vector<std::string> seenPaths;
  discoverIn(packageRoot / kBackgroundsFolder, packageRoot, seenPaths, assets);
  discoverIn(packageRoot / kWallpapersFolder, packageRoot, seenPaths, assets);
  if (assets.size() > 1) {
    const NameCollator collator;
    std::stable_sort(assets.begin(), assets.end(), [&](const FramingBackgroundAsset& a, const FramingBackgroundAsset& b) {
      return collator.ascending(a.title, b.title);
    });
  }
  return assets;
}

std::vector<FramingBackgroundAsset> allAssets(const fs::path& packageRoot) {
  std::vector<FramingBackgroundAsset> assets = presets();
  assets.insert(assets.end(), wallpapers().begin(), wallpapers().end());
  std::vector<FramingBackgroundAsset> discovered = discoveredAssets(packageRoot);
  assets.insert(assets.end(), std::make_move_iterator(discovered.begin()), std::make_move_iterator(discovered.end()));
  return assets;
}

std::string displayName(const fs::path& file) {
  const std::string stem = file.stem().string();
  std::string title;
  bool inSeparatorRun = false;
  for (const char c : stem) {
    if (c == '-' || c == '_') {
      if (!inSeparatorRun) title += ' ';
      inSeparatorRun = true;
    } else {
      title += c;
      inSeparatorRun = false;
    }
  }
  // A word starts after anything that is not a letter or digit.
  bool wordStart = true;
  for (char& c : title) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0) {
      c = static_cast<char>(wordStart ? std::toupper(byte) : std::tolower(byte));
      wordStart = false;
    } else {
      wordStart = byte < 0x80;
    }
  }
  return title;
}

bool isSupportedBackgroundAsset(const fs::path& file) {
  static const std::array<std::string_view, 7> kExtensions{"png", "jpg", "jpeg", "heic", "webp", "tif", "tiff"};
  const std::string extension = lowercased(extensionOf(file));
  if (extension.empty()) return false;
  if (std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end()) return true;
  const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromStdString(file.filename().string()),
                                                         QMimeDatabase::MatchExtension);
  return type.isValid() && !type.isDefault() && type.name().startsWith(QStringLiteral("image/"));
}

std::string relativePathString(const fs::path& file, const fs::path& packageRoot) {
  const std::string filePath = standardized(file).string();
  const std::string rootPath = standardized(packageRoot).string();
  if (filePath.size() > rootPath.size() + 1 && filePath.compare(0, rootPath.size(), rootPath) == 0 &&
      filePath[rootPath.size()] == '/') {
    return filePath.substr(rootPath.size() + 1);
  }
  return standardized(file).filename().string();
}

std::optional<std::string> existingProjectAssetRelativePath(const fs::path& file, const fs::path& packageRoot) {
  if (!isSupportedBackgroundAsset(file)) return std::nullopt;
  if (startsWithFolder(file, packageRoot / kBackgroundsFolder) || startsWithFolder(file, packageRoot / kWallpapersFolder)) {
    return relativePathString(file, packageRoot);
  }
  return std::nullopt;
}

std::string sanitizedFilename(std::string_view stem) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!stem.empty() && isBlank(stem.front())) stem.remove_prefix(1);
  while (!stem.empty() && isBlank(stem.back())) stem.remove_suffix(1);
  std::string result;
  bool inRun = false;
  for (const char c : stem) {
    if (isAsciiAlphanumeric(c)) {
      result += c;
      inRun = false;
    } else if (!inRun) {
      result += '-';
      inRun = true;
    }
  }
  const std::size_t first = result.find_first_not_of('-');
  if (first == std::string::npos) return "background";
  result = result.substr(first, result.find_last_not_of('-') - first + 1);
  return lowercased(std::move(result));
}

std::string importedBackgroundRelativePath(const fs::path& source, const fs::path& packageRoot) {
  if (std::optional<std::string> existing = existingProjectAssetRelativePath(source, packageRoot)) {
    const std::string_view folder =
        startsWithFolder(source, packageRoot / kBackgroundsFolder) ? kBackgroundsFolder : kWallpapersFolder;
    // In place only while the stored path resolves inside the package.
    if (!staysInsidePackage(packageRoot / folder, packageRoot)) throwOutwardFolder(packageRoot / folder);
    return *existing;
  }
  const fs::path folder = packageRoot / kBackgroundsFolder;
  if (!staysInsidePackage(folder, packageRoot)) throwOutwardFolder(folder);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throwFileError("Unable to create", folder, error.value());

  const std::string stem = sanitizedFilename(source.stem().string());
  std::string extension = extensionOf(source);
  if (extension.empty()) extension = "png";
  std::string name = stem + "." + extension;
  // Any entry takes a name, a dangling link included.
  for (int n = 2; fs::exists(fs::symlink_status(folder / name, error)); ++n) {
    name = stem + "-" + std::to_string(n) + "." + extension;
  }
  copyFileAtomically(source, folder / name);
  return std::string(kBackgroundsFolder) + "/" + name;
}

}  // namespace zividadaz::app::FramingBackgroundCatalog
