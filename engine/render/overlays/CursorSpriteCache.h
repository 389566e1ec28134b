#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/graphics/BgraView.h"

namespace zividadaz {

// A pre-rendered cursor body: premultiplied BGRA in row order. Its lower-left corner is the
// origin of the y-up space the cursor overlay places it in. Immutable once cached; shared by
// every rendering thread.
using CursorSprite = std::shared_ptr<const graphics::BgraImage>;

// Sprites are cached per image and hundredth of scale.
struct CursorSpriteCacheKey {
  std::string identifier;            // "raster:" + appearance identifier, or "vector:" + glyph name
  std::int64_t quantizedScale = 0;   // scale x 100, halves away from zero

  friend bool operator==(const CursorSpriteCacheKey&, const CursorSpriteCacheKey&) = default;
};

// Scale x 100 rounded, halves away from zero.
std::int64_t quantizedSpriteScale(double sizeMultiplier);

struct CursorSpriteCacheKeyHash {
  std::size_t operator()(const CursorSpriteCacheKey& key) const noexcept;
};

// The sprites of every export in the process, bounded: an insert that finds `kCapacity` sprites
// empties the cache first. The lock covers only lookup and insert, never a render, so two
// threads missing the same key both render it and the later insert wins. A render that gives
// nothing (a picture refused or undecodable) is remembered as such: equal identifiers name the
// same image, so it would give nothing again, and trying on every frame would cost a decode each.
class CursorSpriteCache {
 public:
  static constexpr std::size_t kCapacity = 72;
  // Renders a sprite at the given (quantised) scale; null when it cannot.
  using Renderer = std::function<CursorSprite(double scale)>;

  CursorSpriteCache() = default;
  CursorSpriteCache(const CursorSpriteCache&) = delete;
  CursorSpriteCache& operator=(const CursorSpriteCache&) = delete;

  // The one cache all exports share, made on first use.
  static CursorSpriteCache& shared();

  // The sprite of `identifier` at `sizeMultiplier` rounded to a hundredth, rendered at that
  // rounded scale on a miss; null when its render gave nothing.
  CursorSprite sprite(const std::string& identifier, double sizeMultiplier, const Renderer& render);

  std::size_t size() const;
  // Whether the key has been rendered, a render that gave nothing included.
  bool contains(const std::string& identifier, double sizeMultiplier) const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<CursorSpriteCacheKey, CursorSprite, CursorSpriteCacheKeyHash> sprites_;
};

}  // namespace zividadaz
