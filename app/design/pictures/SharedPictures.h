#pragma once

#include <QHash>
#include <QImage>
#include <cstddef>
#include <mutex>

namespace zividadaz::app {

// Pictures kept by `Key` for the whole process, where items that paint one picture again and
// again (a symbol, a wallpaper swatch, each time a module is made) find it drawn. A key holds
// everything a drawing depends on, so a hit is the picture a fresh draw would make. Holds at most
// `capacity` pictures and forgets them all when full (such pictures are few and small). Callers
// draw outside it: it never draws, and takes its lock only to look up or keep. Thread-safe: items
// paint on their window's render thread. `Key` needs `==` and a `qHash` found for it.
template <class Key>
class SharedPictures {
 public:
  explicit SharedPictures(std::size_t capacity) : capacity_(static_cast<qsizetype>(capacity)) {}

  // The picture kept for `key`, sharing its pixels, or a null image.
  QImage find(const Key& key) const {
    const std::lock_guard lock(mutex_);
    return pictures_.value(key);
  }
  bool contains(const Key& key) const {
    const std::lock_guard lock(mutex_);
    return pictures_.contains(key);
  }
  // Keeps `picture` (sharing its pixels) for `key`, replacing what it held.
  void insert(const Key& key, const QImage& picture) {
    const std::lock_guard lock(mutex_);
    if (pictures_.size() >= capacity_ && !pictures_.contains(key)) pictures_.clear();
    pictures_.insert(key, picture);
  }
  std::size_t size() const {
    const std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(pictures_.size());
  }

 private:
  const qsizetype capacity_;
  mutable std::mutex mutex_;
  QHash<Key, QImage> pictures_;
};

}  // namespace zividadaz::app
