#include "app/design/chrome/ChromeImageCache.h"

#include <functional>

namespace zividadaz::app {
namespace {

constexpr std::size_t kSharedBudgetBytes = std::size_t{16} << 20;

void mix(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

void mix(std::size_t& seed, double value) {
  mix(seed, std::hash<double>{}(value));
}

void mix(std::size_t& seed, const QColor& colour) {
  // Equal colours give equal 64-bit values; every invalid colour hashes alike.
  mix(seed, colour.isValid() ? static_cast<std::size_t>(colour.rgba64()) : std::size_t{0});
}

std::size_t bytesOf(const QImage& image) {
  return static_cast<std::size_t>(image.sizeInBytes());
}

}  // namespace

std::size_t ChromeImageCache::KeyHash::operator()(const Key& key) const {
  std::size_t seed = 0;
  const ChromeStyle& style = key.style;
  mix(seed, style.cornerRadius);
  mix(seed, style.fillFirst);
  mix(seed, style.fillMiddle);
  mix(seed, style.fillSecond);
  mix(seed, style.border);
  mix(seed, style.borderWidth);
  mix(seed, style.highlight);
  mix(seed, style.highlightWidth);
  mix(seed, style.shadow);
  mix(seed, style.shadowRadius);
  mix(seed, style.shadowOffsetX);
  mix(seed, style.shadowOffsetY);
  mix(seed, key.width);
  mix(seed, key.height);
  mix(seed, key.devicePixelRatio);
  return seed;
}

ChromeImageCache::ChromeImageCache(std::size_t byteBudget) : budget_(byteBudget) {}

ChromeImageCache& ChromeImageCache::shared() {
  static ChromeImageCache cache(kSharedBudgetBytes);
  return cache;
}

QImage ChromeImageCache::find(const Key& key) {
  const std::lock_guard lock(mutex_);
  const auto found = index_.find(key);
  if (found == index_.end()) return {};
  entries_.splice(entries_.begin(), entries_, found->second);
  return found->second->second;
}

void ChromeImageCache::insert(const Key& key, const QImage& image) {
  const std::lock_guard lock(mutex_);
  if (const auto found = index_.find(key); found != index_.end()) {
    bytes_ -= bytesOf(found->second->second);
    entries_.erase(found->second);
    index_.erase(found);
  }
  if (!keeps(image)) return;
  const std::size_t size = bytesOf(image);
  entries_.emplace_front(key, image);
  index_.emplace(key, entries_.begin());
  bytes_ += size;
  evictOverBudget();
}

bool ChromeImageCache::keeps(const QImage& image) const {
  return !image.isNull() && bytesOf(image) <= largestKept();
}

bool ChromeImageCache::keeps(QSize pixels) const {
  return !pixels.isEmpty() && std::size_t{4} * static_cast<std::size_t>(pixels.width()) *
                                      static_cast<std::size_t>(pixels.height()) <= largestKept();
}

std::size_t ChromeImageCache::bytes() const {
  const std::lock_guard lock(mutex_);
  return bytes_;
}

void ChromeImageCache::evictOverBudget() {
  while (bytes_ > budget_ && !entries_.empty()) {
    bytes_ -= bytesOf(entries_.back().second);
    index_.erase(entries_.back().first);
    entries_.pop_back();
  }
}

}  // namespace zividadaz::app
