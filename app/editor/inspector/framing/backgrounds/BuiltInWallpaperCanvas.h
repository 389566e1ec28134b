#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQmlIntegration>

#include "app/design/pictures/PreparablePicture.h"
#include "engine/timeline/styles/BackgroundStyle.h"

namespace zividadaz::app {

// Draws a built-in wallpaper at the item's size: the base gradient and the two blurred glows.
// Blurring is the costly step, so the drawn picture is kept and made again only when the size,
// the pixel ratio or the wallpaper changes; canvases of one wallpaper, size and ratio share one
// drawing for the whole process (a swatch made again finds it drawn). Lives on the Qt main thread.
class BuiltInWallpaperCanvas : public QQuickPaintedItem, public PreparablePicture {
  Q_OBJECT
  QML_ELEMENT

  // A BuiltInWallpaperStyle number.
  Q_PROPERTY(int wallpaper READ wallpaper WRITE setWallpaper NOTIFY wallpaperChanged)
  // How many times this canvas drew (blurred) its picture rather than finding it drawn; for the
  // tests of the cache.
  Q_PROPERTY(int renderCount READ renderCount NOTIFY renderCountChanged)

 public:
  explicit BuiltInWallpaperCanvas(QQuickItem* parent = nullptr);

  int wallpaper() const { return static_cast<int>(wallpaper_); }
  void setWallpaper(int wallpaper);
  int renderCount() const { return renderCount_; }

  // The wallpaper at `width` × `height` points, `ratio` pixels a point.
  static QImage render(BuiltInWallpaperStyle wallpaper, double width, double height, double ratio);

  void paint(QPainter* painter) override;
  std::function<void()> pictureJob(double devicePixelRatio) const override;

 signals:
  void wallpaperChanged();
  void renderCountChanged();

 private:
  BuiltInWallpaperStyle wallpaper_ = BuiltInWallpaperStyle::aurora;
  QImage picture_;
  int renderCount_ = 0;
};

}  // namespace zividadaz::app
