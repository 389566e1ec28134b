#pragma once

#include <filesystem>

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration>

#include "engine/timeline/styles/BackgroundStyle.h"

namespace zividadaz::app {

// A framing background for QML: the four cases of BackgroundStyle with their payloads.
class BackgroundStyleValue {
  Q_GADGET
  QML_VALUE_TYPE(backgroundStyle)

 public:
  BackgroundStyleValue() = default;
  explicit BackgroundStyleValue(BackgroundStyle style) : style_(std::move(style)) {}

  const BackgroundStyle& style() const { return style_; }

  friend bool operator==(const BackgroundStyleValue&, const BackgroundStyleValue&) = default;

 private:
  BackgroundStyle style_ = BackgroundStyle::solid("#000000");
};

// What a background swatch draws, decided for one style and package.
class BackgroundSwatchLayerValue {
  Q_GADGET
  QML_VALUE_TYPE(backgroundSwatchLayer)
  Q_PROPERTY(bool isWallpaper MEMBER isWallpaper)
  Q_PROPERTY(int wallpaper MEMBER wallpaper)
  Q_PROPERTY(QColor first MEMBER first)
  Q_PROPERTY(QColor second MEMBER second)
  // Empty unless an image file may be read; the swatch shows `first` → `second` until it loads.
  Q_PROPERTY(QUrl image MEMBER image)

 public:
  bool isWallpaper = false;
  int wallpaper = 0;  // a BuiltInWallpaperStyle number
  QColor first;
  QColor second;
  QUrl image;
};

// What a swatch of `style` draws, with relative picture paths read against `packageRoot`.
BackgroundSwatchLayerValue swatchLayerValue(const BackgroundStyle& style, const std::filesystem::path& packageRoot);

// Makes background styles in QML and decides what their swatches draw. Stateless.
class BackgroundSwatches : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  Q_INVOKABLE static BackgroundStyleValue solid(const QString& colorHex);
  Q_INVOKABLE static BackgroundStyleValue gradient(const QString& startHex, const QString& endHex);
  // `id` is a BuiltInWallpaperStyle number.
  Q_INVOKABLE static BackgroundStyleValue wallpaper(int id);
  Q_INVOKABLE static BackgroundStyleValue image(const QString& path);

  // `packageRootURL` is the open package's folder, as a file URL or a path.
  Q_INVOKABLE static BackgroundSwatchLayerValue layer(const BackgroundStyleValue& style, const QUrl& packageRootURL);
};

}  // namespace zividadaz::app
