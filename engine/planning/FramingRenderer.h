#pragma once

#include <cstddef>
#include <functional>

#include "engine/support/storage/JsonReader.h"
#include "engine/support/storage/JsonWriter.h"
#include "engine/timeline/styles/BackgroundStyle.h"
#include "engine/timeline/styles/FramingStyle.h"

namespace zividadaz {

// What a planned frame records about the framing around the picture. The framing does not change
// over time, so one state serves every frame of a plan. Values are the style's, unchecked: a
// style read from a document may hold a negative padding and the state holds it too.
struct FramingRenderState {
  double contentPadding = 0;  // pixels of the rendered frame around the picture
  double cornerRadius = 0;
  ShadowStyle shadow;
  BackgroundStyle background;

  // The style's padding, corner radius, shadow and background, copied unchanged.
  static FramingRenderState from(const FramingStyle& style);

  friend bool operator==(const FramingRenderState&, const FramingRenderState&) = default;

  // {"contentPadding", "cornerRadius", "shadow", "background"}: all required, read unchanged.
  static FramingRenderState fromJson(const JsonNode& node);
};

void to_json(Json& json, const FramingRenderState& state);

// Plans the framing state of a timeline. Stateless; callable from any thread.
struct FramingRenderer {
  FramingRenderState state(const FramingTrack& track) const { return FramingRenderState::from(track.style); }
};

}  // namespace zividadaz

template <>
struct std::hash<zividadaz::FramingRenderState> {
  std::size_t operator()(const zividadaz::FramingRenderState& state) const noexcept;
};
