#pragma once

#include <QImage>
#include <cstddef>
#include <list>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "app/design/chrome/ChromePainter.h"

namespace zividadaz::app {

// Painted chrome shared by the shapes of the whole process: the chips, buttons and rows of one look
// and size paint once, and a shape made again (a module switch) finds its picture painted. Keyed by
// everything a paint depends on, so a hit is the picture a paint would make. Once the images pass
// the byte budget the least recently used go first; an image larger than a sixteenth of the budget
// (a panel, which no other shape shares) is not kept. Thread-safe: the shapes of each window paint
// on that window's render thread.
class ChromeImageCache {
 public:
  struct Key {
    ChromeStyle style;
    // The shape's size in logical pixels, compared exactly (QSizeF compares fuzzily).
    double width = 0;
    double height = 0;
    double devicePixelRatio = 1;
    bool operator==(const Key&) const = default;
  };

  explicit ChromeImageCache(std::size_t byteBudget);

  // The cache of the application's chrome shapes (16 MB).
  static ChromeImageCache& shared();

  // The image painted for `key`, sharing its pixels, or a null image.
  QImage find(const Key& key);
  // Keeps `image` (sharing its pixels) for `key`, replacing what it held.
  void insert(const Key& key, const QImage& image);

  // Whether `image` is small enough to be kept (panel-sized pictures are not).
  bool keeps(const QImage& image) const;
  // The same for a picture of `pixels` not painted yet (chrome pictures are 32-bit).
  bool keeps(QSize pixels) const;

  std::size_t bytes() const;
  std::size_t budget() const { return budget_; }

 private:
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  using Entries = std::list<std::pair<Key, QImage>>;

  void evictOverBudget();
  std::size_t largestKept() const { return budget_ / 16; }

  const std::size_t budget_;
  mutable std::mutex mutex_;
  std::size_t bytes_ = 0;
  Entries entries_;  // the most recently used first
  std::unordered_map<Key, Entries::iterator, KeyHash> index_;
};

}  // namespace zividadaz::app
