#pragma once

#include <cstddef>
#include <functional>

#include "engine/support/values/Hasher.h"
#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/support/values/Vec2.h"

namespace zividadaz {

// The frame rate of a preview plan and the drawing size its caller renders at. The plan reads
// only the frame rate; the size is for the drawer.
struct RenderViewport {
  Size2D size;     // pixels
  double fps = 1;  // frames per second, at least 1 when made by `make`

  // Stores the size unchanged; a frame rate below 1 (or NaN) becomes 1.
  static RenderViewport make(Size2D size, double fps) { return {size, fps >= 1 ? fps : 1}; }

  friend bool operator==(const RenderViewport&, const RenderViewport&) = default;

  // {"size": {"width", "height"}, "fps"}: both required, read without clamping.
  static RenderViewport fromJson(const JsonNode& node);
};

void to_json(Json& json, const RenderViewport& viewport);

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::RenderViewport> {
  std::size_t operator()(const zividadaz::RenderViewport& viewport) const noexcept {
    return zividadaz::Hasher()
        .add(viewport.size.width)
        .add(viewport.size.height)
        .add(viewport.fps)
        .value();
  }
};
