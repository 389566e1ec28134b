#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/editor/session/FramingBackgroundAsset.h"

namespace zividadaz::app {

// The framing backgrounds a project can use: three colour presets, four built-in wallpapers, and
// the pictures in the package's "Backgrounds" and "Wallpapers" folders. Image paths are relative
// to the package root with "/" separators ("Backgrounds/beach.jpg").
//
// Stateless; reads the file system on every call (discovery) or writes it (import only). Callable
// from any thread. A "Backgrounds" or "Wallpapers" folder that is a link leading out of the
// package is never walked or written through: a link to "/" would walk the whole disk at every
// edit, and an import would write outside the project.
namespace FramingBackgroundCatalog {

inline constexpr std::string_view kBackgroundsFolder = "Backgrounds";
inline constexpr std::string_view kWallpapersFolder = "Wallpapers";

// The three colour presets, then the four wallpapers, in their fixed order.
const std::vector<FramingBackgroundAsset>& presets();
const std::vector<FramingBackgroundAsset>& wallpapers();

// The pictures in the two folders (subfolders included, hidden entries skipped) by title,
// case-insensitively in the user's language; equal titles keep their discovery order. Never fails:
// whatever cannot be read is left out.
std::vector<FramingBackgroundAsset> discoveredAssets(const std::filesystem::path& packageRoot);

// `presets`, then `wallpapers`, then `discoveredAssets`: the list the editor offers.
std::vector<FramingBackgroundAsset> allAssets(const std::filesystem::path& packageRoot);

// The file name without its extension, runs of "-" and "_" as one blank, each word capitalised:
// my_cool-bg.png gives "My Cool Bg".
std::string displayName(const std::filesystem::path& file);

// A picture by its extension: png, jpg, jpeg, heic, webp, tif, tiff in any case, or another one
// that the system's type registry knows as an image type.
bool isSupportedBackgroundAsset(const std::filesystem::path& file);

// The file's path below the root ("/"-separated) when it lies there, else its file name; both
// paths are taken lexically without "." and "..".
std::string relativePathString(const std::filesystem::path& file, const std::filesystem::path& packageRoot);

// The relative path of a picture already in the package's "Backgrounds" or "Wallpapers" folder;
// none for anything else.
std::optional<std::string> existingProjectAssetRelativePath(const std::filesystem::path& file,
                                                            const std::filesystem::path& packageRoot);

// Trimmed, runs of anything but ASCII letters and digits as one "-", "-" trimmed, lower case;
// "background" when nothing is left.
std::string sanitizedFilename(std::string_view stem);

// The picture's relative path inside the project: used in place when it already lies in one of
// the two folders, else copied into "Backgrounds" under its sanitised name ("-2", "-3", ... while
// the name is taken; the extension as written, "png" without one). Throws a `FileError` when the
// folder cannot be made, leads out of the package, or the copy fails; nothing is written then.
std::string importedBackgroundRelativePath(const std::filesystem::path& source, const std::filesystem::path& packageRoot);

}  // namespace FramingBackgroundCatalog

}  // namespace zividadaz::app
