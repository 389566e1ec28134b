#include "engine/render/overlays/CursorSpriteCache.h"

#include <cmath>
#include <utility>

#include "engine/support/values/Hasher.h"

namespace zividadaz {

std::int64_t quantizedSpriteScale(double sizeMultiplier) { return std::llround(sizeMultiplier * 100); }

std::size_t CursorSpriteCacheKeyHash::operator()(const CursorSpriteCacheKey& key) const noexcept {
  return Hasher().add(std::string_view(key.identifier)).add(key.quantizedScale).value();
}

CursorSpriteCache& CursorSpriteCache::shared() {
  static CursorSpriteCache cache;
  return cache;
}

CursorSprite CursorSpriteCache::sprite(const std::string& identifier, double sizeMultiplier, const Renderer& render) {
  // Per-thread key: a hit, the common case on every frame, allocates nothing once warm.
  thread_local CursorSpriteCacheKey key;
  key.identifier.assign(identifier);
  key.quantizedScale = quantizedSpriteScale(sizeMultiplier);
  {
    const std::lock_guard lock(mutex_);
    if (const auto found = sprites_.find(key); found != sprites_.end()) {
      return found->second;
    }
  }
  // A miss keeps its own key: the renderer may look up other sprites on this thread.
  CursorSpriteCacheKey missed = key;
  CursorSprite rendered = render(static_cast<double>(missed.quantizedScale) / 100);
  const std::lock_guard lock(mutex_);
  if (sprites_.size() >= kCapacity) {
    sprites_.clear();
  }
  sprites_.insert_or_assign(std::move(missed), rendered);
  return rendered;
}

std::size_t CursorSpriteCache::size() const {
  const std::lock_guard lock(mutex_);
  return sprites_.size();
}

bool CursorSpriteCache::contains(const std::string& identifier, double sizeMultiplier) const {
  const std::lock_guard lock(mutex_);
  return sprites_.contains({identifier, quantizedSpriteScale(sizeMultiplier)});
}

}  // namespace zividadaz
