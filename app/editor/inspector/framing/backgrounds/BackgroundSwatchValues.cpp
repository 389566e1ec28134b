#include "app/editor/inspector/framing/backgrounds/BackgroundSwatchValues.h"

#include "app/design/color/RivudadiRudozi.h"
#include "app/editor/inspector/framing/backgrounds/BackgroundSwatch.h"
#include "app/editor/inspector/framing/backgrounds/BuiltInWallpaperStyleQml.h"

namespace zividadaz::app {

BackgroundStyleValue BackgroundSwatches::solid(const QString& colorHex) {
  return BackgroundStyleValue(BackgroundStyle::solid(colorHex.toStdString()));
}

BackgroundStyleValue BackgroundSwatches::gradient(const QString& startHex, const QString& endHex) {
  return BackgroundStyleValue(BackgroundStyle::gradient(startHex.toStdString(), endHex.toStdString()));
}

BackgroundStyleValue BackgroundSwatches::wallpaper(int id) {
  return BackgroundStyleValue(BackgroundStyle::wallpaper(qml::builtInWallpaperStyle(id)));
}

BackgroundStyleValue BackgroundSwatches::image(const QString& path) {
  return BackgroundStyleValue(BackgroundStyle::image(path.toStdString()));
}

BackgroundSwatchLayerValue swatchLayerValue(const BackgroundStyle& style, const std::filesystem::path& packageRoot) {
  const BackgroundSwatchLayer layer = backgroundSwatchLayer(style, packageRoot);
  BackgroundSwatchLayerValue value;
  value.isWallpaper = layer.kind == BackgroundSwatchLayer::Kind::wallpaper;
  value.wallpaper = static_cast<int>(layer.wallpaper);
  value.first = toQColor(layer.first);
  value.second = toQColor(layer.second);
  if (layer.kind == BackgroundSwatchLayer::Kind::image) {
    value.image = QUrl::fromLocalFile(QString::fromStdString(layer.image.string()));
  }
  return value;
}

BackgroundSwatchLayerValue BackgroundSwatches::layer(const BackgroundStyleValue& style, const QUrl& packageRootURL) {
  const QString root = packageRootURL.isLocalFile() ? packageRootURL.toLocalFile() : packageRootURL.toString();
  return swatchLayerValue(style.style(), std::filesystem::path(root.toStdString()));
}

}  // namespace zividadaz::app
