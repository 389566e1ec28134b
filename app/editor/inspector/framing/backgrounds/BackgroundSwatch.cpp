#include "app/editor/inspector/framing/backgrounds/BackgroundSwatch.h"

#include <type_traits>

#include "engine/render/composition/PackageFile.h"

namespace zividadaz::app {
namespace {

WallpaperAccent accent(const char* hex, double opacity, double endRadius) {
  return {HexColor::parse(hex, opacity), endRadius};
}

}  // namespace

BuiltInWallpaperLook builtInWallpaperLook(BuiltInWallpaperStyle id) {
  switch (id) {
    case BuiltInWallpaperStyle::aurora:
      return {HexColor::parse("#08243A"), HexColor::parse("#123B63"), accent("#22C6B5", 0.85, 160),
              accent("#F28754", 0.7, 150)};
    case BuiltInWallpaperStyle::ember:
      return {HexColor::parse("#32110F"), HexColor::parse("#7A260F"), accent("#F7B84C", 0.78, 160),
              accent("#E64B2E", 0.66, 140)};
    case BuiltInWallpaperStyle::tide:
      return {HexColor::parse("#0A2424"), HexColor::parse("#15514B"), accent("#4AD5C8", 0.7, 150),
              accent("#7FE7F5", 0.58, 130)};
    case BuiltInWallpaperStyle::graphite:
      return {HexColor::parse("#11131A"), HexColor::parse("#2D333D"), accent("#5B6678", 0.38, 140),
              accent("#323845", 0.34, 150)};
  }
  return builtInWallpaperLook(BuiltInWallpaperStyle::aurora);
}

WallpaperLayers wallpaperLayers(double width, double height, BuiltInWallpaperStyle id) {
  const BuiltInWallpaperLook look = builtInWallpaperLook(id);
  const double blur = 0.08 * width;
  return {look.baseStart, look.baseEnd,
          WallpaperCircle{look.primary, 0.82 * width, -0.18 * width, -0.12 * height, blur},
          WallpaperCircle{look.secondary, 0.68 * width, 0.22 * width, 0.16 * height, blur}};
}

std::optional<std::filesystem::path> resolvedURL(std::string_view path, const std::filesystem::path& packageRootURL) {
  const PackageFile file = resolvePackageFile(path, packageRootURL);
  if (!file.isOpenable()) return std::nullopt;
  return file.location;
}

BackgroundSwatchLayer backgroundSwatchLayer(const BackgroundStyle& style, const std::filesystem::path& packageRootURL) {
  return std::visit(
      [&](const auto& value) -> BackgroundSwatchLayer {
        using T = std::decay_t<decltype(value)>;
        BackgroundSwatchLayer layer;
        if constexpr (std::is_same_v<T, BackgroundStyle::Solid>) {
          layer.first = layer.second = HexColor::parse(value.colorHex);
        } else if constexpr (std::is_same_v<T, BackgroundStyle::Gradient>) {
          layer.first = HexColor::parse(value.startHex);
          layer.second = HexColor::parse(value.endHex);
        } else if constexpr (std::is_same_v<T, BackgroundStyle::Wallpaper>) {
          layer.kind = BackgroundSwatchLayer::Kind::wallpaper;
          layer.wallpaper = value.id;
        } else {
          layer.first = kImageFallbackStart;
          layer.second = kImageFallbackEnd;
          if (auto file = resolvedURL(value.path, packageRootURL)) {
            layer.kind = BackgroundSwatchLayer::Kind::image;
            layer.image = std::move(*file);
          }
        }
        return layer;
      },
      style.value);
}

}  // namespace zividadaz::app
