#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "app/design/color/HexColor.h"
#include "engine/timeline/styles/BackgroundStyle.h"

// The on-screen swatch of a framing background: which layer it draws and the geometry of the
// built-in wallpapers. Free of Qt; the preview views draw what this decides.
namespace zividadaz::app {

// One soft glow of a wallpaper: a circle filled with a radial gradient from `colour` at 4 points
// to clear at `endRadius` points (a fixed length, whatever the swatch's size).
struct WallpaperAccent {
  HexColor colour;
  double endRadius = 0;
  friend bool operator==(const WallpaperAccent&, const WallpaperAccent&) = default;
};

struct BuiltInWallpaperLook {
  HexColor baseStart;  // top-leading
  HexColor baseEnd;    // bottom-trailing
  WallpaperAccent primary;
  WallpaperAccent secondary;
  friend bool operator==(const BuiltInWallpaperLook&, const BuiltInWallpaperLook&) = default;
};

BuiltInWallpaperLook builtInWallpaperLook(BuiltInWallpaperStyle id);

// A glow's circle in a swatch: its diameter, and its centre's offset from the swatch's centre.
struct WallpaperCircle {
  WallpaperAccent accent;
  double diameter = 0;
  double offsetX = 0;
  double offsetY = 0;
  double blurRadius = 0;
  friend bool operator==(const WallpaperCircle&, const WallpaperCircle&) = default;
};

// The three layers of a wallpaper swatch of `width` × `height` points: the base gradient, then
// the two glows. The circles are square and sized from the width alone; their offsets follow the
// width and height separately; both are blurred by 0.08 of the width.
struct WallpaperLayers {
  HexColor baseStart;
  HexColor baseEnd;
  WallpaperCircle primary;
  WallpaperCircle secondary;
  friend bool operator==(const WallpaperLayers&, const WallpaperLayers&) = default;
};

WallpaperLayers wallpaperLayers(double width, double height, BuiltInWallpaperStyle id);

// The file an image background names, trimmed: an absolute path when it begins with "/", else a
// path inside the package. None when the text is blank or it names nothing a swatch may read: a
// missing file, anything but a regular file (a pipe would hold the reader), or a relative path
// that leaves the package.
std::optional<std::filesystem::path> resolvedURL(std::string_view path, const std::filesystem::path& packageRootURL);

// The layer a swatch draws for a background.
struct BackgroundSwatchLayer {
  enum class Kind { fill, wallpaper, image };
  Kind kind = Kind::fill;
  // For a fill: a diagonal gradient, both stops equal for a solid colour. An image swatch draws
  // this fallback until (and unless) its picture loads.
  HexColor first;
  HexColor second;
  BuiltInWallpaperStyle wallpaper = BuiltInWallpaperStyle::aurora;
  std::filesystem::path image;
  friend bool operator==(const BackgroundSwatchLayer&, const BackgroundSwatchLayer&) = default;
};

// The fallback gradient of an image swatch without a readable picture: "#0f172a" to "#334155".
inline constexpr HexColor kImageFallbackStart{0x0f, 0x17, 0x2a, 1.0};
inline constexpr HexColor kImageFallbackEnd{0x33, 0x41, 0x55, 1.0};

BackgroundSwatchLayer backgroundSwatchLayer(const BackgroundStyle& style, const std::filesystem::path& packageRootURL);

}  // namespace zividadaz::app
