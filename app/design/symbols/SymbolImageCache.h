#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstddef>

#include "app/design/pictures/SharedPictures.h"

namespace zividadaz::app {

// Tinted symbol pictures shared by the whole process: a symbol of one name, colour and pixel size
// is read from its SVG and drawn once; every icon showing it again (a module switch, the check mark
// of each chip) shares that picture. A hit is the picture a fresh draw would make. Holds at most
// `capacity` pictures and forgets them all when full (symbols are few and small). Thread-safe:
// icons paint on their window's render thread.
class SymbolImageCache {
 public:
  explicit SymbolImageCache(std::size_t capacity);

  // The cache of the application's symbol icons.
  static SymbolImageCache& shared();

  // `name`'s symbol filling `pixels`, its coverage in `colour`, its strokes as heavy as text of
  // that pixel size in `weight` (QFont's scale; the shapes are drawn regular, and only grow
  // heavier); transparent for an unknown name.
  QImage tinted(const QString& name, const QColor& colour, QSize pixels, int weight = QFont::Normal);
  // Whether the picture `tinted` would give is drawn already.
  bool contains(const QString& name, const QColor& colour, QSize pixels, int weight = QFont::Normal) const;
  // The same, drawn afresh (what the cache holds).
  static QImage draw(const QString& name, const QColor& colour, QSize pixels, int weight = QFont::Normal);
  // How far, in pixels, each edge of a shape `pixels` high moves out to reach `weight`.
  static double emboldening(int weight, int pixels);

  std::size_t size() const;

 private:
  struct Key {
    QString name;
    QRgba64 colour;
    QSize pixels;
    int weight;
    bool operator==(const Key&) const = default;
  };
  friend std::size_t qHash(const Key& key, std::size_t seed) noexcept {
    return qHashMulti(seed, key.name, quint64(key.colour), key.pixels.width(), key.pixels.height(), key.weight);
  }

  SharedPictures<Key> images_;
};

}  // namespace zividadaz::app
